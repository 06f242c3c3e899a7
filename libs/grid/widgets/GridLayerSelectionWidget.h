#pragma once

#include "grid/GridLayerDefinition.h"
#include "grid/widgets/GridLayerPopup.h"

#include <QComboBox>

#include <cstdint>

namespace Tvl::Grid {

// Chooses what a grid view shows: for the standard layer sets an ordinary list of attributes;
// for grids with layers of their own a face showing the layer with its attribute, which opens
// a popup of layer, attribute and combi layer.
class GridLayerSelectionWidget : public QComboBox
{
    Q_OBJECT

public:
    enum eSelChangeReason
    {
        ReasonLayer = 1,
        ReasonAttribute = 2,
        ReasonCombiLayer = 4
    };

    explicit GridLayerSelectionWidget(QWidget *parent = nullptr);
    ~GridLayerSelectionWidget() override;

    void setGridLayers(const GridLayerDefinitionList &layers, int32_t attribute, int32_t layer,
        int32_t reference);
    void onGridChanged(const GridLayerDefinitionList &layers);
    bool setSelection(int32_t attribute, int32_t layer, int32_t reference);
    bool setSelection(const GridLayerPopup::Selection &selection);
    GridLayerPopup::Selection currentSelection() const;
    bool layersDiffer(const GridLayerDefinitionList &layers) const;
    void insertActiveViewItem(int32_t attribute);
    bool containsAttribute(int32_t attribute) const;
    // Mean, Minimum, Maximum and Span of an Intensity layer are its intensity.
    void adjustAttribute(int32_t layer, int32_t &attribute) const;

    bool isStandardFace() const { return m_standard; }
    bool isPopupShown() const { return m_popupShown; }
    GridLayerPopup *popup() const { return m_popup; }
    // The text the layer face shows.
    QString displayText() const;
    // Where the popup opens for a desktop area.
    QPoint popupPosition(const QRect &desktop) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged(int nSelLayerID, int nRefLayerID, int attr, int reason);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void onPopupSelection(int layer, int reference, int attribute, int reason);
    void onPopupHidden();

    GridLayerPopup *m_popup = nullptr;
    bool m_popupShown = false;
    bool m_standard = false;
    bool m_inToolbar = false;
};

} // namespace Tvl::Grid
