#pragma once

#include "platform/secrets/ISecretStore.h"

#include <QMap>

namespace Tvl::Platform {

// Secrets in one file that only the user may read or write (mode 0600), for machines
// without a desktop secret service. Written whole through a temporary file.
class FileSecretStore : public ISecretStore
{
public:
    explicit FileSecretStore(const QString &filePath);

    QString kind() const override;
    bool write(const QString &key, const QString &secret, QString *error) override;
    bool read(const QString &key, QString &secret, QString *error) override;
    bool remove(const QString &key, QString *error) override;

    QString filePath() const;

private:
    bool load(QMap<QString, QByteArray> &entries, QString *error) const;
    bool save(const QMap<QString, QByteArray> &entries, QString *error) const;

    QString m_filePath;
};

} // namespace Tvl::Platform
