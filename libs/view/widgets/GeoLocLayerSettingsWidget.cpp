/*
 * Carries the four settings of the geo-locator layer between its property map and the form.
 * readFrom fills the boxes from the map and writeTo builds a map from what the boxes hold, so the
 * form itself is the sole store between the two calls.
 */
#include "view/widgets/GeoLocLayerSettingsWidget.h"

#include "ui_GeoLocLayerSettingsWidget.h"
#include "view/LayerKindRegistry.h"

namespace Tvl::ViewLayers {

namespace {
// Both directions use these keys, so a changed spelling leaves values stored under the old key
// unread.
const QString kMaxShowCount = QStringLiteral("MaxShowCount");
const QString kShowLabels = QStringLiteral("ShowLabels");
const QString kTextHeight = QStringLiteral("TextHeight");
const QString kIconHeight = QStringLiteral("IconHeight");
} // namespace

GeoLocLayerSettingsWidget::GeoLocLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::GeoLocLayerSettingsWidget>())
{
    m_ui->setupUi(this);
}

GeoLocLayerSettingsWidget::~GeoLocLayerSettingsWidget() = default;

int GeoLocLayerSettingsWidget::layerKind() const
{
    return View::LayerKindGeoLocators;
}

void GeoLocLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const QVariantMap map = settings.toVariantMap();
    // A missing key gives an invalid QVariant, which reads as 0 for the count and as false for the
    // labels.
    m_ui->spMaxShowCount->setValue(map.value(kMaxShowCount).toInt());
    m_ui->cbDrawLabels->setChecked(map.value(kShowLabels).toBool());
    // A zero height is no height: the box keeps what it shows.
    const double textHeight = map.value(kTextHeight).toDouble();
    if (textHeight != 0.0)
        m_ui->spTextHeight->setValue(textHeight);
    const double iconHeight = map.value(kIconHeight).toDouble();
    if (iconHeight != 0.0)
        m_ui->spIconHeight->setValue(iconHeight);
}

void GeoLocLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    settings.setProperties({ { kMaxShowCount, m_ui->spMaxShowCount->value() },
        { kShowLabels, m_ui->cbDrawLabels->isChecked() }, { kTextHeight, m_ui->spTextHeight->value() },
        { kIconHeight, m_ui->spIconHeight->value() } });
}

} // namespace Tvl::ViewLayers
