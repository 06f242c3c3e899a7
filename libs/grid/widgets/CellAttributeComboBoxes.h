#pragma once

#include <QString>

class QComboBox;

namespace Tvl::Grid {

class GridLayerDefinitionList;

// Fills the box with attributes (long name, icon, code as item data), keeping the
// selected attribute or else Mean; true when the selected attribute changed.
bool fillAttributeComboBox(QComboBox *box, bool withReference, bool withCorrectedConfidence,
    bool withSurveyAccuracy, bool withIntensity);
// The attributes one layer of a grid offers; false, leaving the box, for an index past
// the end of the list.
bool fillLayerAttributeComboBox(QComboBox *box, const GridLayerDefinitionList &layers, int layerIndex);

// The standard cell sizes, the cell size selected or shown with two decimals.
void fillCellSizeComboBox(QComboBox *box, double cellSize);
// The same after a first item of that text and the value 0.
void fillCellSizeComboBoxWithFirstItem(QComboBox *box, const QString &firstText, double cellSize);

} // namespace Tvl::Grid
