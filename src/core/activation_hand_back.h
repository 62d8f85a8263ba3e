#pragma once

class QMdiArea;

// Closing the active child window brings forward the window that was active before it (the
// latest one still shown and not minimised), instead of the one Qt picks by its own order, which
// is neither what the user last worked in nor necessarily in front.
void HandActivationBackOnClose(QMdiArea* area);
