/*
 * Fills combo boxes with attributes or cell sizes and then restores a selection. The attribute
 * fillers read the current code, silence and clear the box, add the items in display order and end
 * in one shared step that selects a code and tells whether it changed. Grids with standard layers
 * get a list that depends on the kinds of layers present, other grids one that depends on the cell
 * kind of a single layer. The cell size fillers make the box editable first, so that a size
 * without an item can still be shown as text.
 */
#include "grid/widgets/CellAttributeComboBoxes.h"

#include "grid/GridLayerDefinition.h"
#include "grid/GridLayerKind.h"
#include "grid/tools/CellAttributeNames.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/StandardCellSizes.h"
#include "grid/widgets/ImageIcons.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <initializer_list>

namespace Tvl::Grid {

namespace {

constexpr int kMaxVisibleItems = 25;
constexpr int kSeparator = 0;

// An empty box counts as showing Mean, so a first fill that ends on Mean reports no change.
int currentAttribute(const QComboBox *box)
{
    return box->count() > 0 ? box->currentData().toInt() : AttributeMean;
}

// Codes, 0 standing for a separator.
void addAttributes(QComboBox *box, std::initializer_list<int> codes)
{
    for (int code : codes) {
        if (code == kSeparator)
            box->insertSeparator(box->count());
        else
            box->addItem(layerKindIcon(attributeImageId(code)), attributeName(code, false), code);
    }
}

// With neither the previous code nor Mean in the list, the box is left without a current item.
// That counts as code 0, and so as a change from a real attribute.
bool selectAttribute(QComboBox *box, int previous)
{
    int index = box->findData(previous);
    if (index < 0)
        index = box->findData(static_cast<int>(AttributeMean));
    box->setCurrentIndex(index);
    const int now = index >= 0 ? box->itemData(index).toInt() : 0;
    return now != previous;
}

void fillCellSizes(QComboBox *box, double cellSize)
{
    for (const auto &[text, value] : standardCellSizes())
        box->addItem(text, value);
    // The value must match exactly to select an item. Otherwise only the text is set, which needs
    // an editable box: 0.333 without an item of its own shows as 0.33.
    const int index = box->findData(cellSize);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(QString::number(cellSize, 'f', 2));
}

} // namespace

bool fillAttributeComboBox(QComboBox *box, bool withReference, bool withCorrectedConfidence,
    bool withSurveyAccuracy, bool withIntensity)
{
    const int previous = currentAttribute(box);
    // Lives until the return, so clearing, filling and selecting emit nothing; the caller learns
    // of a change from the result alone.
    const QSignalBlocker blocker(box);
    box->setMaxVisibleItems(kMaxVisibleItems);
    box->clear();
    addAttributes(box, {AttributeMaximum, AttributeMean, AttributeMinimum, kSeparator, AttributeSpan,
                           AttributeConfidence95});
    if (withCorrectedConfidence)
        addAttributes(box, {AttributeCorrectedConfidence95});
    addAttributes(box, {AttributeHitCount, AttributeRejectCount});
    if (withSurveyAccuracy)
        addAttributes(box, {AttributeSurveyAccuracy});
    if (withIntensity)
        addAttributes(box, {AttributeIntensity});
    if (withReference) {
        addAttributes(box, {kSeparator, AttributeReference, AttributeDiffShallowest, AttributeDiffMean,
                               AttributeDiffDeepest});
    }
    return selectAttribute(box, previous);
}

bool fillLayerAttributeComboBox(QComboBox *box, const GridLayerDefinitionList &layers, int layerIndex)
{
    layerIndex = std::max(layerIndex, 0);
    if (layerIndex >= layers.size())
        return false;
    // With standard layers the list is the same for each valid layerIndex.
    if (hasStandardLayers(layers)) {
        return fillAttributeComboBox(box, layers.containsKind(LayerReference),
            layers.containsKind(LayerCorrectedConfidence), false, layers.containsKind(LayerIntensity));
    }
    const int previous = currentAttribute(box);
    const QSignalBlocker blocker(box);
    box->setMaxVisibleItems(kMaxVisibleItems);
    box->clear();
    const int cellKind = layers.at(layerIndex).cellKind;
    const bool fullCells = cellKind == 1 || cellKind == 4;
    switch (cellKind) {
    case 1:
    case 4:
        addAttributes(box, {AttributeMaximum, AttributeMean, AttributeMinimum, kSeparator, AttributeSpan,
                               AttributeHitCount, AttributeConfidence95, AttributeRejectCount});
        break;
    case 2:
        addAttributes(box, {AttributeMean, AttributeHitCount});
        break;
    case 3:
        addAttributes(box, {AttributeMean, AttributeHitCount, AttributeConfidence95});
        break;
    case 5:
        addAttributes(box, {AttributeMaximum, AttributeMinimum, AttributeHitCount});
        break;
    default:
        break;
    }
    // Differences compare two height layers, so a single one offers none. Only cell kinds 1 and 4
    // add the shallowest and deepest differences to the mean one.
    if (layers.heightLayerCount() > 1) {
        addAttributes(box, {kSeparator});
        if (fullCells)
            addAttributes(box, {AttributeDiffShallowest});
        addAttributes(box, {AttributeDiffMean});
        if (fullCells)
            addAttributes(box, {AttributeDiffDeepest});
    }
    return selectAttribute(box, previous);
}

void fillCellSizeComboBox(QComboBox *box, double cellSize)
{
    const QSignalBlocker blocker(box);
    box->setEditable(true);
    box->clear();
    fillCellSizes(box, cellSize);
}

void fillCellSizeComboBoxWithFirstItem(QComboBox *box, const QString &firstText, double cellSize)
{
    const QSignalBlocker blocker(box);
    box->setEditable(true);
    box->clear();
    // The item's value 0 lets a cellSize of 0 select this entry through the same search as the
    // standard sizes.
    box->addItem(firstText, 0.0);
    fillCellSizes(box, cellSize);
}

} // namespace Tvl::Grid
