#include "util/TextFiles.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace Tvl::Util {

bool readTextLines(QStringList &lines, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    lines.clear();
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return true;
}

QChar guessSeparator(const QStringList &lines, int lineCount)
{
    const int count = int(lines.size());
    const int first = lineCount == -1 ? 0 : std::max(0, count - lineCount);
    int commas = 0;
    int spaces = 0;
    int tabs = 0;
    int semicolons = 0;
    for (int i = first; i < count; ++i) {
        const QString &line = lines.at(i);
        commas += line.count(QLatin1Char(','));
        spaces += line.count(QLatin1Char(' '));
        tabs += line.count(QLatin1Char('\t'));
        semicolons += line.count(QLatin1Char(';'));
    }
    // Measured against all lines, not only the ones looked at.
    if (commas >= count)
        return QLatin1Char(',');
    if (spaces > commas && spaces > tabs && spaces > semicolons)
        return QLatin1Char(' ');
    if (tabs > commas && tabs > spaces && tabs > semicolons)
        return QLatin1Char('\t');
    if (semicolons > commas && semicolons > spaces && semicolons > tabs)
        return QLatin1Char(';');
    return QLatin1Char(',');
}

} // namespace Tvl::Util
