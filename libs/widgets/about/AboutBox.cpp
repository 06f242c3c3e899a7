#include "widgets/about/AboutBox.h"

#include "ui_AboutBox.h"
#include "widgets/about/AboutLibraries.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

namespace Tvl::Widgets {

namespace {

QString configuredAddress(const char *key)
{
    return QSettings().value(QLatin1String(key)).toString().trimmed();
}

} // namespace

AboutBox::AboutBox(
    const QString &applicationName, const QString &aboutText, const QIcon &icon, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AboutBox>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnLibraries, &QPushButton::clicked, this, &AboutBox::onLibraries);
    connect(m_ui->btnDownloads, &QPushButton::clicked, this, &AboutBox::onPublicDownloads);
    setWindowTitle(windowTitle() + applicationName);
    m_ui->lbAbout->setText(aboutText);

    const QString site = configuredAddress("About/WebSite");
    if (site.isEmpty()) {
        m_ui->label->clear();
    } else {
        const QString escaped = site.toHtmlEscaped();
        m_ui->label->setText(QStringLiteral("<a href=\"%1\"><span style=\"text-decoration: "
                                            "underline; color:#0000ff;\">%1</span></a>")
                                 .arg(escaped));
    }
    m_ui->btnDownloads->setEnabled(!configuredAddress("About/PublicDownloads").isEmpty());

    QIcon shown = icon;
    if (shown.isNull() && parent)
        shown = parent->windowIcon();
    if (shown.isNull()) {
        m_ui->lbIcon->hide();
    } else {
        const QSize size = shown.actualSize(QSize(256, 256), QIcon::Normal, QIcon::Off);
        m_ui->lbIcon->setPixmap(shown.pixmap(size));
    }
}

AboutBox::AboutBox(const QString &applicationName, const QString &aboutText, QWidget *parent)
    : AboutBox(applicationName, aboutText, QIcon(), parent)
{ }

AboutBox::~AboutBox() = default;

bool AboutBox::showsIcon() const
{
    return !m_ui->lbIcon->isHidden();
}

void AboutBox::onLibraries()
{
    AboutLibraries libraries(this);
    libraries.exec();
}

void AboutBox::onPublicDownloads()
{
    const QString address = configuredAddress("About/PublicDownloads");
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace Tvl::Widgets
