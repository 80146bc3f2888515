// The graphical program. Start-up, the controller and the main window are
// built in their own files; this only hands over the command line.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;  // replaced by the main window when it is built
  window.setWindowTitle("CVX - Corvexa");
  window.show();
  return app.exec();
}
