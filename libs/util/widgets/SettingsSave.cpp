#include "util/widgets/SettingsSave.h"

#include "util/IniSettings.h"
#include "util/widgets/IUserPrompt.h"
#include "util/widgets/MessageBoxPrompt.h"

#include <QGuiApplication>
#include <QSettings>
#include <QtDebug>

namespace Tvl::AppUtil {

bool saveSettingsOrTell(QSettings &settings, const std::function<void(const QString &text)> &tell)
{
    QString error;
    if (Util::syncSettings(settings, &error))
        return true;
    const QString text = QStringLiteral("The settings were not saved to '") + settings.fileName()
        + QStringLiteral("': ") + error;
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (application && application->isSavingSession())
        qWarning().noquote() << text;
    else
        tell(text);
    return false;
}

bool saveSettingsOrTell(QSettings &settings, Util::IUserPrompt &prompt)
{
    return saveSettingsOrTell(settings,
        [&prompt](const QString &text) { prompt.inform(QMessageBox::Critical, QString(), text); });
}

bool saveSettingsOrTell(QSettings &settings, QWidget *parent)
{
    Util::MessageBoxPrompt prompt(parent);
    return saveSettingsOrTell(settings, prompt);
}

} // namespace Tvl::AppUtil
