#pragma once

#include "plots/ProfileEditPlot.h"

namespace Tvl::ViewLayers {
class WMSLayer;
}

// The plan plot: easting against northing at one scale, over an optional web-map background.
class XYPlot : public Tvl::PEP::ProfileEditPlot
{
    Q_OBJECT

public:
    explicit XYPlot(QWidget *parent = nullptr);
    ~XYPlot() override;

    int pointSize() const override { return 5; }
    virtual double mapValue(double value) const { return value; }

    Tvl::ViewLayers::WMSLayer &mapLayer() { return *m_mapLayer; }

private:
    Tvl::ViewLayers::WMSLayer *m_mapLayer;
};
