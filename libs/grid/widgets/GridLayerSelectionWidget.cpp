/*
 * Selects the attribute and layers of a grid in one of two modes. With standard layers it is an
 * ordinary combo box of attributes, and the layer and reference follow from the attribute.
 * Otherwise a click opens a popup that holds the selection, the widget paints the text itself, and
 * its own items serve as a store of icons. The popup receives the layer definitions in both modes,
 * since the lookups here read them from it. Opening and closing are tracked by a flag that is
 * cleared shortly after the popup hides.
 */
#include "grid/widgets/GridLayerSelectionWidget.h"

#include "grid/GridLayerKind.h"
#include "grid/tools/CellAttributeNames.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/widgets/CellAttributeComboBoxes.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QToolBar>

namespace Tvl::Grid {

namespace {

// The first layer of a kind in the list, -1 without one.
int32_t firstOfKind(const GridLayerDefinitionList &layers, int32_t kind)
{
    // An attribute without a layer kind gives a negative number, which must not be searched for.
    return kind < 0 ? -1 : layers.indexOfKind(kind);
}

} // namespace

GridLayerSelectionWidget::GridLayerSelectionWidget(QWidget *parent)
    : QComboBox(parent)
    , m_inToolbar(qobject_cast<QToolBar *>(parent) != nullptr)
{
    // Layer and reference are sent as -1 because only the attribute was picked; currentSelection
    // works out the layers. In the other mode the popup reports changes.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_standard) {
            emit selectionChanged(-1, -1, currentData().toInt(), ReasonAttribute);
        }
    });
    // Being the popup's parent, this widget supplies its font and its least width.
    m_popup = new GridLayerPopup(this);
    connect(m_popup, &GridLayerPopup::hidePopup, this, &GridLayerSelectionWidget::onPopupHidden);
    connect(m_popup, &GridLayerPopup::selectionChanged, this,
        &GridLayerSelectionWidget::onPopupSelection);
    if (m_inToolbar) {
        // The tool bar sets the height here, and resizeEvent derives the font and icon size from
        // it.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    }
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

GridLayerSelectionWidget::~GridLayerSelectionWidget() = default;

void GridLayerSelectionWidget::setGridLayers(
    const GridLayerDefinitionList &layers, int32_t attribute, int32_t layer, int32_t reference)
{
    // Set before anything is filled or measured, as sizeHint and currentSelection branch on it.
    m_standard = hasStandardLayers(layers);
    m_popup->setLayers(layers, attribute, layer, reference);
    {
        const QSignalBlocker blocker(this);
        if (m_standard) {
            fillAttributeComboBox(this, layers.containsKind(LayerReference),
                layers.containsKind(LayerCorrectedConfidence), false,
                layers.containsKind(LayerIntensity));
        } else {
            // These items aren't offered to the user in this mode; paintEvent looks up the icon of
            // the popup's attribute among them.
            fillAttributeComboBox(this, true, false, false, true);
        }
        // Attribute 0 leaves the choice of the fill, the former attribute or else Mean. Any other
        // code that isn't in the list selects the first item.
        if (attribute != 0) {
            const int index = findData(attribute);
            setCurrentIndex(index >= 0 ? index : 0);
        }
    }
    setMinimumWidth(sizeHint().width());
    update();
}

void GridLayerSelectionWidget::onGridChanged(const GridLayerDefinitionList &layers)
{
    // Read before the new definitions replace the old ones and possibly switch the mode.
    const GridLayerPopup::Selection selection = currentSelection();
    setGridLayers(layers, selection.attribute, selection.layer, selection.reference);
}

bool GridLayerSelectionWidget::setSelection(int32_t attribute, int32_t layer, int32_t reference)
{
    return m_popup->setSelection(attribute, layer, reference);
}

bool GridLayerSelectionWidget::setSelection(const GridLayerPopup::Selection &selection)
{
    return setSelection(selection.attribute, selection.layer, selection.reference);
}

GridLayerPopup::Selection GridLayerSelectionWidget::currentSelection() const
{
    GridLayerPopup::Selection selection;
    const GridLayerDefinitionList &layers = m_popup->layers();
    if (m_standard) {
        selection.attribute = currentData().toInt();
        selection.layer = firstOfKind(layers, attributeLayerKind(selection.attribute));
        selection.reference = isDifferenceAttribute(selection.attribute)
            ? firstOfKind(layers, LayerReference)
            : -1;
    } else {
        selection = m_popup->currentSelection();
    }
    // Callers get no -1 for the layer and no 0 for the attribute. Layer 0 is returned for an empty
    // list too, so it needs checking against the list before use.
    if (selection.layer == -1) {
        selection.layer = 0;
    }
    if (selection.attribute == 0) {
        selection.attribute = 1;
    }
    adjustAttribute(selection.layer, selection.attribute);
    return selection;
}

// On an intensity layer the codes 1 to 4 become the intensity attribute: 2 is replaced, 5 stays. A
// layer index outside the list changes nothing.
void GridLayerSelectionWidget::adjustAttribute(int32_t layer, int32_t &attribute) const
{
    const GridLayerDefinitionList &layers = m_popup->layers();
    if (layer >= 0 && layer < layers.size() && layers.at(layer).layerKind == LayerIntensity
        && attribute >= 1 && attribute <= 4) {
        attribute = AttributeIntensity;
    }
}

bool GridLayerSelectionWidget::layersDiffer(const GridLayerDefinitionList &layers) const
{
    return m_popup->layersDiffer(layers);
}

void GridLayerSelectionWidget::insertActiveViewItem(int32_t attribute)
{
    if (!m_standard) {
        return;
    }
    // Inserting in front moves the current item down by one, which would otherwise be signalled as
    // a new selection.
    const QSignalBlocker blocker(this);
    insertItem(0, QStringLiteral("<Active Chart View Attribute>"), attribute);
    // The entry shares its code with a regular item, so this mark is what tells them apart. As the
    // first match it is also the one findData returns. Refilling in setGridLayers drops it.
    setItemData(0, true, Qt::UserRole + 1);
}

bool GridLayerSelectionWidget::containsAttribute(int32_t attribute) const
{
    // In popup mode the items only supply icons, so finding a code there says nothing about what
    // can be selected.
    return m_standard && findData(attribute) >= 0;
}

// Two layer names for a difference, such as "A - B", otherwise the layer with the attribute's
// short name in brackets.
QString GridLayerSelectionWidget::displayText() const
{
    const GridLayerPopup::Names names = m_popup->selectionNames();
    if (isDifferenceAttribute(names.attribute)) {
        return names.layer + QStringLiteral(" - ") + names.reference;
    }
    return names.layer + QStringLiteral(" [") + attributeName(names.attribute, true)
        + QStringLiteral("]");
}

void GridLayerSelectionWidget::onPopupSelection(int layer, int reference, int attribute, int reason)
{
    // Only the emitted code is adjusted; the popup keeps the attribute it shows.
    int32_t adjusted = attribute;
    adjustAttribute(layer, adjusted);
    emit selectionChanged(layer, reference, adjusted, reason);
    setMinimumWidth(sizeHint().width());
    update();
}

void GridLayerSelectionWidget::onPopupHidden()
{
    // The flag outlives the popup by 20 ms. A mouse press that closes the popup and also reaches
    // this widget then still finds it set, and isn't taken as a wish to open it again. With this
    // widget as context the call is dropped if the widget is destroyed first.
    QTimer::singleShot(20, this, [this] {
        setFocus(Qt::OtherFocusReason);
        m_popupShown = false;
    });
}

QSize GridLayerSelectionWidget::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    if (!m_standard) {
        const int text = fontMetrics().horizontalAdvance(displayText());
        // Leaves room for the icon, the arrow and a margin: icons 16 wide and a text of 120 need 2
        // * 16 + 120 + 5 = 157.
        hint.setWidth(std::max(hint.width(), 2 * iconSize().width() + text + 5));
    }
    return hint;
}

void GridLayerSelectionWidget::resizeEvent(QResizeEvent *event)
{
    if (!m_inToolbar) {
        QComboBox::resizeEvent(event);
        return;
    }
    const int height = event->size().height();
    QFont font = this->font();
    // A height of 24 gives a font of 15 pixels. The lower bound matters at height 0 or 1, as a
    // pixel size must be positive.
    font.setPixelSize(std::max(1, int(height * 0.65)));
    setFont(font);
    setIconSize(QSize(height, height));
    QComboBox::resizeEvent(event);
    // Setting the limit can resize the widget again, so it is renewed only when the height, and
    // with it font and icons, has changed.
    if (event->oldSize().height() != height) {
        setMaximumWidth(sizeHint().width());
    }
}

void GridLayerSelectionWidget::paintEvent(QPaintEvent *event)
{
    if (m_standard) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The box's own current item isn't the popup's selection, so its text and icon are kept out of
    // the option and drawn separately below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int attribute = m_popup->currentSelection().attribute;
    const QString text = displayText();
    setToolTip(text + QStringLiteral(" [") + attributeName(attribute, false) + QStringLiteral("]"));
    const int side = height();
    const int index = findData(attribute);
    const QPixmap pixmap = index >= 0 ? itemIcon(index).pixmap(side, side) : QPixmap();
    // The icon takes a square as wide as the widget is high. At 200 by 24 the text gets 200 - 24 -
    // 10 = 166 before it is cut.
    const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, width() - side - 10);
    painter.drawText(rect().adjusted(side, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, elided);
    if (!pixmap.isNull()) {
        // Pixmap sizes are in device pixels: 48 at a ratio of 2 covers 24 units, and in a height
        // of 30 starts at 3.
        const QRect target(0, (height() - pixmap.height() / pixmap.devicePixelRatio()) / 2,
            int(pixmap.width() / pixmap.devicePixelRatio()), int(pixmap.height() / pixmap.devicePixelRatio()));
        painter.drawPixmap(target, pixmap);
    }
}

QPoint GridLayerSelectionWidget::popupPosition(const QRect &desktop) const
{
    QPoint position = mapToGlobal(rect().bottomLeft());
    position.setX(std::max(position.x(), desktop.left()));
    position.setY(std::max(position.y(), desktop.top()));
    const QSize hint = m_popup->sizeHint();
    const int desktopWidth = desktop.right() - desktop.left() + 1;
    if (position.x() + hint.width() > desktopWidth) {
        position.setX(desktopWidth - hint.width());
    }
    // Moves the popup up over the widget near the lower edge: with the bottom at 1079 and a height
    // of 90, 1050 becomes 989. Coming after the limit at the top, this one wins for a popup taller
    // than the screen.
    if (position.y() + hint.height() > desktop.bottom()) {
        position.setY(desktop.bottom() - hint.height());
    }
    return position;
}

void GridLayerSelectionWidget::mousePressEvent(QMouseEvent *event)
{
    // Tested before the mode, so a popup still marked as open is closed by the press and not
    // opened again.
    if (m_popupShown) {
        m_popupShown = false;
        m_popup->close();
        return;
    }
    if (m_standard) {
        QComboBox::mousePressEvent(event);
        return;
    }
    const QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    // A fixed area stands in when no screen contains the widget's centre.
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    m_popup->move(popupPosition(desktop));
    clearFocus();
    update();
    m_popup->setFocus(Qt::OtherFocusReason);
    m_popupShown = true;
    m_popup->show();
}

void GridLayerSelectionWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a quick pair arrives as a double click; handled as a press, it still
    // opens or closes the popup.
    mousePressEvent(event);
}

} // namespace Tvl::Grid
