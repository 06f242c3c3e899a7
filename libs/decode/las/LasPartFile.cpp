#include "decode/las/LasPartFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tvl::Decode {

QString LasPartFile::partPathFor(const QString &target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
}

bool LasPartFile::replace(const QString &part, const QString &target, QString &error)
{
    if (QFile::exists(target) && !QFile::remove(target)) {
        error = QStringLiteral("Cannot replace %1").arg(QDir::toNativeSeparators(target));
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, target)) {
        error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(target));
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace Tvl::Decode
