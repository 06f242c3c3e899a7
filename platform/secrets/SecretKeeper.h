#pragma once

#include "platform/secrets/ISecretStore.h"

#include <QString>

#include <memory>

namespace Tvl::Platform {

// Keeps credentials out of settings files: a settings value holds only a tagged reference
// ("@Secret(kind:key)") to the secret in the desktop's secret service, or, without one, in an
// owner-only file.
class SecretKeeper
{
public:
    // service names the entries in the secret service; filePath is the owner-only file.
    SecretKeeper(const QString &service, const QString &filePath);
    // For tests: the given stores; the keychain may be null.
    SecretKeeper(std::unique_ptr<ISecretStore> keychain, std::unique_ptr<ISecretStore> file);
    ~SecretKeeper();

    // Stores the secret under the key and returns the reference to write in its place; an
    // empty secret removes it and gives an empty value. On failure an empty value and the
    // message: the secret is then not kept at all, never kept in clear.
    QString store(const QString &key, const QString &secret, QString *message);

    // The secret a settings value stands for. An untagged value is a clear secret from an
    // older file and comes back as it is; a reference that does not resolve gives an empty
    // secret, false and the message.
    bool resolve(const QString &value, QString &secret, QString *message);

    static bool isReference(const QString &value);

private:
    ISecretStore *storeOfKind(const QString &kind) const;

    std::unique_ptr<ISecretStore> m_keychain;
    std::unique_ptr<ISecretStore> m_file;
};

} // namespace Tvl::Platform
