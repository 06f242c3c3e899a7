#include "geodesy/WebMapCredentials.h"

#include "platform/secrets/SecretKeeper.h"
#include "util/IniSettings.h"

#include <QSettings>

namespace Tvl {
namespace GDALWrapper {

namespace {

const QString keyPassword = QStringLiteral("Password");

QString secretName(const QString &group)
{
    return QStringLiteral("WebMap/") + group;
}

} // namespace

WebMapCredentials::WebMapCredentials(Platform::SecretKeeper &keeper)
    : m_keeper(keeper)
{ }

Platform::SecretKeeper WebMapCredentials::keeperForFolder(const QString &folder)
{
    return Platform::SecretKeeper(
        QStringLiteral("Tarvelin Web Maps"), folder + QStringLiteral("/WebMapSecrets"));
}

int WebMapCredentials::saveClearPasswords(QSettings &serviceFile, QStringList *messages)
{
    int moved = 0;
    for (const QString &group : serviceFile.childGroups()) {
        serviceFile.beginGroup(group);
        const QString stored = serviceFile.value(keyPassword).toString();
        if (!stored.isEmpty() && !Platform::SecretKeeper::isReference(stored)) {
            QString message;
            const QString reference = m_keeper.store(secretName(group), stored, &message);
            serviceFile.setValue(keyPassword, reference);
            if (reference.isEmpty() && messages)
                messages->append(QStringLiteral("Web map %1: %2").arg(group, message));
            else
                ++moved;
        }
        serviceFile.endGroup();
    }
    QString error;
    if (!Tvl::Util::syncSettings(serviceFile, &error) && messages)
        messages->append(QStringLiteral("The web map passwords were not saved to '%1': %2")
                             .arg(serviceFile.fileName(), error));
    return moved;
}

void WebMapCredentials::resolvePasswords(QVector<sWebMapService> &services, QStringList *messages)
{
    for (sWebMapService &service : services) {
        if (!Platform::SecretKeeper::isReference(service.password))
            continue;
        QString secret;
        QString message;
        if (!m_keeper.resolve(service.password, secret, &message) && messages)
            messages->append(QStringLiteral("Web map %1 (%2): %3")
                                 .arg(service.id)
                                 .arg(service.description, message));
        service.password = secret;
    }
}

} // namespace GDALWrapper
} // namespace Tvl
