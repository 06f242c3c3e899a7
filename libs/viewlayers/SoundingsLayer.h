#pragma once

#include "grid/view/SoundingsGeneratorOptions.h"
#include "viewlayers/QCustomPlotLayer.h"

#include <QTimer>

namespace Tvl::ViewLayers {

class ILayerDataProvider;

// Depth labels over the map, chart-style: a staggered lattice a fixed screen distance apart,
// each point on a grid cell with data labelled with the cell's value. Labels are made anew
// 500 ms after the view stops changing.
class SoundingsLayer : public QCustomPlotLayer
{
    Q_OBJECT

public:
    static constexpr int RegenerationDelayMs = 500;

    explicit SoundingsLayer(QObject *parent = nullptr);
    ~SoundingsLayer() override;

    // Kept only when it is an ILayerDataProvider.
    void setDataProvider(View::ILayerDataProviderBase *provider) override;
    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    // Regenerates at once; the labels reach the picture with the next view port.
    void refresh() override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    const Grid::SoundingsGeneratorOptions &options() const { return m_options; }
    bool isRegenerationPending() const { return m_timer.isActive(); }

protected:
    void prepareViewPort(Util::ViewPortInfo &viewPort) override { Q_UNUSED(viewPort) }
    void paintOverlay(QPainter *painter) override { Q_UNUSED(painter) }

private:
    void regenerate();
    void timerExpired();
    QFont labelFont() const;

    Grid::SoundingsGeneratorOptions m_options;
    QTimer m_timer;
    ILayerDataProvider *m_provider = nullptr;
};

} // namespace Tvl::ViewLayers
