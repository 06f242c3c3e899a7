#include "planning/TextFields.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Tvl::Planning {

namespace {

bool finiteNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

QString withoutFieldBreaks(QString text)
{
    text.remove(QLatin1Char(';'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString fixedText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    const auto zeroDigit = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); };
    if (text.startsWith(QLatin1Char('-')) && std::all_of(text.begin() + 1, text.end(), zeroDigit))
        text.remove(0, 1);
    return text;
}

double numberOrZero(const QString &text)
{
    double value = 0.0;
    return finiteNumber(text, value) ? value : 0.0;
}

QString verticesToText(const Math::PolyLine3D &vertices, const QString &separator,
    const QString &lineEnd, int decimals)
{
    QString text;
    for (const Math::Point3D &p : vertices.points()) {
        text += fixedText(p.x, decimals) + separator + fixedText(p.y, decimals) + separator
            + fixedText(p.z, decimals) + lineEnd;
    }
    return text;
}

Math::PolyLine3D verticesFromText(const QString &text, const QString &separator,
    const QString &alternative, const QString &lineSeparator)
{
    Math::PolyLine3D vertices;
    for (const QString &line : text.split(lineSeparator, Qt::SkipEmptyParts)) {
        QStringList parts = line.split(separator, Qt::SkipEmptyParts);
        if (parts.size() < 2)
            parts = line.split(alternative, Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        Math::Point3D p;
        bool ok = finiteNumber(parts[0], p.x) && finiteNumber(parts[1], p.y);
        if (ok && parts.size() > 2)
            ok = finiteNumber(parts[2], p.z);
        if (ok)
            vertices.addPoint(p);
    }
    return vertices;
}

} // namespace Tvl::Planning
