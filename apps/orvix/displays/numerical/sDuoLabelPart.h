#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>

namespace Display {

// One half of a duo label: its text, whether it shows, and its own colours and font
// where they replace the label's defaults.
struct sDuoLabelPart
{
    QString text;
    bool visible = true;
    bool customForeground = false;
    bool customBackground = false;
    bool customFont = false;
    QColor foreground;
    QColor background;
    QFont font;

    // Under prefix + "-Visible", "-Text" and so on.
    void writeTo(QVariantMap &map, const QString &prefix) const;
    // A missing key reads as false, an empty text, an invalid colour or defaultFont.
    void readFrom(const QVariantMap &map, const QString &prefix, const QFont &defaultFont);

    bool operator==(const sDuoLabelPart &other) const;
    bool operator!=(const sDuoLabelPart &other) const { return !(*this == other); }
};

} // namespace Display
