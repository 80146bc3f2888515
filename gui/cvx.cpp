// The graphical program: the application object that turns an exception
// out of an event into the error log, and the main window, which builds
// the controller and everything else. The window takes the command line
// ("cvx App.cvp", "cvx App.cvp /AUTO").
#include <QMessageBox>
#include <QStringList>

#include <exception>
#include <memory>

#include "gui/shell/exception_application.h"
#include "gui/shell/main_form.h"

int main(int argc, char** argv) {
  gui::TExceptionApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("CVX"));
  QStringList parameters = QCoreApplication::arguments();
  parameters.removeFirst();
  std::unique_ptr<gui::TMF> window;
  try {
    window = std::make_unique<gui::TMF>(parameters);
  } catch (const std::exception& e) {
    // An unreadable CVX.INI: say which key of which file, rather than vanish.
    QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    return 1;
  }
  window->show();
  return app.exec();
}
