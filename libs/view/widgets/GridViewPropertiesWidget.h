#pragma once

#include "view/colormaps/ColorMapCollection.h"
#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class GridViewPropertiesWidget;
}

namespace Tvl::ViewLayers {

// The page of the grid view layer: cell size, the coloured attribute, the limits of every
// attribute group, colour maps, shading and what is drawn besides the cells.
class GridViewPropertiesWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    // What the grid offers, as option bits of setup.
    enum Option : unsigned {
        DifferenceAttributes = 0x01,
        CorrectedConfidence = 0x02,
        SurveyAccuracy = 0x04,
        PartitionBounds = 0x08,
        ValidationRectangles = 0x20,
        Intensity = 0x40,
        CellSizeRow = 0x80,
        AttributeRow = 0x100,
        AllOptions = 0xFFF,
    };

    explicit GridViewPropertiesWidget(QWidget *parent = nullptr);
    ~GridViewPropertiesWidget() override;

    // A null collection keeps the one the page has.
    void setup(const Tvl::View::ColorMapCollection *collection, unsigned options);

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    void updateLimitLabels();
    void showColorPage();
    QLabel *limitLabelOf(int attribute) const;

    std::unique_ptr<Ui::GridViewPropertiesWidget> m_ui;
    Tvl::View::ColorMapCollection m_collection;
    int m_layerId = -1;
    int m_refLayerId = -1;
};

} // namespace Tvl::ViewLayers
