#pragma once

// Registers the windows of the limit lines and loss/gain components with the window registry:
// the editors Limitdef and losdef, the New/Copy windows newlim and newlos and the Delete
// windows dellim and dellos.
void RegisterLimitWindows();
