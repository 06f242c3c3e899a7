#include "shell/SweldraGeoLocAccess.h"

#include "gridtools/widgets/GridToolCommands.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "store/Index.h"

#include <QSettings>

SweldraGeoLocAccess::SweldraGeoLocAccess(MainWindow &window)
    : m_window(window)
{
    QSettings settings;
    Tvl::GL::GLSetup setup;
    setup.load(settings);
    collectionWrapper()->setSetup(setup, false);
}

SweldraGeoLocAccess::~SweldraGeoLocAccess()
{
    QSettings settings;
    collectionWrapper()->getSetup().save(settings);
}

Tvl::GL::GLCollectionWrapper *SweldraGeoLocAccess::collectionWrapper()
{
    return &m_window.project().geoLocators();
}

const Tvl::Grid::HoleList *SweldraGeoLocAccess::gridHoles() const
{
    // The list the last hole search left; empty until holes are shown.
    return m_window.project().isOpen() ? &m_window.gridTools().holes : nullptr;
}

const Tvl::GL::GridFeatureOutlines *SweldraGeoLocAccess::gridFeatureMarkers() const
{
    if (!m_window.project().isOpen())
        return nullptr;
    m_featureOutlines.clear();
    for (const std::vector<GridFeatureMarker> &group : m_window.gridFeatures()) {
        // A condition that found nothing keeps an empty group: a search without finds then
        // reads as no markers at all.
        if (group.empty())
            continue;
        std::vector<Tvl::GL::GridFeatureOutline> outlines;
        outlines.reserve(group.size());
        for (const GridFeatureMarker &marker : group)
            outlines.push_back({ marker.name, marker.cells });
        m_featureOutlines.push_back(std::move(outlines));
    }
    return &m_featureOutlines;
}

Tvl::Grid::Grid *SweldraGeoLocAccess::meanGrid() const
{
    return m_window.project().isOpen() ? &m_window.project().getGrid() : nullptr;
}

const Tvl::Util::TvlGeometryCollection *SweldraGeoLocAccess::selectedAreas() const
{
    return m_window.project().isOpen() ? &m_window.project().selectedAreas() : nullptr;
}

bool SweldraGeoLocAccess::hasView() const
{
    return true;
}

int SweldraGeoLocAccess::currentAreaId() const
{
    return m_window.project().currentSelectedAreaId();
}

bool SweldraGeoLocAccess::computeLineOffsets(
    const Tvl::Math::Point3D &position, double &across, double &along)
{
    return m_window.activeLineAt(position, along, across, nullptr);
}

QString SweldraGeoLocAccess::activeLineName() const
{
    double chainage = 0.0;
    double offset = 0.0;
    QString name;
    m_window.activeLineAt(Tvl::Math::Point3D(), chainage, offset, &name);
    return name;
}

Tvl::Math::CRSDef SweldraGeoLocAccess::crs() const
{
    return m_window.project().getIndex().getProjectCrs();
}

QSizeF SweldraGeoLocAccess::defaultZoomSize() const
{
    return zoomSize();
}

QString SweldraGeoLocAccess::importFolder() const
{
    return m_window.project().getProjectFolder();
}

QString SweldraGeoLocAccess::exportFolder() const
{
    return m_window.project().getExportFolder();
}
