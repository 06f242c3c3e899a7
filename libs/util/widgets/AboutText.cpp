#include "util/widgets/AboutText.h"

#include "util/FileVersionInfo.h"
#include "util/widgets/AboutBoxPresenter.h"

#include <QApplication>
#include <QIcon>
#include <QThread>

namespace Tvl::AppUtil {

QString aboutText(const Util::FileVersionInfo &version)
{
    const QStringList parts = { version.productName,
        QStringLiteral("Version ") + version.fileVersion, version.companyName,
        version.legalCopyright,
        QStringLiteral("CPU (logical) cores: ") + QString::number(QThread::idealThreadCount()) };
    return parts.join(QLatin1Char('\n'));
}

QString aboutText()
{
    return aboutText(Util::FileVersionInfo());
}

void showAboutBox(const QStringList &lines, QWidget *parent, IAboutPresenter *presenter)
{
    const Util::FileVersionInfo version;
    AboutBoxPresenter dialog;
    IAboutPresenter &shower = presenter ? *presenter : dialog;
    shower.present(
        version.productName, aboutText(version), lines, QApplication::windowIcon(), parent);
}

void showAboutBox(const QString &line, QWidget *parent, IAboutPresenter *presenter)
{
    showAboutBox(QStringList { line }, parent, presenter);
}

} // namespace Tvl::AppUtil
