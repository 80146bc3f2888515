/*
 * Lays out the program's picture, texts, two links and a button in a grid and shows them as a
 * modal dialog. ShowAboutBox makes the dialog on the stack, runs it and drops it once the user
 * closes it. The constructor fills the grid from top to bottom, taking the picture from
 * ProgramPicture and both links from LinkLabel.
 */
#include "gui/periphery/about_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "gui/periphery/maker_addresses.h"

namespace gui {

namespace {

// The program's icon, or a drawn mark when the application has none set.
QPixmap ProgramPicture() {
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) return icon.pixmap(32, 32);
  QPixmap picture(32, 32);
  picture.fill(QColor(0, 0, 128));
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(11);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, "CVX");
  return picture;
}

QLabel* LinkLabel(const QString& address, const QString& text, const char* name) {
  // Both values are escaped because they land inside HTML. The two-argument arg fills both markers
  // in one pass, so a percent sign in the address is not taken for a marker.
  auto* label = new QLabel(QString("<a href=\"%1\" style=\"color:blue; font-weight:bold\">%2</a>")
                               .arg(address.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setObjectName(name);
  label->setOpenExternalLinks(true);  // the desktop's browser or mail program
  return label;
}

}  // namespace

TAppAboutBox::TAppAboutBox(const QString& copyright, const QString& version, const QString& app_name,
                           const QString& build_date, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("AppAboutBox");
  setWindowTitle("About " + app_name);
  // The grid is installed on the dialog, so each widget added to it becomes the dialog's child and
  // is deleted with it.
  auto* grid = new QGridLayout(this);

  auto* icon = new QLabel;
  icon->setObjectName("icoProgram");
  icon->setFixedSize(38, 38);
  icon->setPixmap(ProgramPicture());
  grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);

  // The pointer size of the running build decides the suffix: 8 bytes gives "(64-bits)".
  auto* name = new QLabel(app_name + (sizeof(void*) == 8 ? " (64-bits)" : " (32-bits)"));
  name->setObjectName("lblAppName");
  name->setStyleSheet("color: navy; font-weight: bold; font-size: 15px");
  grid->addWidget(name, 0, 1);
  auto* ver = new QLabel("Version " + version + " (built " + build_date + ")");
  ver->setObjectName("lblVer");
  grid->addWidget(ver, 1, 1);
  auto* copy = new QLabel(copyright);
  copy->setObjectName("lblCopyright");
  grid->addWidget(copy, 2, 1);

  // Row 3 holds no widget; its minimum height separates the program's data from the links.
  grid->setRowMinimumHeight(3, 16);
  grid->addWidget(new QLabel("Visit Velmora on the Internet:"), 4, 1);
  grid->addWidget(LinkLabel(kMakerHomePage, "Velmora Web Site", "LblWebLink"), 5, 1);
  grid->addWidget(new QLabel("Send a mail to Velmora:"), 6, 1);
  grid->addWidget(LinkLabel(QString("mailto:") + kMakerSupportMail, kMakerSupportMail, "LblMailLink"), 7, 1);

  auto* ok = new QPushButton("Close");
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(ok, 8, 0, 1, 2, Qt::AlignCenter);
  resize(366, 291);
}

void ShowAboutBox(const QString& copyright, const QString& build_date, const QString& app_name,
                  const QString& version, QWidget* parent) {
  // The two parameter lists differ in order and all four are strings, so a swapped argument would
  // still compile.
  TAppAboutBox box(copyright, version, app_name, build_date, parent);
  box.exec();
}

}  // namespace gui
