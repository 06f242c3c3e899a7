#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class LinePlanningLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of the planned-line layer: the active line with its off-track box, run-in/out and
// name, and the other lines. Widths show one more than they are stored.
class LinePlanningLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit LinePlanningLayerSettingsWidget(QWidget *parent = nullptr);
    ~LinePlanningLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    void updateEnabledStates();

    std::unique_ptr<Ui::LinePlanningLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
