#pragma once

#include "viewlayers/GeoLocLayer.h"

// The chart view's geo-locators: the project's collection, redrawn or restyled as it announces
// changes, and a click that makes one geo-locator the only selected one (or none, when it was).
class GeoLocLayerEx : public Tvl::ViewLayers::GeoLocLayer
{
    Q_OBJECT

public:
    GeoLocLayerEx(Tvl::GL::GLCollectionWrapper *collection, QObject *parent = nullptr);

    void refresh() override;
    bool geoLocatorClicked(Tvl::GL::GeoLocator geoLocator) override;
    int drawnCount() const { return m_drawnCount; }

private slots:
    void onCollectionChanged(int change);
    void onSetupChanged();

private:
    int m_drawnCount = 0;
};
