// quarnel: EMC pre-compliance measurement with a remote-controlled spectrum analyzer.
#include <QApplication>

#include "mainwindow/mdi.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  MDI window;
  QObject::connect(&window, &MDI::unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  window.Form_Load();
  return app.exec();
}
