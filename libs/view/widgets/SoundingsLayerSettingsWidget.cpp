/*
 * Edits the options by which soundings are picked and labelled. readFrom() unpacks the layer's
 * properties into the controls, and options() does the reverse for both writeTo() and
 * updateVisibility(). The select mode, the height mode and the view context together decide which
 * rows show and which unit the label height carries. The context is kept in m_viewContext and is
 * read again on each visibility update, so setting it does not by itself refresh the rows.
 */
#include "view/widgets/SoundingsLayerSettingsWidget.h"

#include "grid/widgets/CellAttributeComboBoxes.h"
#include "grid/widgets/ImageIcons.h"
#include "ui_SoundingsLayerSettingsWidget.h"
#include "view/LayerKindRegistry.h"

#include <QSignalBlocker>

#include <cmath>

namespace Tvl::ViewLayers {

namespace {

constexpr int kModeGridded = 10;
constexpr int kContextChartView = 2;
constexpr int kContextPlotDefinition = 1;
constexpr double kSmallestDistance = 0.1;

// Selects the entry whose item data equals code. An unknown code falls back to the first entry, so
// the order in which a box is filled decides its default.
void selectByData(QComboBox *box, int code)
{
    const int index = box->findData(code);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// The box's text as a number; 0 when it is none.
double numberIn(const QComboBox *box)
{
    bool ok = false;
    const double value = box->currentText().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

SoundingsLayerSettingsWidget::SoundingsLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SoundingsLayerSettingsWidget>())
{
    Grid::registerImageIcons();
    m_ui->setupUi(this);
    m_ui->lbSelectDistanceUnit->hide();
    m_ui->cmbColorSoundings->setStandardColors(false);
    // The codes given as item data are what options() stores, not the positions. Entries may move,
    // but a changed code would make saved layers select something else.
    m_ui->cmbSelectMode->addItem(tr("Shallowest Sounding"), 1);
    m_ui->cmbSelectMode->addItem(tr("Deepest Sounding"), 2);
    m_ui->cmbSelectMode->addItem(tr("Gridded"), kModeGridded);
    m_ui->cmbHeightMode->addItem(tr("Automatic"), 0);
    m_ui->cmbHeightMode->addItem(tr("In Millimeter"), 1);
    m_ui->cmbHeightMode->addItem(tr("In Pixels"), 2);
    Grid::fillAttributeComboBox(m_ui->cmbGridCellAttribute, true, false, false, true);
    // Connected after the boxes are filled: the first item added to an empty box becomes current
    // and emits currentIndexChanged, which would run updateVisibility() on a half-built form.
    connect(m_ui->cmbSelectMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { updateVisibility(); });
    connect(m_ui->cmbHeightMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { updateVisibility(); });
}

SoundingsLayerSettingsWidget::~SoundingsLayerSettingsWidget() = default;

void SoundingsLayerSettingsWidget::setViewContext(int context)
{
    if (context == m_viewContext)
        return;
    m_viewContext = context;
    // Other contexts change nothing here; the new value takes effect at the next
    // updateVisibility().
    if (context != kContextChartView)
        return;
    m_ui->cmbColorSoundings->addColor(0, QColor(0, 0, 0, 0), tr("<Auto Black/White>"));
    m_ui->lbSelectDistanceUnit->show();
    m_ui->lbMode->hide();
    m_ui->cmbSelectMode->hide();
    // The mode box is hidden but still read by options(), so it has to hold the gridded code for
    // the attribute row to stay visible.
    selectByData(m_ui->cmbSelectMode, kModeGridded);
    m_ui->cbIncludeInterpolated->hide();
    // Inserted in front, this entry also becomes the one selectByData() falls back to for an
    // unknown attribute code. The item selected before stays selected.
    m_ui->cmbGridCellAttribute->insertItem(0, tr("<Same as Grid Layer>"), 0);
    m_ui->lbGridCellSize->hide();
    m_ui->cmbGridCellSize->hide();
}

int SoundingsLayerSettingsWidget::layerKind() const
{
    return View::LayerKindSoundings;
}

void SoundingsLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    Grid::SoundingsGeneratorOptions options;
    options.fromVariantMap(settings.properties);
    {
        // Blocked so that updateVisibility() does not run while later controls still hold the
        // previous layer's values; the call at the end covers both mode boxes.
        const QSignalBlocker blocker(m_ui->cmbSelectMode);
        selectByData(m_ui->cmbSelectMode, options.selectMode);
    }
    selectByData(m_ui->cmbGridCellAttribute, options.gridCellAttribute);
    Grid::fillCellSizeComboBoxWithFirstItem(
        m_ui->cmbGridCellSize, QStringLiteral("<Same As Project>"), options.gridCellSize);
    Grid::fillCellSizeComboBox(m_ui->cmbSelDistance, options.selectDistance);
    {
        const QSignalBlocker blocker(m_ui->cmbHeightMode);
        selectByData(m_ui->cmbHeightMode, options.labelHeightMode);
    }
    m_ui->cbInvertSign->setChecked(options.invertSign);
    m_ui->cbIncludeInterpolated->setChecked(options.includeInterpolated);
    m_ui->spLabelHeight->setValue(options.labelHeight);
    m_ui->spNumDecimals->setValue(options.labelDecimals);
    m_ui->cmbColorSoundings->setCurrentColor(options.labelColor);
    updateVisibility();
}

void SoundingsLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    settings.setProperties(options().toVariantMap());
}

Tvl::Grid::SoundingsGeneratorOptions SoundingsLayerSettingsWidget::options() const
{
    Grid::SoundingsGeneratorOptions options;
    options.selectMode = m_ui->cmbSelectMode->currentData().toInt();
    options.gridCellAttribute = m_ui->cmbGridCellAttribute->currentData().toInt();
    options.labelHeightMode = m_ui->cmbHeightMode->currentData().toInt();
    const double distance = numberIn(m_ui->cmbSelDistance);
    // The exact comparison works because numberIn() returns a plain 0.0 for text that is no
    // number. Thus "abc" and "0" both give 0.1, while "2.5" stays 2.5.
    options.selectDistance = distance == 0.0 ? kSmallestDistance : distance;
    // Here 0 is kept: the "<Same As Project>" entry is no number and so is stored as 0.
    options.gridCellSize = numberIn(m_ui->cmbGridCellSize);
    options.includeInterpolated = m_ui->cbIncludeInterpolated->isChecked();
    options.invertSign = m_ui->cbInvertSign->isChecked();
    options.labelHeight = m_ui->spLabelHeight->value();
    options.labelDecimals = m_ui->spNumDecimals->value();
    options.labelColor = m_ui->cmbColorSoundings->currentColor();
    return options;
}

void SoundingsLayerSettingsWidget::updateVisibility()
{
    const Grid::SoundingsGeneratorOptions current = options();
    const bool gridded = current.selectMode == kModeGridded;
    m_ui->lbGridCellAttribute->setVisible(gridded);
    m_ui->cmbGridCellAttribute->setVisible(gridded);
    // The cell size needs both the gridded mode and context 1, so in a chart view (context 2) this
    // keeps the row hidden whatever the mode.
    const bool cellSize = gridded && m_viewContext == kContextPlotDefinition;
    m_ui->lbGridCellSize->setVisible(cellSize);
    m_ui->cmbGridCellSize->setVisible(cellSize);
    switch (current.labelHeightMode) {
    case 0:
        m_ui->spLabelHeight->setSuffix(QStringLiteral(" %"));
        break;
    case 1:
        m_ui->spLabelHeight->setSuffix(QStringLiteral(" mm"));
        break;
    default:
        m_ui->spLabelHeight->setSuffix(QStringLiteral(" pix"));
        break;
    }
}

} // namespace Tvl::ViewLayers
