#pragma once
#include <QCursor>

// The plot's own pointer over a cursor: a 32 x 32 pencil whose tip, the hot spot, is the
// bottom-left corner.
QCursor PencilPointer();
