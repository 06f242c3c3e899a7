/*
 * Carries the settings of a CAD layer between a property map and the controls of a form. readFrom
 * fills the controls and writeTo collects them again under the same keys. Browsing for a drawing
 * only replaces the text in the path field, so nothing reaches the layer before writeTo is called.
 */
#include "view/widgets/CadLayerSettingsWidget.h"

#include "geodesy/GdalData.h"
#include "geodesy/GdalDrivers.h"
#include "ui_CadLayerSettingsWidget.h"
#include "util/FilePaths.h"
#include "view/LayerKindRegistry.h"

#include <QFileDialog>

namespace Tvl::ViewLayers {

namespace {
// Both directions share these keys. If one is renamed, values stored under the old name read as
// missing and fall back to the defaults in readFrom.
const QString kFileName = QStringLiteral("FileName");
const QString kUseSingleColor = QStringLiteral("UseSingleColor");
const QString kSingleColor = QStringLiteral("SingleColor");
const QString kPenWidth = QStringLiteral("PenWidth");
const QString kShowLabels = QStringLiteral("ShowLabels");
constexpr int kDefaultPenWidth = 2;
} // namespace

CadLayerSettingsWidget::CadLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CadLayerSettingsWidget>())
{
    m_ui->setupUi(this);
    connect(m_ui->butBrowseCad, &QToolButton::clicked, this, [this] { onBrowseCadFile(); });
    // clicked is emitted for user clicks but not for setChecked, which is why readFrom has to call
    // onColorModeChanged itself.
    connect(m_ui->rbOriginalColors, &QRadioButton::clicked, this, [this] { onColorModeChanged(); });
    connect(m_ui->rbSingleColor, &QRadioButton::clicked, this, [this] { onColorModeChanged(); });
    m_ui->cmbColorCad->setStandardColors(false);
}

// Defined here because the header only forward declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CadLayerSettingsWidget::~CadLayerSettingsWidget() = default;

int CadLayerSettingsWidget::layerKind() const
{
    return View::LayerKindCad;
}

void CadLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const QVariantMap map = settings.toVariantMap();
    // A missing key reads as false and so selects the original colours.
    const bool single = map.value(kUseSingleColor).toBool();
    m_ui->edtCadFile->setText(map.value(kFileName).toString());
    m_ui->rbSingleColor->setChecked(single);
    m_ui->rbOriginalColors->setChecked(!single);
    m_ui->cmbColorCad->setCurrentColor(map.value(kSingleColor).value<QColor>());
    // Settings without these keys give a pen width of 2 and visible labels.
    m_ui->spPenWidth->setValue(map.value(kPenWidth, kDefaultPenWidth).toInt());
    m_ui->cbShowLabels->setChecked(map.value(kShowLabels, true).toBool());
    onColorModeChanged();
}

void CadLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    settings.setProperties({ { kFileName, m_ui->edtCadFile->text() },
        { kUseSingleColor, m_ui->rbSingleColor->isChecked() }, { kSingleColor, m_ui->cmbColorCad->currentColor() },
        { kPenWidth, m_ui->spPenWidth->value() }, { kShowLabels, m_ui->cbShowLabels->isChecked() } });
}

QString CadLayerSettingsWidget::askCadFile(const QString &start, const QString &filters, const QString &selectedFilter)
{
    // The dialog writes the filter the user ends up with into this local copy, and it is dropped
    // afterwards.
    QString selected = selectedFilter;
    return QFileDialog::getOpenFileName(this, tr("Open Cad File"), start, filters, &selected);
}

void CadLayerSettingsWidget::onBrowseCadFile()
{
    const QString current = m_ui->edtCadFile->text();
    GDALWrapper::initGdalData();
    const QString filters = GDALWrapper::driverFileFilter(true, true);
    const QString chosen = askCadFile(current, filters, Util::filterForFile(current, filters));
    // Cancelling gives an empty name, and the path already entered then stays.
    if (!chosen.isEmpty())
        m_ui->edtCadFile->setText(chosen);
}

void CadLayerSettingsWidget::onColorModeChanged()
{
    m_ui->cmbColorCad->setEnabled(m_ui->rbSingleColor->isChecked());
}

} // namespace Tvl::ViewLayers
