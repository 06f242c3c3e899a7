#pragma once

#include "geodesy/sWebMapService.h"

#include <QStringList>
#include <QVector>

class QSettings;

namespace Tvl {
namespace Platform {
class SecretKeeper;
}
namespace GDALWrapper {

// Keeps web-map server passwords in the secret store: a service file's "Password" holds only
// a reference to its entry there.
class WebMapCredentials
{
public:
    explicit WebMapCredentials(Platform::SecretKeeper &keeper);

    // The secret store of the service files in that folder.
    static Platform::SecretKeeper keeperForFolder(const QString &folder);

    // Saves the file's passwords: every password still in clear moves into the secret store
    // and the file then holds its reference. A password that cannot be stored is removed from
    // the file all the same, with a message; so is a file that could not be written (it then
    // stays as it was). Returns how many moved.
    int saveClearPasswords(QSettings &serviceFile, QStringList *messages);

    // Replaces each service's stored password by the secret it stands for; a reference that
    // does not resolve gives an empty password and a message.
    void resolvePasswords(QVector<sWebMapService> &services, QStringList *messages);

private:
    Platform::SecretKeeper &m_keeper;
};

} // namespace GDALWrapper
} // namespace Tvl
