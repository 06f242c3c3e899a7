#include "RieglAccessCode.h"

#include "platform/secrets/SecretKeeper.h"
#include "util/widgets/AppStartup.h"

#include <QSettings>

namespace RieglAccessCode {

namespace {

const QString settingsKey = QStringLiteral("Riegl/AccessCode");
// The scanner maker's code, used while the user has stored none.
const QString defaultCode = QStringLiteral("VOMP");

Tvl::Platform::SecretKeeper keeper()
{
    return Tvl::Platform::SecretKeeper(QStringLiteral("Tarvelin Orvix"),
        Tvl::AppUtil::appSettingsFolder(false) + QStringLiteral("/Orvix/RieglAccessCode.secret"));
}

} // namespace

QString load()
{
    const QString reference = QSettings().value(settingsKey).toString();
    if (reference.isEmpty())
        return defaultCode;
    QString code;
    keeper().resolve(reference, code, nullptr);
    return code;
}

bool store(const QString &code, QString *message)
{
    const QString reference = keeper().store(QStringLiteral("RieglAccessCode"), code, message);
    if (reference.isEmpty() && !code.isEmpty())
        return false;
    QSettings().setValue(settingsKey, reference);
    return true;
}

} // namespace RieglAccessCode
