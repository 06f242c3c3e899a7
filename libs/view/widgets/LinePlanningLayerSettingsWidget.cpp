/*
 * Moves the planned-line drawing options between a layer's settings and a form. readFrom() decodes
 * the settings into a Colors record and spreads it over the controls; writeTo() gathers the
 * controls into a new record and stores that as the layer's properties. The two must mirror each
 * other field by field, or a value changes on a round trip. updateEnabledStates() greys out the
 * numbers whose check box is off, without altering them.
 */
#include "view/widgets/LinePlanningLayerSettingsWidget.h"

#include "ui_LinePlanningLayerSettingsWidget.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/LinePlanningLayer.h"

namespace Tvl::ViewLayers {

LinePlanningLayerSettingsWidget::LinePlanningLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::LinePlanningLayerSettingsWidget>())
{
    m_ui->setupUi(this);
    // setChecked() does not emit clicked, so code that ticks these boxes must call
    // updateEnabledStates() itself, as readFrom() does. cbShowOtherLines is not in the list
    // because no control's enabled state depends on it.
    for (QCheckBox *box : { m_ui->cbMaxOfftrack, m_ui->cbRunInOut, m_ui->cbShowNameActive, m_ui->cbShowNameOther })
        connect(box, &QCheckBox::clicked, this, [this] { updateEnabledStates(); });
    updateEnabledStates();
    m_ui->cmbActiveLineColor->setStandardColors(false);
    m_ui->cmbOtherLinesColor->setStandardColors(false);
}

LinePlanningLayerSettingsWidget::~LinePlanningLayerSettingsWidget() = default;

int LinePlanningLayerSettingsWidget::layerKind() const
{
    return View::LayerKindLinePlanning;
}

void LinePlanningLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    LinePlanningLayer::Colors colors;
    // When fromSettings() returns false the controls keep what they showed before, and only the
    // enabled states are refreshed.
    if (colors.fromSettings(settings.toVariantMap())) {
        m_ui->cbMaxOfftrack->setChecked(colors.showOffTrackBox);
        m_ui->spMaxOfftrack->setValue(colors.maxOffTrack);
        m_ui->cbRunInOut->setChecked(colors.showRunInOut);
        m_ui->spRIOLength->setValue(colors.runInOutLength);
        m_ui->cmbActiveLineColor->setCurrentColor(colors.mainLineColor);
        // A stored width of 0 shows as 1, and 2 shows as 3. writeTo() takes the 1 off again, so
        // both sides must change together.
        m_ui->spActiveLineWidth->setValue(colors.mainLineWidth + 1);
        m_ui->spActiveFontHeight->setValue(colors.mainLineLabelFontHeight);
        m_ui->cmbOtherLinesColor->setCurrentColor(colors.otherLinesColor);
        m_ui->spOtherLineWidth->setValue(colors.otherLinesWidth + 1);
        m_ui->spOtherFontHeight->setValue(colors.otherLinesLabelFontHeight);
        m_ui->cbShowOtherLines->setChecked(colors.showOtherLines);
        m_ui->cbShowNameActive->setChecked(colors.showMainLineLabel);
        m_ui->cbShowNameOther->setChecked(colors.showOtherLabels);
    }
    updateEnabledStates();
}

void LinePlanningLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    // Starts from a new record, not from the layer's present values: a Colors field that is not
    // assigned below goes out with its default.
    LinePlanningLayer::Colors colors;
    colors.showOffTrackBox = m_ui->cbMaxOfftrack->isChecked();
    colors.maxOffTrack = m_ui->spMaxOfftrack->value();
    colors.showRunInOut = m_ui->cbRunInOut->isChecked();
    colors.runInOutLength = m_ui->spRIOLength->value();
    colors.mainLineColor = m_ui->cmbActiveLineColor->currentColor();
    colors.mainLineWidth = m_ui->spActiveLineWidth->value() - 1;
    colors.mainLineLabelFontHeight = m_ui->spActiveFontHeight->value();
    colors.otherLinesColor = m_ui->cmbOtherLinesColor->currentColor();
    colors.otherLinesWidth = m_ui->spOtherLineWidth->value() - 1;
    colors.otherLinesLabelFontHeight = m_ui->spOtherFontHeight->value();
    colors.showOtherLines = m_ui->cbShowOtherLines->isChecked();
    colors.showMainLineLabel = m_ui->cbShowNameActive->isChecked();
    colors.showOtherLabels = m_ui->cbShowNameOther->isChecked();
    settings.setProperties(colors.toSettings());
}

void LinePlanningLayerSettingsWidget::updateEnabledStates()
{
    // A disabled spin box keeps its value and writeTo() still stores it, so a length or font
    // height is not lost while its box is off.
    const bool box = m_ui->cbMaxOfftrack->isChecked();
    m_ui->spMaxOfftrack->setEnabled(box);
    m_ui->lbMaxOfftrack->setEnabled(box);
    const bool runInOut = m_ui->cbRunInOut->isChecked();
    m_ui->spRIOLength->setEnabled(runInOut);
    m_ui->lbRLLength->setEnabled(runInOut);
    const bool activeName = m_ui->cbShowNameActive->isChecked();
    m_ui->lbActiveLabelHeight->setEnabled(activeName);
    m_ui->spActiveFontHeight->setEnabled(activeName);
    const bool otherNames = m_ui->cbShowNameOther->isChecked();
    m_ui->lbOtherFontHeight->setEnabled(otherNames);
    m_ui->spOtherFontHeight->setEnabled(otherNames);
}

} // namespace Tvl::ViewLayers
