#pragma once

#include "math/StationedLine.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>

class QDataStream;

namespace Tvl::Planning {

// A line the surveyor means to sail: vertices with the chainage of the first,
// id and name (kept in the stationed line), a note and an enabled flag.
class PlannedLine
{
public:
    PlannedLine() = default;
    PlannedLine(int32_t id, const QString &name, const Math::StationedLine &geometry);

    void clear();

    int32_t id() const { return m_geometry.number(); }
    void setId(int32_t id) { m_geometry.setNumber(id); }
    QString name() const;
    void setName(const QString &name);
    const QString &note() const { return m_note; }
    void setNote(const QString &note) { m_note = note; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    int32_t flags() const { return m_flags; }

    const Math::StationedLine &geometry() const { return m_geometry; }
    // For projections, which remember the segment used last.
    Math::StationedLine &geometry() { return m_geometry; }
    // Fewer than two vertices leave the line without geometry; id and name stay.
    void setVertices(const Math::PolyLine3D &vertices, double startChainage);
    // A single vertex becomes a 1 mm line to grid north, so that it has a direction.
    void setVerticesOrPoint(const Math::PolyLine3D &vertices, double startChainage);
    bool hasGeometry() const { return !m_geometry.segments().empty(); }
    double startChainage() const { return m_geometry.startChainage(); }

    void setTransitJoined(bool joined);
    bool isTransitJoined() const { return (m_flags & 1) != 0; }

    // The vertex order reversed, keeping the start chainage; with rename "_INV"
    // is appended, or taken off a name that ends in it.
    void invert(bool rename);

    bool operator==(const PlannedLine &other) const;
    bool operator!=(const PlannedLine &other) const { return !(*this == other); }

    bool toStream(QDataStream &stream) const;
    // A refused or broken record leaves the default line.
    bool fromStream(QDataStream &stream);
    // The stream form under "SerializedData", for messages between threads.
    QVariantMap toVariantMap() const;
    // The default line for a map without a readable "SerializedData".
    static PlannedLine fromVariantMap(const QVariantMap &map);

    // x, y and z of every vertex, each vertex ended by lineEnd.
    QString geometryToText(const QString &separator, const QString &lineEnd, int decimals) const;
    // True when at least one vertex was read; a single vertex becomes a 1 mm line to grid north.
    bool setGeometryFromText(double startChainage, const QString &text, const QString &separator,
        const QString &alternative, const QString &lineSeparator);

private:
    int32_t m_flags = 0;
    bool m_enabled = true;
    QString m_note;
    Math::StationedLine m_geometry;
};

// "<No Line>" or "NoLine".
QString noLineText(bool bracketed);

// The line with the transit route joined at the end nearer the route's last vertex;
// the line's own vertices keep their chainage. The direction takes no part.
PlannedLine joinTransitLine(const PlannedLine &line, const PlannedLine &transit, bool reversed);

} // namespace Tvl::Planning
