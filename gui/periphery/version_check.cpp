/*
 * Fetches a version text from a page, compares it with the program's own four numbers and tells
 * the user about a higher one. CheckForNewVersion waits for the answer in a nested event loop and
 * reports through the ui callbacks, while TBackgroundVersionCheck returns at once and answers with
 * the Finished signal. Both accept only URLs that pass IsAllowedVersionUrl, repeat a failed
 * request once and read the page with VersionOfAnswer. MakeVersionNotice chooses the wording, and
 * NoticeOncePerVersion keeps the same version from being announced again.
 */
#include "gui/periphery/version_check.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QHostAddress>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "foundation/app_version.h"
#include "gui/periphery/maker_addresses.h"
#include "options/app_options.h"

namespace gui {

namespace {

constexpr int kReadTimeoutMs = 4000;
// A page longer than this is an HTML page whose body holds the version;
// a version text is always shorter.
constexpr int kShortAnswer = 100;

QNetworkRequest VersionRequest(const QString& url) {
  QNetworkRequest request{QUrl(url)};
  // A stalled transfer is aborted and finishes with an error, so neither path waits forever; a
  // silent server costs about 4 seconds per try, 8 with the retry.
  request.setTransferTimeout(kReadTimeoutMs);
  return request;
}

[[noreturn]] void NoVersionInfo(const QString& url) {
  throw std::runtime_error(("Could not get version info from " + url).toStdString());
}

// The version of a page's text, as the page gave it.
TRemoteVersion VersionOfAnswer(const QString& url, QString text) {
  if (text.size() > kShortAnswer) {
    const auto open = text.indexOf("<body>");
    const auto close = text.indexOf("</body>");
    // The 6 is the length of "<body>", so the text between the tags remains.
    if (open >= 0 && close >= 0 && close > open) text = text.mid(open + 6, close - open - 6);
  }
  // Also catches a long page without body tags, whose text was left whole. What passes is 1 to 99
  // characters long, and SplitVersionText then checks its form.
  if (text.isEmpty() || text.size() >= kShortAnswer) NoVersionInfo(url);
  return {SplitVersionText(text), text};
}

// Waits for one request and returns its body, or sets error and returns an empty string. An empty
// body without an error is a success here and is rejected later by VersionOfAnswer.
QString GetOnce(QNetworkAccessManager& network, const QString& url, QString* error) {
  QNetworkReply* reply = network.get(VersionRequest(url));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // User input is held back during the wait, so the user cannot start a second check or close a
  // window underneath this call.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Deletion waits for an event loop to run, so the reply can still be read below.
  reply->deleteLater();
  if (reply->error() != QNetworkReply::NoError) {
    *error = reply->errorString();
    return {};
  }
  // Clears what a failed first try left behind; otherwise a successful retry would still be thrown
  // as an error.
  error->clear();
  return QString::fromUtf8(reply->readAll());
}

}  // namespace

bool IsAllowedVersionUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty()) return false;
  // Any host is accepted over https. Plain http is accepted only for this machine, by the name
  // localhost or a loopback address, since its answer could be altered on the way.
  if (parsed.scheme() == "https") return true;
  if (parsed.scheme() != "http") return false;
  const QHostAddress address(parsed.host());
  return parsed.host() == "localhost" || (!address.isNull() && address.isLoopback());
}

TVersionNumbers SplitVersionText(const QString& text) {
  const QStringList parts = text.split('.');
  // split keeps empty parts, so "9.1.0" fails here with three parts, while "9..1.0" has four and
  // fails below on the empty one.
  if (parts.size() != 4) throw std::runtime_error(("'" + text + "' is not a valid version").toStdString());
  TVersionNumbers numbers{};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    // Strict digits only: blanks or a line break around the version fail, as
    // the conversion of the number would.
    const QString& part = parts[i];
    const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
      return c >= '0' && c <= '9';
    });
    // Without digits toInt is not called and ok stays false. Digits too large for an int, such as
    // 99999999999, also leave it false, so both cases throw.
    numbers[static_cast<std::size_t>(i)] = digits ? part.toInt(&ok) : 0;
    if (!ok) throw std::runtime_error(("'" + part + "' is not a valid integer value").toStdString());
  }
  return numbers;
}

QString VersionText(const TVersionNumbers& n) {
  return QString("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]);
}

TRemoteVersion FetchRemoteVersion(const QString& url) {
  // Checked before any network object exists, so a refused URL causes no traffic.
  if (!IsAllowedVersionUrl(url)) NoVersionInfo(url);
  QNetworkAccessManager network;
  QString error;
  QString text = GetOnce(network, url, &error);
  // One more try: a first request may fail on a connection the server closed.
  if (!error.isEmpty()) text = GetOnce(network, url, &error);
  if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
  return VersionOfAnswer(url, text);
}

bool IsNewerVersion(const TVersionNumbers& remote, const TVersionNumbers& own) {
  return remote > own;  // lexicographic: major, then minor, release, build
}

// An empty result means no newer version or, with raise_errors false, also a failed check; pass
// true to tell the two apart.
QString GetNewerVersion(const QString& url, bool raise_errors, const TVersionNumbers& own) {
  TRemoteVersion remote;
  try {
    remote = FetchRemoteVersion(url);
  } catch (const std::exception&) {
    if (raise_errors) throw;
    return {};
  }
  return IsNewerVersion(remote.Numbers, own) ? remote.Text : QString();
}

QString GetNewerVersion(const QString& url, bool raise_errors) {
  return GetNewerVersion(url, raise_errors, foundation::GetAppVersionNumbers());
}

TVersionNotice MakeVersionNotice(const QString& new_version, const QString& own_version,
                                 const QString& product_name) {
  if (new_version.isEmpty()) return {};
  bool major = false;
  try {
    major = !own_version.isEmpty() && SplitVersionText(new_version)[0] > SplitVersionText(own_version)[0];
  } catch (const std::exception&) {
    major = false;
  }
  if (major)
    return {true, "There is a new major version " + new_version + " of " + product_name +
                      " available. As a registered user you can upgrade for a " +
                      " heavily discounted price. Get more information at our web site."};
  return {false, "There is a newer version " + new_version + " available at our web site.\r\n" +
                     "Your current version is " + own_version};
}

// The callbacks keep the raw parent pointer, so the parent must outlive the returned object.
TVersionNoticeUi TVersionNoticeUi::Standard(QWidget* parent) {
  TVersionNoticeUi ui;
  ui.Information = [parent](const QString& text) {
    QMessageBox box(QMessageBox::Information, "Information", text, QMessageBox::Ok, parent);
    box.exec();
  };
  ui.Error = [parent](const QString& text) {
    QMessageBox box(QMessageBox::Critical, "Error", text, QMessageBox::Ok, parent);
    box.exec();
  };
  ui.NewVersionDialog = [parent](const QString& text) { ShowNewVersionDialog(text, "CVX", "Corvexa", parent); };
  return ui;
}

void ShowNewVersionNotice(const QString& new_version, const QString& /*short_name*/,
                          const QString& product_name, const TVersionNoticeUi& ui) {
  const TVersionNotice notice = MakeVersionNotice(
      new_version, QString::fromStdString(foundation::GetAppVersionText()), product_name);
  // MakeVersionNotice gives an empty text only for an empty new version, so nothing is shown then.
  if (notice.Text.isEmpty()) return;
  if (notice.MajorUpgrade)
    ui.NewVersionDialog(notice.Text);
  else
    ui.Information(notice.Text);
}

void ShowNewVersionDialog(const QString& text, const QString& /*short_name*/, const QString& /*product_name*/,
                          QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("NewVerDialog");
  dialog.setWindowTitle("Message");
  auto* layout = new QVBoxLayout(&dialog);
  auto* message = new QLabel(text);
  message->setWordWrap(true);
  layout->addWidget(message);
  const auto link = [](const char* address) {
    // Both %1 markers are filled with the address, as target and as visible text.
    auto* label = new QLabel(QString("<a href=\"%1\">%1</a>").arg(address));
    label->setOpenExternalLinks(true);
    return label;
  };
  layout->addWidget(new QLabel("Read more about the new version:"));
  layout->addWidget(link(kMakerNewVersionPage));
  layout->addWidget(new QLabel("Order the new version:"));
  layout->addWidget(link(kMakerOrderPage));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
}

QString CheckForNewVersion(const QString& url, const QString& short_name, const QString& product_name,
                           const TVersionNoticeUi& ui, const TVersionNumbers& own) {
  // Outcomes, errors included, reach the user through ui; the returned string is empty on every
  // path.
  const QString own_text = VersionText(own);
  try {
    if (url.isEmpty()) {
      // No dialog sets the page: the user is told where it is kept.
      ui.Information(
          "No version page is set, so the version check is off. The page's address is the value of "
          "VersionCheckUrl in the section [Common] of CVX.INI.");
      return {};
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString newer;
    try {
      newer = GetNewerVersion(url, true, own);
    } catch (...) {
      // Override cursors stack, so each one set needs one restore. It is done on the error path
      // too, before the exception reaches the error box, so no message appears under a wait
      // cursor.
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
    if (!newer.isEmpty()) {
      const TVersionNotice notice = MakeVersionNotice(newer, own_text, product_name);
      if (notice.MajorUpgrade)
        ui.NewVersionDialog(notice.Text);
      else
        ui.Information(notice.Text);
    } else {
      ui.Information("Your version " + own_text + " is the current one");
    }
  } catch (const std::exception& e) {
    ui.Error(QString::fromStdString(e.what()));
  }
  (void)short_name;
  return {};
}

QString NoticeOncePerVersion(options::TAppOptions& app_options, const QString& newer) {
  if (newer.isEmpty() ||
      newer.compare(QString::fromStdString(app_options.LastInformedVersion), Qt::CaseInsensitive) == 0)
    return {};
  // Only the latest version told is remembered, in the caller's options; it is recorded when
  // handed out, not when the user has seen it.
  app_options.LastInformedVersion = newer.toStdString();
  return newer;
}

TBackgroundVersionCheck::TBackgroundVersionCheck(QString url, TVersionNumbers own, QObject* parent)
    : QObject(parent), url_(std::move(url)), own_(own), network_(new QNetworkAccessManager(this)) {}

void TBackgroundVersionCheck::Start() {
  if (!IsAllowedVersionUrl(url_)) {
    // Queued, so Finished never fires inside Start and a caller may still connect right after
    // calling it.
    QMetaObject::invokeMethod(this, [this] { emit Finished({}); }, Qt::QueuedConnection);
    return;
  }
  Try(1);
}

void TBackgroundVersionCheck::Try(int attempt) {
  QNetworkReply* reply = network_->get(VersionRequest(url_));
  // With this as context, the handler is dropped if the checker is destroyed first. Each run ends
  // in one Finished: after a usable or unusable answer, or after the second failure.
  connect(reply, &QNetworkReply::finished, this, [this, reply, attempt] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
      if (attempt == 1) return Try(2);
      return emit Finished({});
    }
    QString newer;
    try {
      const TRemoteVersion remote = VersionOfAnswer(url_, QString::fromUtf8(reply->readAll()));
      if (IsNewerVersion(remote.Numbers, own_)) newer = remote.Text;
    } catch (const std::exception&) {
      // Caught here because an exception must not leave a slot into Qt's event loop; an unreadable
      // answer counts as no newer version.
      newer.clear();  // silent at start-up
    }
    emit Finished(newer);
  });
}

}  // namespace gui
