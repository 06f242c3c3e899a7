#pragma once

#include <QByteArray>
#include <QString>

namespace Tvl::Sp::SafeFileWrite {

// Writes the bytes into a temporary file beside path, syncs it to the disk and only then renames
// it over path, so that a kill or a full disk leaves the old file whole. With keepBackup the old
// file is first copied to path + ".bak". On failure the reason goes to error and path is as before.
bool replace(const QString &path, const QByteArray &bytes, bool keepBackup, QString *error);

} // namespace Tvl::Sp::SafeFileWrite
