#pragma once

#include "grid/GridLayerDefinition.h"

#include <QFrame>

#include <cstdint>

class QComboBox;
class QLabel;

namespace Tvl::Grid {

// The popup of the layer selection widget: layer, attribute and, for difference attributes,
// the combi layer they compare with.
class GridLayerPopup : public QFrame
{
    Q_OBJECT

public:
    struct Selection
    {
        int32_t attribute = 1;
        int32_t layer = 0;
        int32_t reference = -1;
    };
    struct Names
    {
        int32_t attribute = 1;
        QString layer;
        QString reference;
    };

    explicit GridLayerPopup(QWidget *parent);

    // True when the definitions differ from the copy, or, when equal, the attribute changed.
    bool setLayers(const GridLayerDefinitionList &layers, int32_t attribute, int32_t layer,
        int32_t reference);
    bool setSelection(int32_t attribute, int32_t layer, int32_t reference);
    Selection currentSelection() const;
    Names selectionNames() const;
    // Does what a change of one of the boxes does, with that reason.
    void reselect(int reason);
    const GridLayerDefinitionList &layers() const { return m_layers; }
    // Count, or any entry's name, layer kind or cell kind differs.
    bool layersDiffer(const GridLayerDefinitionList &layers) const;

    QComboBox *layerBox() const { return m_layerBox; }
    QComboBox *attributeBox() const { return m_attributeBox; }
    QComboBox *combiBox() const { return m_combiBox; }

    QSize sizeHint() const override;

signals:
    void selectionChanged(int layer, int reference, int attribute, int reason);
    void hidePopup();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    GridLayerDefinitionList m_layers;
    QLabel *m_layerLabel = nullptr;
    QLabel *m_attributeLabel = nullptr;
    QLabel *m_combiLabel = nullptr;
    QComboBox *m_layerBox = nullptr;
    QComboBox *m_attributeBox = nullptr;
    QComboBox *m_combiBox = nullptr;
};

} // namespace Tvl::Grid
