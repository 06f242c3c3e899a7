#include "util/ListText.h"

#include <QRegularExpression>
#include <QStringList>

namespace Tvl::Util {

QString intListToText(const std::set<int32_t> &values)
{
    QStringList items;
    auto it = values.begin();
    while (it != values.end()) {
        const int32_t first = *it;
        int32_t last = first;
        ++it;
        while (it != values.end() && static_cast<int64_t>(*it) == static_cast<int64_t>(last) + 1) {
            last = *it;
            ++it;
        }
        if (last == first)
            items.append(QString::number(first));
        else
            items.append(QString::number(first) + QLatin1Char('-') + QString::number(last));
    }
    return items.join(QLatin1Char(','));
}

std::set<int32_t> textToIntList(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s']"));
    std::set<int32_t> values;
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!part.contains(QLatin1Char('-'))) {
            bool ok = false;
            const int32_t value = part.trimmed().toInt(&ok);
            if (ok)
                values.insert(value);
            continue;
        }
        const QStringList ends = part.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (ends.size() != 2)
            continue;
        bool okFirst = false;
        bool okLast = false;
        const int32_t first = ends[0].toInt(&okFirst);
        const int32_t last = ends[1].toInt(&okLast);
        if (!okFirst || !okLast)
            continue;
        // 64-bit counter so that a range ending at INT32_MAX terminates.
        for (int64_t v = first; v <= last; ++v)
            values.insert(static_cast<int32_t>(v));
    }
    return values;
}

} // namespace Tvl::Util
