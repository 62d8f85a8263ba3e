#pragma once
#include <QString>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The one place through which the program opens its child windows by name.
//
// Each window registers how it is created and how it is repainted. "Open" loads the window
// when it is not loaded (a loaded child window becomes visible at once) and then repaints it;
// "Load" only loads it. A name nobody registered opens nothing, so menu items and buttons of
// windows that do not exist yet do nothing.
//
//   RegisterWindow("measur", [] { return new measur; },
//                  [](QWidget* w) { static_cast<measur*>(w)->Refresh(); });
//
// A window's objectName is its name. Created windows become child windows of the main window
// (see AdoptChildWindow); each exists at most once.

void RegisterWindow(const QString& name, std::function<QWidget*()> create,
                    std::function<void(QWidget*)> repaint = {});
// Registers a window that its own subsystem creates and finds (e.g. the plot window): `find`
// returns it when it is loaded, `load` loads and returns it.
void RegisterWindow(const QString& name, std::function<QWidget*()> load, std::function<QWidget*()> find,
                    std::function<void(QWidget*)> repaint);
// Registers a window class that a constructor call creates and Refresh() repaints.
template <typename Window>
void RegisterRefreshedWindow(const QString& name, std::function<Window*()> create) {
  RegisterWindow(
      name, [create] { return static_cast<QWidget*>(create()); },
      [](QWidget* w) { static_cast<Window*>(w)->Refresh(); });
}
bool IsWindowRegistered(const QString& name);

// The loaded window of that name, or nullptr.
QWidget* FindWindow(const QString& name);
// Loads the window when it is not loaded and repaints it; nullptr for an unknown name.
QWidget* OpenWindow(const QString& name);
// OpenWindow for a window the user asked for: it also comes to the front, when it was open
// behind others too.
QWidget* OpenWindowInFront(const QString& name);
// Makes a loaded window the active one, in front of the others; returns it (nullptr stays).
QWidget* BringToFront(QWidget* window);
// Loads the window when it is not loaded; a loaded one is left as it is.
QWidget* LoadWindow(const QString& name);
// LoadWindow for a window the user asked for: a loaded one is not repainted, but it comes to
// the front when it was open behind others.
QWidget* LoadWindowInFront(const QString& name);
// Unloads (closes) the window when it is loaded.
void UnloadWindow(const QString& name);

// The frame area that holds the child windows; set by the main window (nullptr: windows stay
// top-level, as in tests of single windows).
void SetChildWindowArea(QMdiArea* area);
QMdiArea* ChildWindowArea();
// Makes `window` a child window of the main window, keeping the position and size it gave
// itself and its minimised or maximised state. Does nothing for a window that is already one.
// A position that would leave the frame's title bar partly or wholly out of the area is moved
// just enough for the whole title bar to be inside; so is one given to PlaceChildWindow.
void AdoptChildWindow(QWidget* window);
// Places a child window (its frame's top left corner, the size of its inside) in twips, and
// gives it the window state (0 normal, 1 minimised, 2 maximised). For windows that show
// themselves before they become child windows, whose own placement the window system may move.
void PlaceChildWindow(QWidget* window, int left, int top, int width, int height, int state);
// Puts the maximised child windows behind all the others, in their order among themselves, so
// that the others and the bars of the minimised ones show over them; a maximised window that
// was active hands the activation to the window then in front.
void SendMaximisedWindowsBack();
// The frame of a child window, or nullptr when it is not a child window.
QMdiSubWindow* ChildFrame(QWidget* window);
