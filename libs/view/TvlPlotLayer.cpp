#include "view/TvlPlotLayer.h"

#include "view/TvlPlot.h"
#include "view/TvlPlotNew.h"

#include <QMouseEvent>
#include <QPainter>

namespace Tvl::View {

TvlPlotLayer::TvlPlotLayer(QObject *parent)
    : QObject(parent)
{
    // The argument-less form stands for "anything may have changed".
    connect(this, qOverload<>(&TvlPlotLayer::HasUpdate), this,
        [this]() { emit HasUpdate(Math::Rect2D()); });
}

TvlPlotLayer::~TvlPlotLayer() = default;

void TvlPlotLayer::setDataProvider(ILayerDataProviderBase *) { }

void TvlPlotLayer::setCrs(const Math::CRSDef &crs)
{
    m_crs.kind = crs.kind;
    m_crs.definition = crs.definition;
}

void TvlPlotLayer::applyLayerSettings(const LayerSettings &) { }

bool TvlPlotLayer::render(const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *)
{
    updateViewPort(viewPort);
    paint(painter);
    return true;
}

void TvlPlotLayer::mousePressEvent(QMouseEvent *) { }
void TvlPlotLayer::mouseReleaseEvent(QMouseEvent *) { }
void TvlPlotLayer::mouseDoubleClickEvent(QMouseEvent *) { }
void TvlPlotLayer::applySettings(const QVariantMap &) { }

LayerSettings TvlPlotLayer::getLayerSettings() const
{
    LayerSettings copy = m_layerSettings;
    if (copy.Visible)
        copy.setProperties(settings());
    return copy;
}

bool TvlPlotLayer::updateLayerSettings(const LayerSettings &settings)
{
    if (getLayerSettings().sameAs(settings))
        return false;
    applySettings(settings.Visible ? settings.toVariantMap() : QVariantMap());
    m_layerSettings = settings;
    emit HasNewSettings(settings);
    return true;
}

QPointF TvlPlotLayer::pixelToCoord(const QPoint &pixel) const
{
    if (const auto *plot = qobject_cast<const TvlPlotNew *>(parent()))
        return plot->pixelToCoord(QPointF(pixel));
    if (const auto *axisPlot = qobject_cast<const TvlPlot *>(parent()))
        return axisPlot->pixelToCoord(QPointF(pixel));
    return QPointF(0.0, 0.0);
}

void TvlPlotLayer::applyWorldTransform(QPainter *painter) const
{
    if (painter)
        painter->setTransform(m_viewPort.worldToScreen());
}

} // namespace Tvl::View
