/*
 * Serves the geo-locator window partly from the two services and partly from values handed in
 * through the setters. The services are held as plain pointers and not deleted here, so they must
 * outlive the adapter.
 */
#include "lineplanning/GeoLocAdapter.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"

GeoLocAdapter::GeoLocAdapter(GeoLocatorHandling *geoLocators, LinePlanningHandling *planning)
    : m_geoLocators(geoLocators ? geoLocators : &GeoLocatorHandling::instance())
    , m_planning(planning ? planning : &LinePlanningHandling::instance())
{ }

GeoLocAdapter::~GeoLocAdapter() = default;

void GeoLocAdapter::setFolders(const QString &importFolder, const QString &exportFolder)
{
    // Each folder is tested on its own, so one call can fill the one and leave the other.
    if (m_importFolder.isEmpty())
        m_importFolder = importFolder;
    if (m_exportFolder.isEmpty())
        m_exportFolder = exportFolder;
}

void GeoLocAdapter::setCrs(const Tvl::Math::CRSDef &crs)
{
    m_crs = crs;
}

void GeoLocAdapter::setCurrentPosition(const Tvl::Math::Point3D &point, const QString &label)
{
    m_currentPoint = point;
    // The separator is part of the stored text: the label "A" is given out as " - A".
    m_currentText = QStringLiteral(" - ") + label;
}

Tvl::GL::GLCollectionWrapper *GeoLocAdapter::collectionWrapper()
{
    return m_geoLocators->collectionWrapper();
}

bool GeoLocAdapter::computeLineOffsets(
    const Tvl::Math::Point3D &position, double &across, double &along)
{
    const LinePlanningHandling::LineOffset offset = m_planning->lineOffsetOf(position, true);
    // Both values are written even when the offset is not valid, so callers must test the result
    // first.
    across = offset.offset;
    along = offset.chainage;
    return offset.valid;
}

QString GeoLocAdapter::activeLineName() const
{
    return m_planning->activeLineName(1);
}

bool GeoLocAdapter::currentPosition(Tvl::Math::Point3D &position, QString &description) const
{
    position = m_currentPoint;
    description = m_currentText;
    return true;
}
