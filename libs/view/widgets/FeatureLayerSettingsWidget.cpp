/*
 * Maps the chart decorations of a layer, such as the north arrow, grid lines and colour scale, to
 * form controls and back by way of a FeatureLayerSettings record. The constructor fills the height
 * list with size factors as item data, and both readFrom and writeTo depend on that data.
 * updateEnabledStates runs after a click on either governing check box and at the end of readFrom.
 */
#include "view/widgets/FeatureLayerSettingsWidget.h"

#include "ui_FeatureLayerSettingsWidget.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/FeatureLayerSettings.h"

namespace Tvl::ViewLayers {

namespace {
// The item a size factor matching none of the heights selects.
constexpr int kFallbackHeightIndex = 1;
} // namespace

FeatureLayerSettingsWidget::FeatureLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FeatureLayerSettingsWidget>())
{
    m_ui->setupUi(this);
    connect(m_ui->cbColorScale, &QCheckBox::clicked, this, [this] { updateEnabledStates(); });
    connect(m_ui->cbFixedInterval, &QCheckBox::clicked, this, [this] { updateEnabledStates(); });
    QComboBox *heights = m_ui->cmbColorScaleHeight;
    // The attached number is what gets stored, so changing one makes layers saved with the old
    // factor fall back to another height.
    heights->addItem(tr("Full Height"), 0.95);
    heights->addItem(tr("4/5 Height"), 0.8);
    heights->addItem(tr("2/3 Height"), 0.666);
    heights->addItem(tr("1/2 Height"), 0.5);
    heights->addItem(tr("1/3 Height"), 0.333);
}

FeatureLayerSettingsWidget::~FeatureLayerSettingsWidget() = default;

int FeatureLayerSettingsWidget::layerKind() const
{
    return View::LayerKindChartFeatures;
}

void FeatureLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const FeatureLayerSettings record(settings.properties);
    m_ui->cbNorthArrow->setChecked(record.northArrowVisible);
    m_ui->cbGridLines->setChecked(record.gridLinesVisible);
    m_ui->cbColorScale->setChecked(record.colorScaleVisible);
    // Checks the wanted button instead of clearing the other, since an exclusive radio button
    // cannot be unchecked on its own.
    if (record.colorScaleRight)
        m_ui->rbRight->setChecked(true);
    else
        m_ui->rbLeft->setChecked(true);
    m_ui->spFixedInterval->setValue(record.colorScaleFixedInterval);
    m_ui->cbFixedInterval->setChecked(record.colorScaleFixedIntervalUsed);

    QComboBox *heights = m_ui->cmbColorScaleHeight;
    int index = kFallbackHeightIndex;
    for (int i = 0; i < heights->count(); ++i) {
        // Exact comparison is enough for factors that writeTo took from this list. A stored 0.666
        // finds the third item, but 0.67 matches none, shows as 4/5 and is written back as 0.8.
        if (heights->itemData(i).toDouble() == record.colorScaleSizeFactor) {
            index = i;
            break;
        }
    }
    heights->setCurrentIndex(index);
    updateEnabledStates();
}

void FeatureLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    // Built from scratch and not from the previous settings, so each new field of the record needs
    // a line here.
    FeatureLayerSettings record;
    record.northArrowVisible = m_ui->cbNorthArrow->isChecked();
    record.gridLinesVisible = m_ui->cbGridLines->isChecked();
    record.colorScaleVisible = m_ui->cbColorScale->isChecked();
    record.colorScaleRight = m_ui->rbRight->isChecked();
    record.colorScaleFixedInterval = m_ui->spFixedInterval->value();
    record.colorScaleFixedIntervalUsed = m_ui->cbFixedInterval->isChecked();
    record.colorScaleSizeFactor = m_ui->cmbColorScaleHeight->currentData().toDouble();
    settings.setProperties(record.toVariantMap());
}

void FeatureLayerSettingsWidget::updateEnabledStates()
{
    const bool scale = m_ui->cbColorScale->isChecked();
    m_ui->rbLeft->setEnabled(scale);
    m_ui->rbRight->setEnabled(scale);
    // The interval depends on its own check box alone and stays editable while the colour scale is
    // off.
    m_ui->spFixedInterval->setEnabled(m_ui->cbFixedInterval->isChecked());
}

} // namespace Tvl::ViewLayers
