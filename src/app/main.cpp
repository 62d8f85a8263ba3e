// quarnel: EMC pre-compliance measurement with a remote-controlled spectrum analyzer.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Quarnel - V1.53       Offline");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
