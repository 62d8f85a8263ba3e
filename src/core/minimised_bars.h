#pragma once

class QMdiArea;
class QMdiSubWindow;

// Qt lowers the minimised child windows under all the others whenever another child window is
// activated, so that a maximised window hides their bars: each bar goes back where it lay, under
// the window that lay over it. Called for each frame before it is added to the area (the frame's
// activation is heard before Qt's own handling).
void KeepMinimisedBarsInPlace(QMdiArea* area, QMdiSubWindow* frame);
