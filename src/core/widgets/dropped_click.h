#pragma once

class QWidget;

// Keeps the rest of the mouse click under way away from the controls of `window`: the press on
// its way to them, the context menu it would open, a double click and the release that ends the
// click. Nothing is kept away when no mouse button is down.
void DropClickUnderWay(QWidget* window);
