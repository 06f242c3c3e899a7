#include "util/FilePaths.h"

#include <QDir>

namespace Tvl::Util {

QString fileExtension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? name.mid(dot + 1) : QString();
}

QString withExtension(const QString &path, const QString &extension, bool keepExisting)
{
    if (keepExisting && !fileExtension(path).isEmpty())
        return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 1 ? path.left(dot) : path;
    return base + QLatin1Char('.') + extension;
}

QString joinPath(const QString &folder, const QString &name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

QString sanitizeFileName(const QString &name)
{
    static const QString removed = QStringLiteral(":*?\"<>|/\\");
    const QString trimmed = name.trimmed();
    QString result;
    result.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        const ushort code = c.unicode();
        if (code < 32 || code > 255 || removed.contains(c))
            continue;
        result.append(c);
    }
    return result;
}

} // namespace Tvl::Util
