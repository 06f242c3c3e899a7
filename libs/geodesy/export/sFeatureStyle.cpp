#include "geodesy/export/sFeatureStyle.h"

#include <QStringList>

namespace Tvl {
namespace GDALWrapper {

namespace {

QString hexColour(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLower();
}

// Quotes and backslashes in a text would end or break the quoted style parameter.
QString quotedText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QColor colourFromText(const QString &text)
{
    return QColor(text.left(7).toUpper());
}

void readPen(const QString &style, sFeatureStyle &result)
{
    const int pen = style.indexOf(QLatin1String("PEN("));
    if (pen < 0 || style.indexOf(QLatin1Char(')'), pen) < 0)
        return;
    const int colour = style.indexOf(QLatin1String("c:"), pen);
    if (colour >= 0 && style.size() - (colour + 2) >= 7)
        result.penColor = colourFromText(style.mid(colour + 2, 7));
}

void readLabel(const QString &style, sFeatureStyle &result)
{
    const QLatin1String tool("LABEL(");
    const int label = style.indexOf(tool);
    const int end = style.lastIndexOf(QLatin1Char(')'));
    if (label < 0 || end <= label)
        return;
    const int start = label + tool.size();
    const QStringList parts
        = style.mid(start, end - start).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        if (pieces.size() != 2)
            continue;
        const QString key = pieces[0].trimmed();
        const QString value = pieces[1].trimmed();
        if (key.isEmpty())
            continue;
        switch (key.at(0).toLatin1()) {
        case 'a':
            result.labelAngle = value.toDouble();
            break;
        case 'c':
            result.labelColor = colourFromText(value);
            break;
        case 'f':
            result.labelFont = value;
            break;
        case 'p':
            result.labelPlacement = value.toInt();
            break;
        case 's':
            result.labelSize = value.toDouble();
            break;
        default:
            break;
        }
    }
}

} // namespace

QString sFeatureStyle::styleString(const QString &text) const
{
    if (text.isEmpty())
        return QStringLiteral("PEN(c:") + hexColour(penColor) + QLatin1Char(')');
    QStringList entries;
    if (!labelFont.isEmpty())
        entries << QStringLiteral("f:") + labelFont;
    if (labelSize != 0.0)
        entries << QStringLiteral("s:") + QString::number(labelSize, 'f', 2) + QLatin1Char('g');
    if (labelAngle != 0.0)
        entries << QStringLiteral("a:") + QString::number(labelAngle, 'f', 0);
    if (labelPlacement != 0)
        entries << QStringLiteral("p:") + QString::number(labelPlacement);
    entries << QStringLiteral("c:") + hexColour(labelColor);
    return QStringLiteral("LABEL(") + entries.join(QLatin1Char(',')) + QStringLiteral(",t:")
        + quotedText(text) + QStringLiteral(");");
}

sFeatureStyle sFeatureStyle::fromStyleString(const QString &style)
{
    sFeatureStyle result;
    readPen(style, result);
    readLabel(style, result);
    return result;
}

} // namespace GDALWrapper
} // namespace Tvl
