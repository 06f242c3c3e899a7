#include "planning/geolocators/GeoLocator.h"

#include "planning/TextFields.h"

#include <QLocale>

#include <cmath>

namespace Tvl::GL {

namespace {

bool sameNumber(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

} // namespace

QString sourceKindName(int32_t kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Created in View");
    case 2:
        return QStringLiteral("Created Manually");
    case 3:
        return QStringLiteral("Imported  From File");
    case 4:
        return QStringLiteral("Grid Holes");
    case 5:
        return QStringLiteral("Grid Feature Markers");
    case 6:
        return QStringLiteral("Boulder Detection");
    case 7:
        return QStringLiteral("Shallowest Point");
    default:
        return QString();
    }
}

GeoLocator::GeoLocator()
    : m_time(QDateTime::currentDateTimeUtc())
{ }

GeoLocator::GeoLocator(const QString &description, int32_t sourceKind, const Math::Point3D &point)
    : GeoLocator()
{
    m_description = description;
    m_sourceKind = sourceKind;
    setShape(point);
}

void GeoLocator::setTimeNow()
{
    m_time = QDateTime::currentDateTimeUtc();
}

void GeoLocator::setShape(const Math::Point3D &point)
{
    m_shape.clear();
    m_shape.addPoint(point);
}

QVariant GeoLocator::metaValue(int index) const
{
    if (index < 0 || index >= metaCount)
        return QVariant(QString());
    return m_metaValues[size_t(index)];
}

void GeoLocator::setMetaValue(int index, const QVariant &value)
{
    if (index >= 0 && index < metaCount)
        m_metaValues[size_t(index)] = value;
}

Math::Point3D GeoLocator::position() const
{
    return m_shape.centroid();
}

Math::Point3D GeoLocator::firstVertex() const
{
    return m_shape.isEmpty() ? Math::Point3D() : m_shape.at(0);
}

Math::OrientedBox2D GeoLocator::orientedBox() const
{
    return Math::OrientedBox2D(m_shape, true);
}

double GeoLocator::timeSeconds() const
{
    return double(m_time.toMSecsSinceEpoch()) / 1000.0;
}

QString GeoLocator::dateTimeText(bool utc) const
{
    const QDateTime shown = utc ? m_time.toUTC() : m_time.toLocalTime();
    return QLocale().toString(shown.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + shown.toString(QStringLiteral("hh:mm:ss"));
}

QString GeoLocator::geometryText(
    const QString &fieldSeparator, const QString &lineSeparator, int decimals) const
{
    return Planning::verticesToText(m_shape, fieldSeparator, lineSeparator, decimals);
}

bool GeoLocator::setGeometryFromText(const QString &text, const QString &fieldSeparator,
    const QString &alternative, const QString &lineSeparator)
{
    const Math::PolyLine3D vertices
        = Planning::verticesFromText(text, fieldSeparator, alternative, lineSeparator);
    if (vertices.isEmpty())
        return false;
    m_shape = vertices;
    return true;
}

bool GeoLocator::sameData(const GeoLocator &o) const
{
    return m_id == o.m_id && m_type == o.m_type && m_description == o.m_description
        && m_colour == o.m_colour && m_sourceKind == o.m_sourceKind && m_imageFile == o.m_imageFile
        && m_time == o.m_time && sameNumber(m_meanDeltaX, o.m_meanDeltaX)
        && sameNumber(m_meanMp, o.m_meanMp) && m_shape.fuzzyEquals(o.m_shape, 0.0)
        && m_metaValues == o.m_metaValues;
}

eGLChange GeoLocator::compare(const GeoLocator &other) const
{
    const bool data = sameData(other);
    const bool visible = m_visible == other.m_visible;
    const bool selected = m_selected == other.m_selected;
    if (data && visible && selected)
        return GLNoChange;
    if (data && visible)
        return GLSelectionChanged;
    if (data && selected)
        return GLVisibilityChanged;
    return GLDataChanged;
}

} // namespace Tvl::GL
