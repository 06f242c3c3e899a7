/*
 * Shows the settings of a contour layer, leaving the contouring options to an embedded widget and
 * handling only the pen itself. Both parts live side by side in one property map, which readFrom
 * takes apart and writeTo puts together again.
 */
#include "view/widgets/ContourLayerSettingsWidget.h"

#include "ui_ContourLayerSettingsWidget.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/ContouringOptions.h"

namespace Tvl::ViewLayers {

namespace {
const QString kPenColor = QStringLiteral("PenColor");
const QString kPenWidth = QStringLiteral("PenWidth");
} // namespace

ContourLayerSettingsWidget::ContourLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ContourLayerSettingsWidget>())
{
    m_ui->setupUi(this);
    m_ui->cmbPenColor->setStandardColors(false);
}

ContourLayerSettingsWidget::~ContourLayerSettingsWidget() = default;

int ContourLayerSettingsWidget::layerKind() const
{
    return View::LayerKindContours;
}

void ContourLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const QVariantMap &map = settings.properties;
    ContouringOptions options;
    readContouringOptions(options, map);
    m_ui->widgetCO->setOptions(options);
    const QColor color = map.value(kPenColor).value<QColor>();
    // There is no default here: a missing width reaches the spin box as 0.
    m_ui->spPenWidth->setValue(map.value(kPenWidth).toInt());
    m_ui->cmbPenColor->setCurrentColor(color);
}

void ContourLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    // The option map comes first and the pen keys are added to it, so a contouring option must not
    // use either of these two names.
    QVariantMap map = writeContouringOptions(m_ui->widgetCO->options());
    map.insert(kPenColor, m_ui->cmbPenColor->currentColor());
    map.insert(kPenWidth, m_ui->spPenWidth->value());
    settings.setProperties(map);
}

} // namespace Tvl::ViewLayers
