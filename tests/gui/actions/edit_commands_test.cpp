#include <QTest>
class EditCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void Placeholder() {}
};
QTEST_MAIN(EditCommandsTest)
#include "edit_commands_test.moc"
