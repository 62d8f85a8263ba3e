#include "core/window_registry.h"

#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "core/activation_hand_back.h"
#include "core/deletion_hold.h"
#include "core/minimised_bars.h"
#include "core/twips.h"

namespace {

struct Entry {
  std::function<QWidget*()> create;  // plain windows
  std::function<QWidget*()> load;    // windows that load themselves
  std::function<QWidget*()> find;
  std::function<void(QWidget*)> repaint;
};

QMap<QString, Entry>& Entries() {
  static QMap<QString, Entry> entries;
  return entries;
}

QPointer<QMdiArea>& Area() {
  static QPointer<QMdiArea> area;
  return area;
}

QWidget* FindByName(const QString& name) {
  if (QMdiArea* area = Area()) {
    for (QMdiSubWindow* frame : area->subWindowList()) {
      QWidget* w = frame->widget();
      if (w && w->objectName() == name) return w;
    }
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

// A frame takes over its window's new titles, but keeps the old one when the title is emptied,
// and so does the main window's caption, which ends in " - [title]" while the frame is
// maximised. Both are emptied here. An empty title is announced again each time it is set; a
// frame already empty is left alone, as emptying it again would repaint its title bar.
void EmptyFrameTitle(QMdiSubWindow* frame) {
  const QString shown = frame->windowTitle();
  if (shown.isEmpty()) return;
  frame->setWindowTitle(QString());
  QWidget* main = frame->window();
  const QString end = QStringLiteral(" - [%1]").arg(shown);
  if (frame->isMaximized() && main != frame && main->windowTitle().endsWith(end))
    main->setWindowTitle(main->windowTitle().chopped(end.size()));
}

// A frame whose title bar would reach out of the child window area cannot be dragged back by
// it: the frame moves just enough for the whole title bar to lie inside (its left end first
// when it is wider than the area). A frame whose title bar lies inside stays where it is.
void KeepTitleBarInArea(QMdiSubWindow* frame) {
  const QMdiArea* area = frame->mdiArea();
  if (!area) return;
  const QSize room = area->viewport()->size();
  const QSize titleBar(frame->width(), frame->contentsMargins().top());
  const int left = std::max(0, std::min(frame->x(), room.width() - titleBar.width()));
  const int top = std::max(0, std::min(frame->y(), room.height() - titleBar.height()));
  frame->move(left, top);
}

}  // namespace

void RegisterWindow(const QString& name, std::function<QWidget*()> create, std::function<void(QWidget*)> repaint) {
  Entry entry;
  entry.create = std::move(create);
  entry.repaint = std::move(repaint);
  Entries().insert(name, std::move(entry));
}

void RegisterWindow(const QString& name, std::function<QWidget*()> load, std::function<QWidget*()> find,
                    std::function<void(QWidget*)> repaint) {
  Entry entry;
  entry.load = std::move(load);
  entry.find = std::move(find);
  entry.repaint = std::move(repaint);
  Entries().insert(name, std::move(entry));
}

bool IsWindowRegistered(const QString& name) { return Entries().contains(name); }

QWidget* FindWindow(const QString& name) {
  const auto it = Entries().constFind(name);
  if (it != Entries().constEnd() && it->find) return it->find();
  return FindByName(name);
}

QWidget* LoadWindow(const QString& name) {
  if (QWidget* loaded = FindWindow(name)) return loaded;
  const auto it = Entries().constFind(name);
  if (it == Entries().constEnd()) return nullptr;
  QWidget* window = nullptr;
  if (it->load) {
    window = it->load();
  } else if (it->create) {
    window = it->create();
    if (window) {
      window->setObjectName(name);
      window->setAttribute(Qt::WA_DeleteOnClose);
    }
  }
  if (!window) return nullptr;
  // Showing activates the window, and its activation can say something: closed while that is
  // open, it is deleted once it has been shown, and nothing more is done with it.
  const DeletionHold hold(window);
  AdoptChildWindow(window);
  return hold.Closed() ? nullptr : window;
}

QWidget* OpenWindow(const QString& name) {
  QWidget* window = LoadWindow(name);
  if (!window) return nullptr;
  // A repaint that says something lets events in: the window may be closed while it is said.
  const QPointer<QWidget> painted(window);
  const Entry entry = Entries().value(name);
  if (entry.repaint) entry.repaint(window);
  return painted;
}

QWidget* OpenWindowInFront(const QString& name) { return BringToFront(OpenWindow(name)); }

QWidget* LoadWindowInFront(const QString& name) { return BringToFront(LoadWindow(name)); }

// A window the user asked for comes to the front, also when it was open behind others.
QWidget* BringToFront(QWidget* window) {
  if (!window) return nullptr;
  if (QMdiSubWindow* frame = ChildFrame(window)) {
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    frame->raise();
  } else {
    window->raise();
  }
  return window;
}

void UnloadWindow(const QString& name) {
  QWidget* window = FindWindow(name);
  if (!window) return;
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (QMdiSubWindow* frame = ChildFrame(window))
    frame->close();
  else
    window->close();
}

void SetChildWindowArea(QMdiArea* area) {
  Area() = area;
  if (!area) return;
  // A window activated while another is maximised keeps its own state and place, and the
  // maximised one stays so: Qt's default would pass the maximised state on.
  area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  HandActivationBackOnClose(area);
}

QMdiArea* ChildWindowArea() { return Area(); }

QMdiSubWindow* ChildFrame(QWidget* window) {
  return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

void AdoptChildWindow(QWidget* window) {
  QMdiArea* area = Area();
  if (!area || !window || ChildFrame(window)) return;
  const QPoint position = window->geometry().topLeft();
  // A window that never chose its size opens at the size its layout asks for.
  const QSize size = window->testAttribute(Qt::WA_Resized) || !window->layout() ? window->size() : window->sizeHint();
  const Qt::WindowStates state = window->windowState();
  window->hide();
  window->setWindowState(Qt::WindowNoState);

  auto* frame = new QMdiSubWindow(area->viewport());
  frame->setWidget(window);
  KeepMinimisedBarsInPlace(area, frame);
  area->addSubWindow(frame);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &QObject::destroyed, frame, [frame] { frame->deleteLater(); });
  QObject::connect(window, &QWidget::windowTitleChanged, frame, [frame](const QString& title) {
    if (title.isEmpty()) EmptyFrameTitle(frame);
  });
  frame->show();
  window->show();
  // The window's size is that of its inside; the frame adds its borders and title.
  const QMargins border = frame->contentsMargins();
  frame->setGeometry(QRect(position, size.grownBy(border)));
  KeepTitleBarInArea(frame);
  if (state & Qt::WindowMinimized)
    frame->showMinimized();
  else if (state & Qt::WindowMaximized)
    frame->showMaximized();
}

void PlaceChildWindow(QWidget* window, int left, int top, int width, int height, int state) {
  QMdiSubWindow* frame = ChildFrame(window);
  if (!frame) return;
  frame->showNormal();
  const QSize inside(TwipsToPixels(width), TwipsToPixels(height));
  frame->setGeometry(QRect(QPoint(TwipsToPixels(left), TwipsToPixels(top)), inside.grownBy(frame->contentsMargins())));
  KeepTitleBarInArea(frame);
  if (state == 1)
    frame->showMinimized();
  else if (state == 2)
    frame->showMaximized();
}

void SendMaximisedWindowsBack() {
  QMdiArea* area = Area();
  if (!area) return;
  const QList<QMdiSubWindow*> frames = area->subWindowList(QMdiArea::StackingOrder);
  // A maximised window that is active hands the activation to the front one of the others shown
  // whole.
  if (const QMdiSubWindow* active = area->activeSubWindow(); active && active->isMaximized()) {
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
      if ((*it)->isVisible() && !(*it)->isMinimized() && !(*it)->isMaximized()) {
        area->setActiveSubWindow(*it);
        break;
      }
    }
  }
  // From the front one back, each lowered under all: the last lowered lies lowest.
  for (auto it = frames.crbegin(); it != frames.crend(); ++it)
    if ((*it)->isMaximized()) (*it)->lower();
}
