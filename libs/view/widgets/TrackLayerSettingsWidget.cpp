/*
 * Copies the track drawing options between a layer's settings and a form. Both directions go
 * through a TrackLayerSettings record, which does the conversion to and from the property map, so
 * a new option needs a line in readFrom() and one in writeTo().
 */
#include "view/widgets/TrackLayerSettingsWidget.h"

#include "ui_TrackLayerSettingsWidget.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/TrackLayerSettings.h"

namespace Tvl::ViewLayers {

TrackLayerSettingsWidget::TrackLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TrackLayerSettingsWidget>())
{
    m_ui->setupUi(this);
    m_ui->cmbTrackColor->setStandardColors(false);
}

TrackLayerSettingsWidget::~TrackLayerSettingsWidget() = default;

int TrackLayerSettingsWidget::layerKind() const
{
    return View::LayerKindTracks;
}

void TrackLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    TrackLayerSettings record;
    record.fromVariantMap(settings.toVariantMap());
    m_ui->cbDrawArrows->setChecked(record.drawDirectionArrows);
    m_ui->cbDrawDisabledLines->setChecked(record.drawDisabledTracks);
    m_ui->cmbTrackColor->setCurrentColor(record.trackColor);
    // A stored pen width of 0 shows as 1; writeTo() subtracts the 1 again.
    m_ui->spPenWidth->setValue(record.trackPenWidth + 1);
    m_ui->spSelPenWidth->setValue(record.selectedTrackPenWidth + 1);
}

void TrackLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    TrackLayerSettings record;
    record.drawDirectionArrows = m_ui->cbDrawArrows->isChecked();
    record.drawDisabledTracks = m_ui->cbDrawDisabledLines->isChecked();
    record.trackColor = m_ui->cmbTrackColor->currentColor();
    // The form has one colour box for both, so saving gives selected tracks the same colour as the
    // others.
    record.selectedTrackColor = record.trackColor;
    record.trackPenWidth = m_ui->spPenWidth->value() - 1;
    record.selectedTrackPenWidth = m_ui->spSelPenWidth->value() - 1;
    settings.setProperties(record.toVariantMap());
}

} // namespace Tvl::ViewLayers
