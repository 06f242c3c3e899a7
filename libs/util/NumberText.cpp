#include "util/NumberText.h"

#include <QLatin1String>

#include <cstddef>
#include <iterator>

namespace Tvl::Util {

QString numberText(double value, int decimals)
{
    QString text = QString::number(value, 'f', qMax(decimals, 0));
    if (decimals <= 0)
        return text;
    int end = text.size() - 1;
    while (end > 0 && text.at(end) == QLatin1Char('0'))
        --end;
    if (text.at(end) == QLatin1Char('.'))
        --end;
    text.truncate(end + 1);
    return text;
}

QString byteSizeText(qint64 bytes)
{
    static const char *const units[] = { "bytes", "KB", "MB", "GB", "TB" };
    // Single precision on purpose: the texts are rounded as that gives them.
    float size = float(quint64(bytes));
    std::size_t unit = 0;
    while (size >= 1024.0f && unit + 1 < std::size(units)) {
        size *= 1.0f / 1024.0f;
        ++unit;
    }
    return QString::number(double(size), 'f', 2) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

} // namespace Tvl::Util
