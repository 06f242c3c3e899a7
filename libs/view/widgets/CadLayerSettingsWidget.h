#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class CadLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of a CAD drawing layer: the drawing file, its own colours or one colour, the pen
// width and whether its labels show.
class CadLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit CadLayerSettingsWidget(QWidget *parent = nullptr);
    ~CadLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

protected:
    // The drawing the user picks, empty when cancelled.
    virtual QString askCadFile(const QString &start, const QString &filters, const QString &selectedFilter);

private:
    void onBrowseCadFile();
    void onColorModeChanged();

    std::unique_ptr<Ui::CadLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
