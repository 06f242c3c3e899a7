/*
 * Lets the user pick a layer, an attribute and, for difference attributes, a second layer from
 * three dependent combo boxes. A change in a box goes through one handler, which reads the
 * selection, refills the boxes from the stored definitions and then emits it with a reason.
 * Refilling runs in a fixed order, because the second layer list leaves out the layer chosen in
 * the first. The boxes hold layer indexes and attribute codes as item data, and these are valid
 * only for the stored copy of the definitions.
 */
#include "grid/widgets/GridLayerPopup.h"

#include "grid/tools/GridCellAttribute.h"
#include "grid/widgets/CellAttributeComboBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Tvl::Grid {

namespace {

// A value without an item selects the first entry; an empty box stays without a selection.
void selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

QComboBox *expandingBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

GridLayerPopup::GridLayerPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    m_layerLabel = new QLabel(QStringLiteral("Layer:"), this);
    m_attributeLabel = new QLabel(QStringLiteral("Attribute:"), this);
    m_combiLabel = new QLabel(QStringLiteral("Combi Layer:"), this);
    m_layerBox = expandingBox(this);
    m_attributeBox = expandingBox(this);
    m_combiBox = expandingBox(this);
    layout->addWidget(m_layerLabel, 0, 0);
    layout->addWidget(m_layerBox, 0, 1);
    layout->addWidget(m_attributeLabel, 1, 0);
    layout->addWidget(m_attributeBox, 1, 1);
    layout->addWidget(m_combiLabel, 2, 0);
    layout->addWidget(m_combiBox, 2, 1);
    // The reasons 1, 2 and 4 tell which box changed: layer, attribute or combi layer. They pass
    // through reselect to the signal unaltered.
    connect(m_layerBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { reselect(1); });
    connect(m_attributeBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { reselect(2); });
    connect(m_combiBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { reselect(4); });
}

// Flags and partition counts are left out, so a layer that merely gains data doesn't count as
// different.
bool GridLayerPopup::layersDiffer(const GridLayerDefinitionList &layers) const
{
    if (layers.size() != m_layers.size()) {
        return true;
    }
    for (int i = 0; i < layers.size(); ++i) {
        const GridLayerDefinition &a = layers.at(i);
        const GridLayerDefinition &b = m_layers.at(i);
        if (a.name != b.name || a.layerKind != b.layerKind || a.cellKind != b.cellKind) {
            return true;
        }
    }
    return false;
}

bool GridLayerPopup::setLayers(
    const GridLayerDefinitionList &layers, int32_t attribute, int32_t layer, int32_t reference)
{
    // Must come before the copy is replaced and the boxes are refilled, as both sides of the
    // comparison are lost then. A different layer or reference alone doesn't count as a change.
    const bool changed = layersDiffer(layers) || attribute != currentSelection().attribute;
    m_layers = layers;
    {
        const QSignalBlocker blocker(m_layerBox);
        int32_t wanted = layer;
        // An index of -1 keeps the entry now shown, which has to be read before the box is
        // cleared. The combi box below does the same.
        if (m_layerBox->count() > 0 && wanted == -1) {
            wanted = m_layerBox->currentData().toInt();
        }
        m_layerBox->clear();
        for (int i = 0; i < m_layers.size(); ++i) {
            m_layerBox->addItem(m_layers.at(i).name, i);
        }
        selectData(m_layerBox, wanted);
    }
    {
        const QSignalBlocker blocker(m_combiBox);
        int32_t wanted = reference;
        if (m_combiBox->count() > 0 && wanted == -1) {
            wanted = m_combiBox->currentData().toInt();
        }
        m_combiBox->clear();
        // Layers were added in list order, so the position in the layer box equals the layer
        // index. In the combi box it may not: of three layers with layer 1 chosen, position 1
        // holds layer 2, so that box must be read through its item data.
        const int chosen = m_layerBox->currentIndex();
        for (int i = 0; i < m_layers.size(); ++i) {
            if (i != chosen) {
                m_combiBox->addItem(m_layers.at(i).name, i);
            }
        }
        // A reference equal to the chosen layer isn't in the list and gives way to the first
        // entry: with layer 0 of three chosen, reference 0 becomes 1.
        selectData(m_combiBox, wanted);
    }
    {
        const QSignalBlocker blocker(m_attributeBox);
        fillLayerAttributeComboBox(m_attributeBox, m_layers, layer < 0 ? 0 : layer);
        // Overrides the selection made by the fill, so an attribute that isn't offered ends on the
        // first item of the list and not on Mean.
        selectData(m_attributeBox, attribute);
    }
    const bool difference = isDifferenceAttribute(m_attributeBox->currentData().toInt());
    m_combiBox->setVisible(difference);
    m_combiLabel->setVisible(difference);
    // currentSelection tests the enabled state to tell whether a reference applies, since
    // visibility also depends on the popup being open.
    m_combiBox->setEnabled(difference);
    update();
    if (parentWidget()) {
        parentWidget()->update();
    }
    adjustSize();
    return changed;
}

bool GridLayerPopup::setSelection(int32_t attribute, int32_t layer, int32_t reference)
{
    // setLayers assigns its argument to m_layers; the copy keeps the argument from being the very
    // member it overwrites.
    const GridLayerDefinitionList copy = m_layers;
    return setLayers(copy, attribute, layer, reference);
}

// Empty boxes give attribute 1, layer 0 and reference -1, so layer 0 is no proof that a layer
// exists.
GridLayerPopup::Selection GridLayerPopup::currentSelection() const
{
    Selection selection;
    selection.attribute = m_attributeBox->count() > 0 ? m_attributeBox->currentData().toInt() : 1;
    selection.layer = m_layerBox->count() > 0 ? m_layerBox->currentData().toInt() : 0;
    selection.reference = m_combiBox->isEnabled() && m_combiBox->count() > 0
        ? m_combiBox->currentData().toInt()
        : -1;
    return selection;
}

// Indexes outside the stored list, such as a reference of -1, leave the name empty.
GridLayerPopup::Names GridLayerPopup::selectionNames() const
{
    const Selection selection = currentSelection();
    Names names;
    names.attribute = selection.attribute;
    if (selection.layer >= 0 && selection.layer < m_layers.size()) {
        names.layer = m_layers.at(selection.layer).name;
    }
    if (selection.reference >= 0 && selection.reference < m_layers.size()) {
        names.reference = m_layers.at(selection.reference).name;
    }
    return names;
}

void GridLayerPopup::reselect(int reason)
{
    const Selection selection = currentSelection();
    const GridLayerDefinitionList copy = m_layers;
    // The boxes are blocked during the refill, so their changes don't lead back into this method.
    setLayers(copy, selection.attribute, selection.layer, selection.reference);
    emit selectionChanged(selection.layer, selection.reference, selection.attribute, reason);
}

QSize GridLayerPopup::sizeHint() const
{
    const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
    // At least as wide as the parent widget, so that the popup lines up with the control it drops
    // from.
    return QSize(std::max(parentWidth, layout()->sizeHint().width()), minimumSizeHint().height());
}

void GridLayerPopup::showEvent(QShowEvent *event)
{
    if (parentWidget()) {
        // Taken over at each showing, because the parent's font may have changed since; it has to
        // precede adjustSize, which measures with it.
        for (QWidget *widget : std::initializer_list<QWidget *> { m_layerLabel, m_attributeLabel,
                 m_combiLabel, m_layerBox, m_attributeBox, m_combiBox }) {
            widget->setFont(parentWidget()->font());
        }
    }
    adjustSize();
    QFrame::showEvent(event);
}

void GridLayerPopup::hideEvent(QHideEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    // Sent however the popup was closed, so the owner can clear its own record of it being open.
    emit hidePopup();
    QFrame::hideEvent(event);
}

} // namespace Tvl::Grid
