#include "plots/XYPlot.h"

#include "math/CRSDef.h"
#include "viewlayers/WMSLayer.h"

XYPlot::XYPlot(QWidget *parent)
    : ProfileEditPlot(parent)
    , m_mapLayer(new Tvl::ViewLayers::WMSLayer(this))
{
    setEqualAspect(true);
    setInteraction(QCP::iSelectPlottables, true);
    setInteraction(QCP::iRangeDrag, true);
    setInteraction(QCP::iRangeZoom, false);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(1);
    yAxis->setTickLabelRotation(90);
    m_mapLayer->setCrs(Tvl::Math::CRSDef(27561));
    addLayer(m_mapLayer);
}

XYPlot::~XYPlot() = default;
