#pragma once

#include "view/colormaps/ColorMapBuffer.h"
#include "view/colormaps/ColorStopList.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace Tvl::View {

// Turns a scalar into a colour through its stops; a value type copied freely.
class ColorMap
{
public:
    // The built-in "Default".
    ColorMap();
    // Reads the colour-map XML file; a failed read leaves what readXml left.
    explicit ColorMap(const QString &path);
    ColorMap(const ColorMap &) = default;
    ColorMap &operator=(const ColorMap &) = default;
    virtual ~ColorMap() = default;

    bool operator==(const ColorMap &other) const;
    bool operator!=(const ColorMap &other) const { return !(*this == other); }

    // No stops, no name, underflow blue, overflow red, not inverted.
    void reset();
    bool hasStops() const { return !stops.empty(); }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QColor &underflowColor() const { return m_underflow; }
    void setUnderflowColor(const QColor &color) { m_underflow = color; }
    const QColor &overflowColor() const { return m_overflow; }
    void setOverflowColor(const QColor &color) { m_overflow = color; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    // addStop with the blend flag set.
    void setColorStopAt(double value, const QColor &color);
    // Replaces the whole map; an unknown index leaves it reset.
    void setBuiltIn(int index);

    bool writeXml(const QString &path) const;
    bool readXml(const QString &path);
    // Reads a PDS ".col" file; the name stays empty.
    bool importColFile(const QString &path);

    QVariantMap toVariantMap() const;
    // False, leaving the map reset, when "ColorMap-Description" is missing or empty.
    bool fromVariantMap(const QVariantMap &map);

    // One "setColorStopAt(...)" line per stop, joined by CR LF.
    QString codeText() const;
    void copyCodeToClipboard() const;

    // Stop values rescaled to 0 .. 1, equal values made distinct by units in the last place.
    void normalize();
    ColorMap normalizedCopy() const;
    // The stops in reverse order, values travelling with them.
    void reverseStops();

    // Positions 0 .. 1 of the normalised map with their colours.
    QMap<double, QColor> gradientStops() const;

    // A table of resolution entries (1000 for -1; an empty table below -1).
    std::shared_ptr<ColorMapBuffer> createBuffer(int resolution = -1) const;
    // The same for a copy with these out-of-range colours and inverted flag.
    std::shared_ptr<ColorMapBuffer> createBuffer(
        const QColor &underflow, const QColor &overflow, bool inverted, int resolution) const;
    QImage gradientImage(int width, int height) const;

    ColorStopList stops;

private:
    QString m_name;
    QColor m_underflow = Qt::blue;
    QColor m_overflow = Qt::red;
    bool m_inverted = false;
};

} // namespace Tvl::View

Q_DECLARE_METATYPE(Tvl::View::ColorMap)
