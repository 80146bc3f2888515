#pragma once
// The check for a newer version of the program. The version page is a
// preference (TAppOptions::VersionCheckUrl); empty, the default, turns the
// check off, and then no request is ever made. Only https addresses are
// fetched, and plain http only from this machine (tests use a loopback
// server): the answer decides what the user is told to install.

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QNetworkAccessManager;
class QWidget;

namespace options {
struct TAppOptions;
}

namespace gui {

using TVersionNumbers = std::array<int, 4>;  // major, minor, release, build

struct TRemoteVersion {
  TVersionNumbers Numbers{};
  QString Text;  // as the page gave it, "9.3.0.0"
};

// True for an address the check may fetch.
bool IsAllowedVersionUrl(const QString& url);

// Reads the version page: a short text that is the version itself, or an
// HTML page whose body holds exactly it. Throws std::runtime_error
// "Could not get version info from <url>" when the answer holds no version,
// and the network's own error when both tries to reach the page fail.
TRemoteVersion FetchRemoteVersion(const QString& url);

// True when `remote` is newer than `own`, compared number by number.
bool IsNewerVersion(const TVersionNumbers& remote, const TVersionNumbers& own);

// The remote version text when it is newer than `own`, else empty. With
// raise_errors false a failure gives an empty text too (the start-up check).
QString GetNewerVersion(const QString& url, bool raise_errors, const TVersionNumbers& own);
QString GetNewerVersion(const QString& url, bool raise_errors);  // own = the program's

// "9.2.0.0" into its four numbers; throws std::runtime_error on anything else.
TVersionNumbers SplitVersionText(const QString& text);
QString VersionText(const TVersionNumbers& numbers);

// What the user is shown about a newer version.
struct TVersionNotice {
  bool MajorUpgrade = false;  // shown in the new-version dialog, else a message box
  QString Text;
};
// Empty Text for an empty new_version. A new major number is told apart by
// the numbers themselves, so 10.0.0.0 is a major upgrade of 9.2.0.0.
TVersionNotice MakeVersionNotice(const QString& new_version, const QString& own_version,
                                 const QString& product_name);

// The user-visible side of the checks, replaceable by tests.
struct TVersionNoticeUi {
  std::function<void(const QString& text)> Information;
  std::function<void(const QString& text)> Error;
  std::function<void(const QString& text)> NewVersionDialog;
  static TVersionNoticeUi Standard(QWidget* parent);
};

void ShowNewVersionNotice(const QString& new_version, const QString& short_name,
                          const QString& product_name, const TVersionNoticeUi& ui);
// The dialog of a new major version, with its two links.
void ShowNewVersionDialog(const QString& text, const QString& short_name, const QString& product_name,
                          QWidget* parent);

// The interactive check ("Check for newer version..."): tells the user the
// result or the error. Returns the notice text, which it always leaves empty.
QString CheckForNewVersion(const QString& url, const QString& short_name, const QString& product_name,
                           const TVersionNoticeUi& ui, const TVersionNumbers& own);

// Each new version is told once: returns `newer` when it differs (ignoring
// letter case) from LastInformedVersion, which then takes it; else empty.
QString NoticeOncePerVersion(options::TAppOptions& app_options, const QString& newer);

// The start-up check, made without blocking the window: the request runs on
// the event loop and Finished brings the newer version text (empty when there
// is none or the check failed: the start-up check never shows an error).
class TBackgroundVersionCheck : public QObject {
  Q_OBJECT
 public:
  TBackgroundVersionCheck(QString url, TVersionNumbers own, QObject* parent = nullptr);
  // Makes no request for an empty or refused address; Finished("") follows.
  void Start();
 signals:
  void Finished(const QString& newer_version);

 private:
  void Try(int attempt);
  QString url_;
  TVersionNumbers own_;
  QNetworkAccessManager* network_;
};

}  // namespace gui
