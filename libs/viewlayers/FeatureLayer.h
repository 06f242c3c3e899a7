#pragma once

#include "view/LayerKindRegistry.h"
#include "view/colormaps/ColorMap.h"
#include "viewlayers/FeatureLayerSettings.h"
#include "viewlayers/QCustomPlotLayer.h"

#include <QLineF>
#include <QPixmap>

#include <map>
#include <utility>
#include <memory>
#include <vector>

namespace Tvl::ViewLayers {

// The map furniture drawn over everything: easting and northing lines labelled along the
// left and bottom edges, a north arrow that turns with the view and the colour scale of the
// grid's current colouring. All of it is drawn by hand in screen coordinates.
class FeatureLayer : public QCustomPlotLayer
{
    Q_OBJECT

public:
    struct GridLine
    {
        bool isEasting = true;
        double value = 0.0;
        QLineF line;
    };

    explicit FeatureLayer(QObject *parent = nullptr);
    ~FeatureLayer() override;

    bool customFlag() const override { return true; }
    // Takes the colour scale from a grid layer's settings; other kinds are ignored.
    void applyLayerSettings(const View::LayerSettings &settings) override;
    int32_t followedLayerKind() const override { return View::LayerKindGrid; }
    int32_t paintPass() const override { return 0; }
    // Changes nothing unless the map holds a whole settings set.
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    const FeatureLayerSettings &featureSettings() const { return m_settings; }
    // The grid lines' pen from now on, in place of the black dotted one.
    void setGridLinePen(const QPen &pen) { m_ownGridLinePen = pen; }
    const QPen &gridLinePen() const { return m_ownGridLinePen; }
    const std::vector<GridLine> &gridLines() const { return m_gridLines; }
    int labelDecimals() const { return m_labelDecimals; }
    const QPixmap &scaleImage() const { return m_scaleImage; }
    const QPixmap &turnedArrow() const { return m_turnedArrow; }
    double rangeMin() const { return m_rangeMin; }
    double rangeMax() const { return m_rangeMax; }
    bool scaleGreyed() const { return m_scaleGreyed; }
    const View::ColorMap &colorMap() const { return *m_colorMap; }
    // Decimals of the scale's labels for a value range.
    static int scaleDecimals(double lo, double hi);
    // The scale's range: an unknown bound (the lowest or highest double) becomes -1 or 1.
    static std::pair<double, double> scaleBounds(double min, double max);

protected:
    void prepareViewPort(Util::ViewPortInfo &viewPort) override;
    void paintOverlay(QPainter *painter) override;

private:
    void buildScaleImage(const Util::ViewPortInfo &viewPort);
    void computeGridLines(const Util::ViewPortInfo &viewPort);
    void drawLabels(QPainter *painter, const QSize &screen);
    QPixmap labelPixmap(const QString &text, const QFont &font);

    FeatureLayerSettings m_settings;
    QPixmap m_northArrow;
    QPixmap m_turnedArrow;
    QPixmap m_scaleImage;
    std::vector<GridLine> m_gridLines;
    int m_labelDecimals = 0;
    std::map<QString, QPixmap> m_labelCache;
    double m_rangeMin = -20.0;
    double m_rangeMax = 0.0;
    bool m_scaleGreyed = true;
    std::unique_ptr<View::ColorMap> m_colorMap;
    QPen m_ownGridLinePen { Qt::black, 1, Qt::DotLine };
};

} // namespace Tvl::ViewLayers
