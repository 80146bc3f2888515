// The program's application object. Qt lets no exception pass through its
// event loop, so every event and slot runs inside notify(), which hands an
// escaping exception to the installed handler (the application controller)
// instead of ending the program.
#pragma once

#include <exception>
#include <functional>

#include <QApplication>

namespace gui {

class TExceptionApplication : public QApplication {
  Q_OBJECT
 public:
  using THandler = std::function<void(const std::exception&)>;

  TExceptionApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The controller installs itself; nullptr removes it.
  void SetExceptionHandler(THandler handler) { handler_ = std::move(handler); }
  // The running application of this class, else nullptr.
  static TExceptionApplication* Instance();

 private:
  THandler handler_;
};

}  // namespace gui
