// quarnel: EMC pre-compliance measurement with a remote-controlled spectrum analyzer.
#include <QApplication>

#include "mainwindow/mdi.h"
#include "mainwindow/program_folder_lock.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  // A second start in the same program folder says so and ends here.
  std::unique_ptr<platform::FolderLock> programFolder = TakeProgramFolder();
  if (!programFolder) return 1;
  MDI window(std::move(programFolder));
  QObject::connect(&window, &MDI::unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  window.Form_Load();
  return app.exec();
}
