#pragma once

#include <QColor>
#include <QString>

class QSettings;

namespace Tvl::Sweldra {

// The five view colours and the colour scale's name.
struct GlobalColorProperties
{
    GlobalColorProperties();

    void setDefaults();
    // Defaults first, then each key present.
    void load(const QSettings &settings);
    void save(QSettings &settings) const;

    // Black on mid grey, where the inverse would vanish; the inverse otherwise.
    QColor backgroundContrastColor() const;

    bool operator==(const GlobalColorProperties &other) const;
    bool operator!=(const GlobalColorProperties &other) const;

    QColor InspectionAreaColor;
    QColor SelectedAreaColor;
    QColor BackgroundColor;
    QColor HoleColor;
    QColor RejectionColor;
    QString ColorScale;
};

} // namespace Tvl::Sweldra
