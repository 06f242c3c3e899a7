#pragma once

#include "planning/geolocators/GridFeatureOutline.h"
#include "planning/geolocators/IGLManagement.h"

class MainWindow;

// What the shared geo-locator tools reach of Sweldra: the project's collection, grid, grid holes,
// grid feature markers and selected areas, the active planned line and the project's folders.
// The window's one access keeps the geo-locator set-up in the application's settings: read at
// construction, written back at destruction.
class SweldraGeoLocAccess : public Tvl::AppWidgets::IGLManagement
{
public:
    explicit SweldraGeoLocAccess(MainWindow &window);
    ~SweldraGeoLocAccess() override;

    SweldraGeoLocAccess(const SweldraGeoLocAccess &) = delete;
    SweldraGeoLocAccess &operator=(const SweldraGeoLocAccess &) = delete;

    Tvl::GL::GLCollectionWrapper *collectionWrapper() override;
    const Tvl::Grid::HoleList *gridHoles() const override;
    Tvl::Grid::Grid *meanGrid() const override;
    // The markers the chart shows, as outlines of their cells.
    const Tvl::GL::GridFeatureOutlines *gridFeatureMarkers() const override;
    const Tvl::Util::TvlGeometryCollection *selectedAreas() const override;
    bool hasView() const override;
    int currentAreaId() const override;
    bool computeLineOffsets(
        const Tvl::Math::Point3D &position, double &across, double &along) override;
    QString activeLineName() const override;
    Tvl::Math::CRSDef crs() const override;
    QSizeF defaultZoomSize() const override;
    QString importFolder() const override;
    QString exportFolder() const override;

    // The view size round a single geo-locator that a zoom shows.
    static QSizeF zoomSize() { return QSizeF(100.0, 100.0); }

private:
    MainWindow &m_window;
    // Filled at each call: the markers may change between two questions of one command.
    mutable Tvl::GL::GridFeatureOutlines m_featureOutlines;
};
