#pragma once

#include "appwidgets/ChartViewBase.h"
#include "math/CRSDef.h"

#include <QPointer>

#include <memory>

class TargetLayer;

namespace Tvl::ViewLayers {
class GridViewLayer;
class LinePlanningLayer;
} // namespace Tvl::ViewLayers

// The plot of Orvix's chart display: the online grid, AIS targets, planned lines,
// geo-locators and map furniture over the background layers.
class ChartView : public Tvl::AppWidgets::ChartViewBase
{
    Q_OBJECT

public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    // Adds the target and planned-line layers, registers their kinds, then the base set-up.
    void initView(QSettings *settings) override;
    Tvl::Math::CRSDef layerCrs() const override { return m_crs; }
    std::shared_ptr<Tvl::View::TvlPlotLayer> gridLayer() const override;
    Tvl::GL::GLCollectionWrapper *geoLocatorCollection() const override;

    void setCoordinateSystem(const Tvl::Math::CRSDef &crs);
    // The world width over the screen width, both in metres.
    double scaleDenominator() const { return scaleX(); }
    // Screen dots per metre of the view.
    double dotsPerMetre() const { return viewPort().pixelsPerMeter(); }

    Tvl::ViewLayers::GridViewLayer *onlineGridLayer() const { return m_gridLayer.get(); }
    Tvl::ViewLayers::LinePlanningLayer *planningLayer() const;
    TargetLayer *targetLayer() const;

private:
    std::shared_ptr<Tvl::ViewLayers::GridViewLayer> m_gridLayer;
    QPointer<Tvl::View::TvlPlotLayer> m_planningLayer;
    QPointer<Tvl::View::TvlPlotLayer> m_targetLayer;
    Tvl::Math::CRSDef m_crs;
};
