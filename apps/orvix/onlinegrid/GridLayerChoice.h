#pragma once

class QBoxLayout;
class QComboBox;
class QWidget;

// The "Grid Layer Selection" group of the grid dialogs, added to the layout: a layer combo box
// for the caller to fill.
QComboBox *addGridLayerChoice(QBoxLayout &layout, QWidget *parent);
