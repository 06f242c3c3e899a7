/*
 * Holds one planned line and carries it through the binary stream, variant maps and text. Id,
 * name, vertices and chainage live in the stationed line, while note, enabled flag and flag bits
 * are kept beside it. The variant map wraps the same bytes as the stream, so toStream and
 * fromStream must keep the same field order. joinTransitLine builds a new line from two others and
 * changes neither.
 */
#include "planning/lines/PlannedLine.h"

#include "data/DataStreamUtil.h"
#include "math/PolyLine3D.h"
#include "planning/TextFields.h"

#include <QDataStream>
#include <QStringList>

#include <cmath>

namespace Tvl::Planning {

namespace {

constexpr qint32 streamVersion = 1;
// Three doubles of 8 bytes, used to check a vertex count against the stream before the vertices
// are read.
constexpr qint64 vertexBytes = 3 * 8;

} // namespace

// The id and name given here replace those the copied geometry brought along.
PlannedLine::PlannedLine(int32_t id, const QString &name, const Math::StationedLine &geometry)
    : m_geometry(geometry)
{
    setId(id);
    setName(name);
}

void PlannedLine::clear()
{
    *this = PlannedLine();
}

QString PlannedLine::name() const
{
    return QString::fromStdWString(m_geometry.name());
}

void PlannedLine::setName(const QString &name)
{
    m_geometry.setName(name.toStdWString());
}

void PlannedLine::setVertices(const Math::PolyLine3D &vertices, double startChainage)
{
    m_geometry.setLine(vertices, startChainage);
}

void PlannedLine::setTransitJoined(bool joined)
{
    // Only bit 0 is touched: flags 6 become 7 when joined and 6 again when not.
    m_flags = joined ? (m_flags | 1) : (m_flags & ~1);
}

void PlannedLine::invert(bool rename)
{
    m_geometry.reverse();
    if (!rename)
        return;
    const QString suffix = QStringLiteral("_INV");
    const QString current = name();
    setName(
        current.endsWith(suffix) ? current.left(current.size() - suffix.size()) : current + suffix);
}

bool PlannedLine::operator==(const PlannedLine &other) const
{
    // Id and name are not compared here by themselves; they count only as far as the geometry's
    // own comparison looks at them.
    return m_enabled == other.m_enabled && m_note == other.m_note && m_flags == other.m_flags
        && m_geometry == other.m_geometry;
}

bool PlannedLine::toStream(QDataStream &stream) const
{
    stream << streamVersion << m_enabled << qint32(m_flags) << m_note << qint32(id()) << name()
           << startChainage();
    const Math::PolyLine3D vertices = m_geometry.toPolyLine(false);
    // The count goes ahead of the vertices because the reader needs it to know how many follow.
    stream << qint32(vertices.count());
    for (const Math::Point3D &p : vertices.points())
        stream << p.x << p.y << p.z;
    return stream.status() == QDataStream::Ok;
}

QVariantMap PlannedLine::toVariantMap() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    toStream(stream);
    return { { QStringLiteral("SerializedData"), bytes } };
}

PlannedLine PlannedLine::fromVariantMap(const QVariantMap &map)
{
    // A missing key gives an empty array; reading the version then fails and the default line is
    // returned.
    const QByteArray bytes = map.value(QStringLiteral("SerializedData")).toByteArray();
    QDataStream stream(bytes);
    PlannedLine line;
    if (!line.fromStream(stream)) {
        return PlannedLine();
    }
    return line;
}

bool PlannedLine::fromStream(QDataStream &stream)
{
    // Clearing first and filling a local line means that each early return leaves the default
    // line, never a half-read one.
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != streamVersion) {
        Data::markCorrupt(stream);
        return false;
    }
    PlannedLine line;
    qint32 flags = 0;
    qint32 id = 0;
    QString name;
    double chainage = 0.0;
    qint32 count = 0;
    stream >> line.m_enabled >> flags >> line.m_note >> id >> name >> chainage >> count;
    // The count is checked before the loop, so a broken record cannot make it run for vertices the
    // stream does not hold: 1000 vertices need 24000 bytes.
    if (stream.status() != QDataStream::Ok
        || !Data::countFitsInStream(stream, count, vertexBytes)) {
        Data::markCorrupt(stream);
        return false;
    }
    Math::PolyLine3D vertices;
    for (qint32 k = 0; k < count; ++k) {
        Math::Point3D p;
        stream >> p.x >> p.y >> p.z;
        vertices.addPoint(p);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    line.m_flags = flags;
    line.setVertices(vertices, chainage);
    line.setId(id);
    line.setName(name);
    *this = line;
    return true;
}

QString PlannedLine::geometryToText(
    const QString &separator, const QString &lineEnd, int decimals) const
{
    return verticesToText(m_geometry.toPolyLine(false), separator, lineEnd, decimals);
}

bool PlannedLine::setGeometryFromText(double startChainage, const QString &text,
    const QString &separator, const QString &alternative, const QString &lineSeparator)
{
    Math::PolyLine3D vertices = verticesFromText(text, separator, alternative, lineSeparator);
    // Text without a vertex leaves the present geometry and chainage as they are.
    if (vertices.isEmpty())
        return false;
    setVerticesOrPoint(vertices, startChainage);
    return true;
}

void PlannedLine::setVerticesOrPoint(const Math::PolyLine3D &vertices, double startChainage)
{
    if (vertices.count() != 1) {
        setVertices(vertices, startChainage);
        return;
    }
    Math::PolyLine3D pointed = vertices;
    Math::Point3D north = vertices.at(0);
    north.y += 0.001;
    pointed.addPoint(north);
    setVertices(pointed, startChainage);
}

QString noLineText(bool bracketed)
{
    return bracketed ? QStringLiteral("<No Line>") : QStringLiteral("NoLine");
}

PlannedLine joinTransitLine(const PlannedLine &line, const PlannedLine &transit, bool /*reversed*/)
{
    PlannedLine joined = line;
    joined.setTransitJoined(false);
    // Without a usable transit the result is the plain line with its joined flag taken off.
    if (!transit.isEnabled() || !transit.hasGeometry())
        return joined;

    const Math::PolyLine3D own = line.geometry().toPolyLine(false);
    const Math::PolyLine3D route = transit.geometry().toPolyLine(false);
    const Math::Point3D routeEnd = transit.geometry().lastPoint();
    const double toFirst = routeEnd.distanceTo(line.geometry().firstPoint());
    const double toLast = routeEnd.distanceTo(line.geometry().lastPoint());

    Math::PolyLine3D vertices;
    double chainage = line.startChainage();
    if (toFirst < toLast) {
        vertices = route;
        vertices.append(own);
        vertices.removeDuplicatePoints(-1);
        // The route now lies ahead of the line, so the start chainage goes back by the length
        // gained, the gap between the two included. With 1000 at the start and 150 gained it
        // becomes 850, and the line's own first vertex stays at 1000.
        chainage -= vertices.length2D() - line.geometry().totalLength();
    } else {
        // Equal distances also come here. Nothing is put ahead of the line, so its start chainage
        // holds.
        vertices = own;
        vertices.append(route, true);
        vertices.removeDuplicatePoints(-1);
    }
    joined.setVertices(vertices, chainage);
    // The joined line is enabled even when the line it came from was not.
    joined.setEnabled(true);
    joined.setTransitJoined(true);
    return joined;
}

} // namespace Tvl::Planning
