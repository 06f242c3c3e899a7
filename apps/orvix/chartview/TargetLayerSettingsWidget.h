#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// The AIS target layer's page: when silent targets are marked and hidden,
// whether speed overrules an anchored or moored status, and how transparent
// the symbols are. The controls are the state.
class TargetLayerSettingsWidget : public QWidget, public Tvl::ViewLayers::ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit TargetLayerSettingsWidget(QWidget *parent = nullptr);

    int layerKind() const override { return 11; }
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    void updateEnabled();

    QSpinBox *m_markLost;
    QSpinBox *m_hideLost;
    QCheckBox *m_overruleStatus;
    QLabel *m_sogLabel;
    QDoubleSpinBox *m_sog;
    QComboBox *m_opacity;
};
