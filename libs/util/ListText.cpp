#include "util/ListText.h"

#include "util/NumberText.h"

#include <QRegularExpression>
#include <QStringList>

namespace Tvl::Util {

namespace {

bool readInt(const QString &text, int32_t &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

QString intSetToText(const std::set<int32_t> &values)
{
    QStringList items;
    for (const int32_t value : values)
        items.append(QString::number(value));
    return items.join(QLatin1Char(','));
}

std::set<int32_t> textToIntSet(const QString &text)
{
    std::set<int32_t> values;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        int32_t value = 0;
        if (readInt(part, value))
            values.insert(value);
    }
    return values;
}

QString doubleListToText(const QVector<double> &values, int decimals)
{
    QStringList items;
    for (const double value : values)
        items.append(numberText(value, decimals));
    return items.join(QLatin1Char(','));
}

QVector<double> textToDoubleList(const QString &text)
{
    QVector<double> values;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool ok = false;
        const double value = part.simplified().toDouble(&ok);
        if (ok)
            values.append(value);
    }
    return values;
}

QString intSetToRangeText(const std::set<int32_t> &values)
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

std::set<int32_t> rangeTextToIntSet(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[, ']"));
    std::set<int32_t> values;
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!part.contains(QLatin1Char('-'))) {
            int32_t value = 0;
            if (readInt(part, value))
                values.insert(value);
            continue;
        }
        const QStringList ends = part.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        int32_t first = 0;
        int32_t last = 0;
        if (ends.size() != 2 || !readInt(ends[0], first) || !readInt(ends[1], last))
            continue;
        // 64-bit counter so that a range ending at INT32_MAX terminates.
        for (int64_t v = first; v <= last; ++v)
            values.insert(static_cast<int32_t>(v));
    }
    return values;
}

} // namespace Tvl::Util
