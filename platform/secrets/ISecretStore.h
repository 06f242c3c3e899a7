#pragma once

#include <QString>

namespace Tvl::Platform {

// Where a program keeps a credential for the current user, never in a settings file.
class ISecretStore
{
public:
    virtual ~ISecretStore();

    // The back end's tag, written into references ("file", "keychain").
    virtual QString kind() const = 0;
    virtual bool write(const QString &key, const QString &secret, QString *error) = 0;
    // False when the key is unknown or the store cannot be read.
    virtual bool read(const QString &key, QString &secret, QString *error) = 0;
    virtual bool remove(const QString &key, QString *error) = 0;
};

} // namespace Tvl::Platform
