#include "chartview/ZoomToolBarSetup.h"

#include <QStringList>

namespace {

const QString tag = QStringLiteral("ZoomToolBarSettings");

} // namespace

bool ZoomToolBarSetup::operator==(const ZoomToolBarSetup &other) const
{
    return scales == other.scales && visible == other.visible;
}

QString ZoomToolBarSetup::toString() const
{
    QStringList fields {tag};
    for (const bool flag : visible)
        fields << QString::number(flag ? 1 : 0);
    for (const double scale : scales)
        fields << QString::number(scale, 'f', 2);
    return fields.join(QLatin1Char('\t'));
}

bool ZoomToolBarSetup::fromString(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    if (fields.size() != 1 + 2 * actionCount || fields.at(0) != tag)
        return false;
    for (int i = 0; i < actionCount; ++i) {
        visible[size_t(i)] = fields.at(1 + i).toInt() != 0;
        const double scale = fields.at(1 + actionCount + i).toDouble();
        if (scale > 0.0)
            scales[size_t(i)] = scale;
    }
    return true;
}

QChar ZoomToolBarSetup::actionLetter(int index)
{
    return index == actionCount - 1 ? QLatin1Char('Z') : QChar(QLatin1Char('A').unicode() + index);
}
