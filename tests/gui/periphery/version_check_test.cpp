// The new-version check against a loopback web server.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "gui/periphery/version_check.h"
#include "options/app_options.h"
#include "tests/gui/periphery/version_server.h"

using gui::TVersionNumbers;

namespace {

// Passed as the program's own version, so that the expected results do not change when the real
// version number does.
constexpr TVersionNumbers kOwn{9, 2, 0, 0};

// A page of 150 characters with the version, or no version, in its body.
QByteArray Page(const QByteArray& body_text) {
  QByteArray page = "<html><head><title>Corvexa version</title></head><body>" + body_text + "</body></html>";
  while (page.size() < 150) page.insert(6, ' ');
  return page;
}

// Records each message with a prefix naming the callback that got it, in the order of the calls.
// The callbacks hold a pointer to this object, so it must outlive the TVersionNoticeUi it hands
// out.
struct TRecordingUi {
  QStringList shown;
  gui::TVersionNoticeUi Ui() {
    gui::TVersionNoticeUi ui;
    ui.Information = [this](const QString& t) { shown << "info: " + t; };
    ui.Error = [this](const QString& t) { shown << "error: " + t; };
    ui.NewVersionDialog = [this](const QString& t) { shown << "dialog: " + t; };
    return ui;
  }
};

}  // namespace

class VersionCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void NewerVersionIsToldOncePerVersion() {
    TVersionServer server("9.3.0.0");
    // The server lives in this same thread, so this blocking call gets its answer by letting the
    // event loop run while it waits.
    const QString newer = gui::GetNewerVersion(server.Url(), false, kOwn);
    QCOMPARE(newer, QString("9.3.0.0"));
    const gui::TVersionNotice notice = gui::MakeVersionNotice(newer, "9.2.0.0", "Corvexa");
    QVERIFY(!notice.MajorUpgrade);
    QCOMPARE(notice.Text, QString("There is a newer version 9.3.0.0 available at our web site.\r\n"
                                  "Your current version is 9.2.0.0"));
    options::TAppOptions app;
    QCOMPARE(gui::NoticeOncePerVersion(app, newer), QString("9.3.0.0"));
    QCOMPARE(QString::fromStdString(app.LastInformedVersion), QString("9.3.0.0"));
    QCOMPARE(gui::NoticeOncePerVersion(app, "9.3.0.0"), QString());
    QCOMPARE(gui::NoticeOncePerVersion(app, "9.4.0.0"), QString("9.4.0.0"));
  }

  void InteractiveCheckShowsTheNoticeOrTheCurrentVersion() {
    TVersionServer newer("9.3.0.0");
    TRecordingUi ui;
    // The returned string is empty although a newer version was found: the user has been told
    // through ui.Information.
    QCOMPARE(gui::CheckForNewVersion(newer.Url(), "CVX", "Corvexa", ui.Ui(), kOwn), QString());
    TVersionServer same("9.2.0.0");
    gui::CheckForNewVersion(same.Url(), "CVX", "Corvexa", ui.Ui(), kOwn);
    QCOMPARE(ui.shown, QStringList({"info: There is a newer version 9.3.0.0 available at our web site.\r\n"
                                    "Your current version is 9.2.0.0",
                                    "info: Your version 9.2.0.0 is the current one"}));
  }

  void VersionIsReadFromAPageBody() {
    TVersionServer server(Page("9.3.0.0"));
    QCOMPARE(gui::FetchRemoteVersion(server.Url()).Text, QString("9.3.0.0"));
  }

  void PageWithoutVersionIsAnErrorOnlyWhenAsked() {
    // In order: a page without body tags, a page with a blank and a line break around the version,
    // an empty answer, and a version of two numbers instead of four.
    const QByteArray bad_answers[] = {Page("").replace("<body>", "<div>").replace("</body>", "</div>"),
                                      Page(" 9.3.0.0\n"), "", "9.3"};
    for (const QByteArray& answer : bad_answers) {
      TVersionServer server(answer);
      TRecordingUi ui;
      gui::CheckForNewVersion(server.Url(), "CVX", "Corvexa", ui.Ui(), kOwn);
      QCOMPARE(ui.shown.size(), 1);
      QVERIFY2(ui.shown[0].startsWith("error: "), qPrintable(ui.shown[0]));
      // The same bad answer gives no message here, just an empty string, which is also what
      // callers get when nothing newer exists.
      QCOMPARE(gui::GetNewerVersion(server.Url(), false, kOwn), QString());

      gui::TBackgroundVersionCheck check(server.Url(), kOwn);
      // The spy is connected before Start() so that it cannot miss the signal. Its wait() runs the
      // event loop, which the server needs as well to answer.
      QSignalSpy finished(&check, &gui::TBackgroundVersionCheck::Finished);
      check.Start();
      QVERIFY(finished.wait(10000));
      QCOMPARE(finished.first().first().toString(), QString());
    }
    TVersionServer no_body(Page("").replace("<body>", "<div>").replace("</body>", "</div>"));
    TRecordingUi ui;
    gui::CheckForNewVersion(no_body.Url(), "CVX", "Corvexa", ui.Ui(), kOwn);
    QCOMPARE(ui.shown, QStringList({"error: Could not get version info from " + no_body.Url()}));
  }

  void EmptyOrRefusedAddressMakesNoRequest() {
    TVersionServer server("9.3.0.0");
    const QString refused[] = {"", "http://example.com/version.txt", "ftp://127.0.0.1/v", "not an address"};
    for (const QString& url : refused) {
      gui::TBackgroundVersionCheck check(url, kOwn);
      QSignalSpy finished(&check, &gui::TBackgroundVersionCheck::Finished);
      check.Start();
      // Finished comes for a refused address too, with an empty string, so whoever waits for the
      // signal is not left hanging.
      QVERIFY(finished.wait(5000));
      QCOMPARE(finished.first().first().toString(), QString());
      QCOMPARE(gui::GetNewerVersion(url, false, kOwn), QString());
    }
    QCOMPARE(server.requests, 0);
    QVERIFY(gui::IsAllowedVersionUrl("https://www.velmora.example/version.txt"));
    QVERIFY(gui::IsAllowedVersionUrl(server.Url()));
  }

  void StartUpCheckFindsTheNewerVersionAndStaysSilentWithoutServer() {
    TVersionServer server("9.3.0.0");
    gui::TBackgroundVersionCheck check(server.Url(), kOwn);
    QSignalSpy finished(&check, &gui::TBackgroundVersionCheck::Finished);
    check.Start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toString(), QString("9.3.0.0"));

    QTcpServer closed;  // a port nobody listens on once closed
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), as serverPort() returns 0 once the server no longer
    // listens.
    const QString url = QString("http://127.0.0.1:%1/v").arg(closed.serverPort());
    closed.close();
    gui::TBackgroundVersionCheck offline(url, kOwn);
    QSignalSpy none(&offline, &gui::TBackgroundVersionCheck::Finished);
    offline.Start();
    QVERIFY(none.wait(10000));
    QCOMPARE(none.first().first().toString(), QString());
    TRecordingUi ui;
    gui::CheckForNewVersion(url, "CVX", "Corvexa", ui.Ui(), kOwn);
    // With the same dead address the background check ended with an empty string, whereas the
    // interactive one owes the user an answer and shows one error.
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(ui.shown[0].startsWith("error: "));
  }

  void MajorUpgradeIsToldByTheMajorNumber_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("major");
    QTest::newRow("minor step") << "9.3.0.0" << "9.2.0.0" << false;
    // Guards against comparing as text, where "10" sorts before "9" and the upgrade would be
    // missed.
    QTest::newRow("one digit to two") << "10.0.0.0" << "9.2.0.0" << true;
    QTest::newRow("next major") << "9.0.0.0" << "8.9.0.0" << true;
    QTest::newRow("build step") << "9.2.0.1" << "9.2.0.0" << false;
  }
  void MajorUpgradeIsToldByTheMajorNumber() {
    QFETCH(QString, remote);
    QFETCH(QString, own);
    QFETCH(bool, major);
    const gui::TVersionNotice notice = gui::MakeVersionNotice(remote, own, "Corvexa");
    QCOMPARE(notice.MajorUpgrade, major);
    // The minor text is checked in NewerVersionIsToldOncePerVersion. The comparison here is exact,
    // down to the two blanks before "heavily".
    if (major)
      QCOMPARE(notice.Text, "There is a new major version " + remote +
                                " of Corvexa available. As a registered user you can upgrade for a  heavily "
                                "discounted price. Get more information at our web site.");
  }

  void NewerIsComparedNumberByNumber() {
    // The first differing number decides: 10 beats 9 whatever follows, and in the next line the
    // third number, 1 against 0, outweighs the last one, 0 against 9. Equal versions are not
    // newer.
    QVERIFY(gui::IsNewerVersion({10, 0, 0, 0}, {9, 9, 9, 9}));
    QVERIFY(gui::IsNewerVersion({9, 2, 1, 0}, {9, 2, 0, 9}));
    QVERIFY(!gui::IsNewerVersion({9, 2, 0, 0}, {9, 2, 0, 0}));
    QVERIFY(!gui::IsNewerVersion({9, 1, 9, 9}, {9, 2, 0, 0}));
  }
};

QTEST_MAIN(VersionCheckTest)
#include "version_check_test.moc"
