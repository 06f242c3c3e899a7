#pragma once

#include "platform/secrets/ISecretStore.h"

namespace Tvl::Platform {

// Secrets in the desktop's secret service (through QtKeychain). Each call waits for its
// job in a local event loop.
class KeychainSecretStore : public ISecretStore
{
public:
    explicit KeychainSecretStore(const QString &service);

    QString kind() const override;
    bool write(const QString &key, const QString &secret, QString *error) override;
    bool read(const QString &key, QString &secret, QString *error) override;
    bool remove(const QString &key, QString *error) override;

    // Whether a session bus is there to reach a secret service at all.
    static bool sessionAvailable();

private:
    QString m_service;
};

} // namespace Tvl::Platform
