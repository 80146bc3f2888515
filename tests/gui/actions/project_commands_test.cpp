#include <QTest>
class ProjectCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void Placeholder() {}
};
QTEST_MAIN(ProjectCommandsTest)
#include "project_commands_test.moc"
