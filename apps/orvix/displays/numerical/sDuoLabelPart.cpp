/*
 * Stores one half of a label as separate keys in a flat settings map and reads it back. Colours
 * and fonts are accepted in their own type or as text, so a map that has passed through a text
 * form still loads. Reading reports no error; unusable entries fall back to a default.
 */
#include "displays/numerical/sDuoLabelPart.h"

namespace Display {

namespace {

QColor colorOf(const QVariant &v)
{
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    // Text such as "#ff0000" gives red; text that names no colour leads to the invalid colour
    // below.
    if (v.canConvert<QString>()) {
        const QColor c(v.toString());
        if (c.isValid())
            return c;
    }
    return QColor();
}

QFont fontOf(const QVariant &v, const QFont &fallback)
{
    if (v.userType() == QMetaType::QFont)
        return v.value<QFont>();
    QFont f;
    // A missing key arrives as an invalid variant and takes the fallback.
    if (v.isValid() && v.canConvert<QString>() && f.fromString(v.toString()))
        return f;
    return fallback;
}

} // namespace

void sDuoLabelPart::writeTo(QVariantMap &map, const QString &prefix) const
{
    map[prefix + QLatin1String("-Visible")] = visible;
    map[prefix + QLatin1String("-CustomBackGroundColor")] = customBackground;
    map[prefix + QLatin1String("-CustomForeGroundColor")] = customForeground;
    map[prefix + QLatin1String("-CustomFont")] = customFont;
    map[prefix + QLatin1String("-BackGroundColor")] = background;
    map[prefix + QLatin1String("-ForeGroundColor")] = foreground;
    map[prefix + QLatin1String("-Font")] = font;
    map[prefix + QLatin1String("-Text")] = text;
}

void sDuoLabelPart::readFrom(const QVariantMap &map, const QString &prefix, const QFont &defaultFont)
{
    // A missing key hides the half, although a newly made part is visible.
    visible = map.value(prefix + QLatin1String("-Visible")).toBool();
    customBackground = map.value(prefix + QLatin1String("-CustomBackGroundColor")).toBool();
    customForeground = map.value(prefix + QLatin1String("-CustomForeGroundColor")).toBool();
    customFont = map.value(prefix + QLatin1String("-CustomFont")).toBool();
    background = colorOf(map.value(prefix + QLatin1String("-BackGroundColor")));
    foreground = colorOf(map.value(prefix + QLatin1String("-ForeGroundColor")));
    font = fontOf(map.value(prefix + QLatin1String("-Font")), defaultFont);
    text = map.value(prefix + QLatin1String("-Text")).toString();
}

// Stored colours and fonts count even while their custom flags are off.
bool sDuoLabelPart::operator==(const sDuoLabelPart &o) const
{
    return text == o.text && visible == o.visible && customForeground == o.customForeground
        && customBackground == o.customBackground && customFont == o.customFont
        && foreground == o.foreground && background == o.background && font == o.font;
}

} // namespace Display
