#include "mbeproc/RawFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tvl::MbeProc {

bool copyRawFileBesideResult(const QString &rawFilePath, const QString &resultFilePath)
{
    const QFileInfo raw(rawFilePath);
    const QString source = raw.dir().filePath(raw.completeBaseName() + QStringLiteral(".tvlraw"));
    if (!QFileInfo(source).isFile())
        return false;
    const QString target
        = QFileInfo(resultFilePath).dir().filePath(QFileInfo(source).fileName());
    if (QFileInfo::exists(target))
        return false;
    return QFile::copy(source, target);
}

} // namespace Tvl::MbeProc
