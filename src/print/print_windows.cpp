#include "print/print_windows.h"

#include "core/window_registry.h"
#include "print/notesfrm.h"
#include "print/page_renderer.h"
#include "print/printe.h"
#include "print/setprn.h"

namespace {

// The preview's picture; the first drawing opens the window at its initial place.
platform::Surface* PreviewWindowPicture() {
  const bool loaded = FindWindow(QStringLiteral("printe")) != nullptr;
  auto* window = qobject_cast<printe*>(LoadWindow(QStringLiteral("printe")));
  if (!window) return nullptr;
  if (!loaded) window->Place();
  return window->Picture();
}

}  // namespace

void RegisterPrintWindows() {
  // A window registered under its name before (a stand-in of a test of the main window alone)
  // is kept.
  const auto add = [](const char* name, std::function<QWidget*()> create, std::function<void(QWidget*)> repaint) {
    if (!IsWindowRegistered(QString::fromLatin1(name)))
      RegisterWindow(QString::fromLatin1(name), std::move(create), std::move(repaint));
  };
  add("setprn", [] { return static_cast<QWidget*>(new setprn); },
      [](QWidget* w) { static_cast<setprn*>(w)->Form_Paint(); });
  add("printe", [] { return static_cast<QWidget*>(new printe); }, {});
  // Opening the notes again leaves the text in the box as it is.
  add("notesfrm", [] { return static_cast<QWidget*>(new notesfrm); }, {});
  PreviewPicture = PreviewWindowPicture;
}
