#include "util/RawFileLocator.h"

#include "util/FilePaths.h"

#include <QFileInfo>

namespace Tvl::Util {

RawFileLocator::RawFileLocator(const QString &folder)
    : m_rawFolder(folder)
{ }

void RawFileLocator::setFolder(const QString &folder)
{
    m_rawFolder = folder;
    m_cachedNames.clear();
    m_cacheFilled = false;
}

QString RawFileLocator::findRawFile(const QString &resultPath)
{
    const QString candidate = withExtension(
        joinPath(m_rawFolder, QFileInfo(resultPath).fileName()), QStringLiteral("tvlraw"), false);
    if (QFileInfo(candidate).isFile())
        return candidate;
    if (!m_cacheFilled) {
        m_cachedNames = findFiles(m_rawFolder, QStringLiteral("*.tvlraw"), false);
        m_cacheFilled = true;
    }
    const QString key = QFileInfo(resultPath).completeBaseName().toLower();
    for (const QString &name : m_cachedNames) {
        if (key.contains(QFileInfo(name).completeBaseName().toLower()))
            return joinPath(m_rawFolder, name);
    }
    return QString();
}

} // namespace Tvl::Util
