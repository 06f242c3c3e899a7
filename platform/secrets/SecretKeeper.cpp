#include "platform/secrets/SecretKeeper.h"

#include "platform/secrets/FileSecretStore.h"
#include "platform/secrets/KeychainSecretStore.h"

#include <QRegularExpression>

namespace Tvl::Platform {

namespace {

const QRegularExpression &referencePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^@Secret\\(([a-z]+):(.+)\\)$"));
    return pattern;
}

QString referenceText(const QString &kind, const QString &key)
{
    return QStringLiteral("@Secret(%1:%2)").arg(kind, key);
}

} // namespace

SecretKeeper::SecretKeeper(const QString &service, const QString &filePath)
    : SecretKeeper(KeychainSecretStore::sessionAvailable()
            ? std::make_unique<KeychainSecretStore>(service)
            : nullptr,
        std::make_unique<FileSecretStore>(filePath))
{ }

SecretKeeper::SecretKeeper(
    std::unique_ptr<ISecretStore> keychain, std::unique_ptr<ISecretStore> file)
    : m_keychain(std::move(keychain))
    , m_file(std::move(file))
{ }

SecretKeeper::~SecretKeeper() = default;

bool SecretKeeper::isReference(const QString &value)
{
    return referencePattern().match(value).hasMatch();
}

ISecretStore *SecretKeeper::storeOfKind(const QString &kind) const
{
    if (m_keychain && kind == m_keychain->kind())
        return m_keychain.get();
    if (m_file && kind == m_file->kind())
        return m_file.get();
    return nullptr;
}

QString SecretKeeper::store(const QString &key, const QString &secret, QString *message)
{
    if (secret.isEmpty()) {
        for (ISecretStore *store : { m_keychain.get(), m_file.get() })
            if (store)
                store->remove(key, nullptr);
        return QString();
    }
    QString error;
    if (m_keychain && m_keychain->write(key, secret, &error)) {
        // A copy left in the file from a time without secret service would go stale.
        if (m_file)
            m_file->remove(key, nullptr);
        return referenceText(m_keychain->kind(), key);
    }
    if (m_file && m_file->write(key, secret, &error))
        return referenceText(m_file->kind(), key);
    if (message)
        *message = QStringLiteral("The password could not be stored: %1").arg(error);
    return QString();
}

bool SecretKeeper::resolve(const QString &value, QString &secret, QString *message)
{
    secret.clear();
    const QRegularExpressionMatch match = referencePattern().match(value);
    if (!match.hasMatch()) {
        secret = value;
        return true;
    }
    ISecretStore *store = storeOfKind(match.captured(1));
    QString error = QStringLiteral("no secret store of kind %1 here").arg(match.captured(1));
    if (store && store->read(match.captured(2), secret, &error))
        return true;
    secret.clear();
    if (message)
        *message = QStringLiteral("The stored password could not be read: %1").arg(error);
    return false;
}

} // namespace Tvl::Platform
