/*
 * Edits the view settings of a grid layer. setup decides which attributes and rows are offered and
 * hands over the colour maps. readFrom parses the property map into a ViewProperties and spreads
 * it over the form, while writeTo collects the form into a fresh ViewProperties, puts the limits
 * in order and adds the entries of the active colour map. That last step searches the collection
 * given to setup, so without one the entries are left out. The two ids without an input box travel
 * from readFrom to writeTo in members.
 */
#include "view/widgets/GridViewPropertiesWidget.h"

#include "grid/tools/GridCellAttribute.h"
#include "grid/view/ViewProperties.h"
#include "grid/widgets/CellAttributeComboBoxes.h"
#include "grid/widgets/ImageIcons.h"
#include "ui_GridViewPropertiesWidget.h"
#include "view/LayerKindRegistry.h"
#include "view/widgets/LayerWidgetResources.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace Tvl::ViewLayers {

using Tvl::Grid::AttributeColorMaps;
using Tvl::Grid::ViewProperties;

namespace {

// This text does not parse as a number, and so writeTo stores a cell size of 0 for it.
const QString kSameAsProject = QStringLiteral("<Same As Project>");

void selectByData(QComboBox *box, int code)
{
    // A code that is not in the box selects the first entry; an empty box stays without a
    // selection.
    const int index = box->findData(code);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// Cut towards zero, as a count.
int32_t countOf(double value)
{
    // 7.9 becomes 7 and -7.9 becomes -7.
    return static_cast<int32_t>(std::trunc(value));
}

} // namespace

GridViewPropertiesWidget::GridViewPropertiesWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::GridViewPropertiesWidget>())
{
    registerLayerWidgetResources();
    Grid::registerImageIcons();
    m_ui->setupUi(this);
    // Fills the attribute box and shows all the optional rows until a caller narrows them. It runs
    // before the signals are connected, so no slot is called meanwhile.
    setup(nullptr, AllOptions);

    QComboBox *shaders = m_ui->cmbShaderType;
    // The item data is the code kept in shaderType. It is one more than the row, so the row must
    // not be stored in its place.
    shaders->addItem(tr("Fast HillShade"), 1);
    shaders->addItem(tr("HillShade"), 2);
    shaders->addItem(tr("HillShade Combined"), 3);
    shaders->addItem(tr("Zevenbergen-Thorne"), 4);
    shaders->addItem(tr("Zevenbergen-Thorne Combined"), 5);

    for (Widgets::QColorComboBox *colors : { m_ui->cmbBasicOF, m_ui->cmbBasicUF }) {
        colors->clear();
        colors->setStandardColors(false);
        colors->setMoreEntryEnabled(true);
    }

    m_ui->cmbMode->clear();
    // The order of these entries has to match the pages of the stacked widget, because
    // showColorPage uses the row as the page index.
    m_ui->cmbMode->addItem(tr("One map only"), AttributeColorMaps::ModeOneMap);
    m_ui->cmbMode->addItem(tr("Multiple maps"), AttributeColorMaps::ModePerGroup);

    connect(m_ui->cmbAttribute, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { updateLimitLabels(); });
    connect(m_ui->cmbMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { showColorPage(); });
    // Filling the box happened before the connection, so the labels need this first update by
    // hand.
    updateLimitLabels();
}

GridViewPropertiesWidget::~GridViewPropertiesWidget() = default;

void GridViewPropertiesWidget::setup(const Tvl::View::ColorMapCollection *collection, unsigned options)
{
    if (collection) {
        m_ui->widgetBasicColorMap->setColorMapCollection(collection->folder(), collection);
        for (View::ColorMapWidget *scale :
            { m_ui->cgwBathy, m_ui->cgwDiff, m_ui->cgw95Conf, m_ui->cgwCount, m_ui->cgwIntens })
            scale->setColorMapCollection(*collection);
        // Kept as a member because writeTo looks up the active colour map in it.
        m_collection = *collection;
    }

    QComboBox *attributes = m_ui->cmbAttribute;
    // The selection is remembered by its code, since the options change which attributes are
    // listed and with that their rows.
    const int remembered = attributes->currentIndex() >= 0 ? attributes->currentData().toInt() : 0;
    Grid::fillAttributeComboBox(attributes, options & DifferenceAttributes, options & CorrectedConfidence,
        options & SurveyAccuracy, options & Intensity);
    if (remembered > 0) {
        // The blocker keeps the restored selection from calling updateLimitLabels here; the call
        // at the end covers it. If the attribute is no longer offered, the first one is taken.
        const QSignalBlocker blocker(attributes);
        selectByData(attributes, remembered);
    }

    // Hiding a row does not clear its boxes. writeTo still reads them, so limits loaded by
    // readFrom are kept for rows the user can't see.
    const bool difference = options & DifferenceAttributes;
    m_ui->lbDifferenceMM->setVisible(difference);
    m_ui->spMinDiff->setVisible(difference);
    m_ui->spMaxDiff->setVisible(difference);
    const bool intensity = options & Intensity;
    m_ui->lbIntensityMM->setVisible(intensity);
    m_ui->spIntensityMin->setVisible(intensity);
    m_ui->spIntensityMax->setVisible(intensity);
    m_ui->cbDrawPartitionBounds->setVisible(options & PartitionBounds);
    m_ui->cbDrawValidationRectangles->setVisible(options & ValidationRectangles);
    const bool cellSize = options & CellSizeRow;
    m_ui->lbCellSize->setVisible(cellSize);
    m_ui->cmbCellSize->setVisible(cellSize);
    m_ui->cmbCellSize->setEnabled(cellSize);
    const bool attributeRow = options & AttributeRow;
    m_ui->lbAttribute->setVisible(attributeRow);
    m_ui->cmbAttribute->setVisible(attributeRow);
    // Without the attribute row there is no choice of attribute to refer to, so the limits get
    // neutral names.
    m_ui->lbBathyMM->setText(attributeRow ? tr("Bathymetry:") : tr("Value:"));
    m_ui->lbBathySpanMM->setText(attributeRow ? tr("Bathy Span:") : tr("Span:"));
    updateLimitLabels();
}

int GridViewPropertiesWidget::layerKind() const
{
    return View::LayerKindGrid;
}

void GridViewPropertiesWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    ViewProperties properties;
    properties.fromVariantMap(settings.toVariantMap());
    // The form shows neither id. They are held for writeTo, which replaces the whole property map
    // and would otherwise lose them.
    m_layerId = properties.layerId;
    m_refLayerId = properties.refLayerId;

    selectByData(m_ui->cmbAttribute, properties.activeAttribute);
    m_ui->spMinHeight->setValue(properties.heightMin);
    m_ui->spMaxHeight->setValue(properties.heightMax);
    m_ui->spMinSpan->setValue(properties.heightSpanMin);
    m_ui->spMaxSpan->setValue(properties.heightSpanMax);
    m_ui->spMinDiff->setValue(properties.differenceMin);
    m_ui->spMaxDiff->setValue(properties.differenceMax);
    m_ui->spMinSD->setValue(properties.confLevelMin);
    m_ui->spMaxSD->setValue(properties.confLevelMax);
    m_ui->spCountMin->setValue(properties.countMin);
    m_ui->spCountMax->setValue(properties.countMax);
    m_ui->spIntensityMin->setValue(properties.intensityMin);
    m_ui->spIntensityMax->setValue(properties.intensityMax);
    m_ui->cbDrawOverflow->setChecked(properties.drawOverflow);
    m_ui->cbDrawUnderflow->setChecked(properties.drawUnderflow);
    m_ui->cbDrawPartitionBounds->setChecked(properties.drawPartBounds);
    m_ui->cbDrawValidationRectangles->setChecked(properties.drawValidationRectangles);
    m_ui->gbShading->setChecked(properties.shading);
    m_ui->spSunAzimuth->setValue(properties.shadeAzimuth);
    m_ui->spSunElevation->setValue(properties.shadeElevation);
    m_ui->spShadeExaggeration->setValue(properties.shadeExaggeration);
    selectByData(m_ui->cmbShaderType, properties.shaderType);

    const AttributeColorMaps &maps = properties.colorMaps;
    selectByData(m_ui->cmbMode, maps.mode());
    // Called directly because currentIndexChanged stays silent when the mode is the one already
    // selected.
    showColorPage();

    // Entry 0 fills the controls of the single map and, in the loop below, also the first scale.
    // writeTo decides by the mode which of the two is stored.
    const Grid::AttributeColorMap &basic = maps.entryAt(0);
    m_ui->widgetBasicColorMap->setCurrentName(basic.mapName);
    m_ui->cmbBasicOF->setCurrentColor(basic.overflowColor);
    m_ui->cmbBasicUF->setCurrentColor(basic.underflowColor);
    m_ui->cbBasicInvert->setChecked(basic.inverted);

    // The position in this array is the entry index. writeTo has the same array, and both must
    // keep one order, or a map would be saved under another attribute group.
    View::ColorMapWidget *const scales[AttributeColorMaps::EntryCount] = { m_ui->cgwBathy, m_ui->cgwDiff,
        m_ui->cgw95Conf, m_ui->cgwCount, m_ui->cgwIntens };
    for (int i = 0; i < AttributeColorMaps::EntryCount; ++i) {
        const Grid::AttributeColorMap &entry = maps.entryAt(i);
        scales[i]->setColorMapByName(entry.mapName, entry.underflowColor, entry.overflowColor, entry.inverted);
    }

    Grid::fillCellSizeComboBoxWithFirstItem(m_ui->cmbCellSize, kSameAsProject, properties.cellSize);
    updateLimitLabels();
}

void GridViewPropertiesWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    ViewProperties properties;
    properties.activeAttribute = m_ui->cmbAttribute->count() > 0 ? m_ui->cmbAttribute->currentData().toInt() : 0;
    properties.layerId = m_layerId;
    properties.refLayerId = m_refLayerId;
    bool isNumber = false;
    const double cellSize = m_ui->cmbCellSize->currentText().toDouble(&isNumber);
    properties.cellSize = isNumber && std::isfinite(cellSize) ? cellSize : 0.0;

    // The user may enter the limits in either order: a minimum of 30 and a maximum of 10 are
    // stored as 10 and 30.
    const auto ordered = [](double a, double b, double &low, double &high) {
        low = std::min(a, b);
        high = std::max(a, b);
    };
    ordered(m_ui->spMinHeight->value(), m_ui->spMaxHeight->value(), properties.heightMin, properties.heightMax);
    ordered(m_ui->spMinSpan->value(), m_ui->spMaxSpan->value(), properties.heightSpanMin, properties.heightSpanMax);
    ordered(m_ui->spMinDiff->value(), m_ui->spMaxDiff->value(), properties.differenceMin, properties.differenceMax);
    ordered(m_ui->spIntensityMin->value(), m_ui->spIntensityMax->value(), properties.intensityMin,
        properties.intensityMax);
    properties.confLevelMin = m_ui->spMinSD->value();
    // Here the minimum stands and the maximum is raised to it, without a swap: 5 and 2 are stored
    // as 5 and 5.
    properties.confLevelMax = std::max(m_ui->spMinSD->value(), m_ui->spMaxSD->value());
    // Both values are cut to whole counts first, then ordered: 9.8 and 3.2 give 3 and 9.
    const int32_t countA = countOf(m_ui->spCountMin->value());
    const int32_t countB = countOf(m_ui->spCountMax->value());
    properties.countMin = std::min(countA, countB);
    properties.countMax = std::max(countA, countB);

    properties.drawOverflow = m_ui->cbDrawOverflow->isChecked();
    properties.drawUnderflow = m_ui->cbDrawUnderflow->isChecked();
    properties.drawPartBounds = m_ui->cbDrawPartitionBounds->isChecked();
    properties.drawValidationRectangles = m_ui->cbDrawValidationRectangles->isChecked();
    properties.shading = m_ui->gbShading->isChecked();
    properties.setShading(m_ui->spSunAzimuth->value(), m_ui->spSunElevation->value(),
        m_ui->spShadeExaggeration->value());
    properties.shaderType = m_ui->cmbShaderType->currentData().toInt();

    AttributeColorMaps &maps = properties.colorMaps;
    View::ColorMapWidget *const scales[AttributeColorMaps::EntryCount] = { m_ui->cgwBathy, m_ui->cgwDiff,
        m_ui->cgw95Conf, m_ui->cgwCount, m_ui->cgwIntens };
    for (int i = 0; i < AttributeColorMaps::EntryCount; ++i) {
        const View::ColorMap map = scales[i]->colorMap();
        maps.setEntry(i, map.name(), map.isInverted(), map.underflowColor(), map.overflowColor());
    }
    const int mode = m_ui->cmbMode->currentData().toInt();
    maps.setMode(mode);
    // In this mode the single-map controls replace what the loop has just stored in entry 0 from
    // the first scale.
    if (mode == AttributeColorMaps::ModeOneMap)
        maps.setEntry(0, m_ui->widgetBasicColorMap->currentName(), m_ui->cbBasicInvert->isChecked(),
            m_ui->cmbBasicUF->currentColor(), m_ui->cmbBasicOF->currentColor());
    // Setting an entry switches to one map per group; the chosen mode stands.
    maps.setMode(mode);

    QVariantMap map = properties.toVariantMap();
    const Grid::AttributeColorMap &active = maps.forAttribute(properties.activeAttribute);
    // With no map of that name in the collection, the entries are left out and the other
    // properties are still stored.
    if (const View::ColorMap *found = m_collection.findColorMap(active.mapName)) {
        // The colours and the inversion belong to this layer, so they are set on a copy and the
        // collection's own map stays as it was.
        View::ColorMap copy = *found;
        copy.setUnderflowColor(active.underflowColor);
        copy.setOverflowColor(active.overflowColor);
        copy.setInverted(active.inverted);
        const QVariantMap entries = copy.toVariantMap();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
            map.insert(it.key(), it.value());
    }
    settings.setProperties(map);
}

// Finds the label of the limits an attribute is drawn with. Attributes of one group share a label,
// such as mean, minimum, maximum and reference; null means the attribute has no limits row.
QLabel *GridViewPropertiesWidget::limitLabelOf(int attribute) const
{
    switch (attribute) {
    case Grid::AttributeMean:
    case Grid::AttributeMinimum:
    case Grid::AttributeMaximum:
    case Grid::AttributeReference:
        return m_ui->lbBathyMM;
    case Grid::AttributeSpan:
        return m_ui->lbBathySpanMM;
    case Grid::AttributeConfidence95:
    case Grid::AttributeCorrectedConfidence95:
        return m_ui->lb95ConfMM;
    case Grid::AttributeHitCount:
    case Grid::AttributeRejectCount:
        return m_ui->lbCountMM;
    case Grid::AttributeDiffMean:
    case Grid::AttributeDiffShallowest:
    case Grid::AttributeDiffDeepest:
        return m_ui->lbDifferenceMM;
    case Grid::AttributeIntensity:
        return m_ui->lbIntensityMM;
    default:
        return nullptr;
    }
}

void GridViewPropertiesWidget::updateLimitLabels()
{
    const int attribute = m_ui->cmbAttribute->currentData().toInt();
    const QLabel *bold = limitLabelOf(attribute);
    // All six labels are set on each call, so the one that was bold before returns to normal. For
    // a null result none matches and none is bold.
    for (QLabel *label : { m_ui->lbBathyMM, m_ui->lbBathySpanMM, m_ui->lbDifferenceMM, m_ui->lb95ConfMM,
             m_ui->lbCountMM, m_ui->lbIntensityMM }) {
        QFont font = label->font();
        font.setWeight(label == bold ? QFont::Bold : QFont::Normal);
        label->setFont(font);
    }
}

void GridViewPropertiesWidget::showColorPage()
{
    // An empty box has the index -1, which is raised to the first page.
    m_ui->stackedWidget->setCurrentIndex(std::max(0, m_ui->cmbMode->currentIndex()));
}

} // namespace Tvl::ViewLayers
