/*
 * Paints the chosen map as a bar and lets the user change it through a popup that it owns. Every
 * new map goes through setColorMap(), which keeps the bar's map, the cached gradient and the
 * popup's controls in step. While the popup is open its changes arrive at once in
 * onPopupChanged(), and closing it applies the final values once more. An edit of a map also
 * reloads the collection and hands it to the other bars of the same window.
 */
#include "view/colorwidgets/ColorMapWidget.h"

#include "view/colorwidgets/ColorPickerPopup.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace Tvl::View {

ColorMapWidget::ColorMapWidget(QWidget *parent)
    : QWidget(parent)
    , m_underflowBox(new QFrame(this))
    , m_gradientFrame(new QFrame(this))
    , m_overflowBox(new QFrame(this))
    , m_button(new QToolButton(this))
    , m_popup(new ColorPickerPopup(this))
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(0, 0, 0, 0);
    // The three frames only reserve space: paintEvent() fills their rectangles itself. With
    // stretches of 1, 8 and 1 the gradient gets about eight tenths of the width left beside the
    // button.
    layout->addWidget(m_underflowBox, 1);
    layout->addWidget(m_gradientFrame, 8);
    layout->addWidget(m_overflowBox, 1);
    layout->addWidget(m_button, 0);
    for (QFrame *frame : {m_underflowBox, m_gradientFrame, m_overflowBox})
        frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_button->setText(QStringLiteral("..."));
    m_underflowBox->setToolTip(tr("Underflow Color.\nDrawn when values are lower then scale limits."));
    m_overflowBox->setToolTip(tr("Overflow Color.\nDrawn when values are higher then scale limits."));

    connect(m_button, &QToolButton::clicked, this, &ColorMapWidget::showPopup);
    connect(m_popup, &ColorPickerPopup::hid, this, &ColorMapWidget::onPopupHidden);
    connect(m_popup, &ColorPickerPopup::changed, this, &ColorMapWidget::onPopupChanged);
}

void ColorMapWidget::setColorMap(const ColorMap &map)
{
    m_colorMap = map;
    // setValues() blocks the signals of the popup's controls, so this does not come back through
    // onPopupChanged().
    m_popup->setValues(map.name(), map.underflowColor(), map.overflowColor(), map.isInverted());
    // Needed even at an unchanged size, because paintEvent() only notices a gradient of the wrong
    // size, not one of an old map.
    regenerateGradient();
}

void ColorMapWidget::setColorMapByName(
    const QString &name, const QColor &underflow, const QColor &overflow, bool inverted)
{
    ColorMap map;
    // For an unknown name the default-constructed map stays in use, and the colours and direction
    // given are still applied to it.
    if (const ColorMap *found = m_collection.findColorMap(name))
        map = *found;
    map.setUnderflowColor(underflow);
    map.setOverflowColor(overflow);
    map.setInverted(inverted);
    setColorMap(map);
}

void ColorMapWidget::setColorMapCollection(const ColorMapCollection &collection)
{
    m_collection = collection;
    // The popup passes on the address of what it gets, so it is given the member and not the
    // caller's object, which may be gone sooner.
    m_popup->setColorMapCollection(m_collection);
    setColorMapByName(m_colorMap.name(), m_colorMap.underflowColor(), m_colorMap.overflowColor(),
        m_colorMap.isInverted());
}

QString ColorMapWidget::caption() const
{
    return m_colorMap.name() + (m_colorMap.isInverted() ? tr("[Inv.]") : QString());
}

QSize ColorMapWidget::sizeHint() const
{
    const int h = m_button->height();
    return QSize(5 * h, h);
}

void ColorMapWidget::regenerateGradient()
{
    m_gradient = m_colorMap.gradientImage(m_gradientFrame->width(), m_gradientFrame->height());
}

void ColorMapWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    if (!m_popupShown)
        showPopup();
}

void ColorMapWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Qt 5.15 folds its high-quality antialiasing into plain antialiasing.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(m_underflowBox->geometry(), m_colorMap.underflowColor());
    const QRect gradientRect = m_gradientFrame->geometry();
    // This check takes the place of work in resizeEvent(): the layout may move the frames at any
    // time, and the first paint afterwards renders the gradient anew.
    if (m_gradient.size() != gradientRect.size())
        regenerateGradient();
    painter.drawImage(gradientRect.topLeft(), m_gradient);
    painter.setFont(m_gradientFrame->font());
    painter.setPen(Qt::black);
    painter.drawText(gradientRect, Qt::AlignCenter, caption());
    painter.fillRect(m_overflowBox->geometry(), m_colorMap.overflowColor());
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel beyond the width and height given, so without the -1 its right
    // and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorMapWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void ColorMapWidget::showPopup()
{
    if (m_popupShown)
        return;
    m_popup->setValues(m_colorMap.name(), m_colorMap.underflowColor(), m_colorMap.overflowColor(),
        m_colorMap.isInverted());
    QPoint pos = mapToGlobal(rect().bottomLeft());
    const QScreen *screen = QGuiApplication::screenAt(pos);
    const QRect desktop = screen ? screen->availableGeometry() : QRect();
    if (desktop.isValid()) {
        const QSize hint = m_popup->sizeHint();
        // Keeps the popup on the screen. With a desktop from 0 to 1919 and a hint 300 wide, x =
        // 1800 becomes min(1800, 1619) = 1619. The outer max() comes last, so a popup larger than
        // the screen starts at the left or top edge.
        pos.setX(std::max(desktop.left(), std::min(pos.x(), desktop.right() - hint.width())));
        pos.setY(std::max(desktop.top(), std::min(pos.y(), desktop.bottom() - hint.height())));
    }
    m_popup->move(pos);
    clearFocus();
    m_button->clearFocus();
    update();
    m_popup->setFocus();
    // Set before show() and cleared in onPopupHidden(), this flag keeps a double click or a second
    // call from opening the popup again.
    m_popupShown = true;
    m_button->setEnabled(false);
    m_popup->show();
}

void ColorMapWidget::onPopupChanged(const QString &name, bool edited, const QColor &underflow,
    const QColor &overflow, bool inverted)
{
    if (edited) {
        // The reload must come before setColorMapByName() below, which looks the name up in
        // m_collection and would otherwise find the map as it was before the edit.
        m_collection.reload(false);
        if (QWidget *top = window()) {
            for (ColorMapWidget *other : top->findChildren<ColorMapWidget *>()) {
                // Each of the other bars looks up its own map by name again, so one that shows the
                // edited map takes over the new stops.
                if (other != this)
                    other->setColorMapCollection(m_collection);
            }
        }
    }
    setColorMapByName(name, underflow, overflow, inverted);
    update();
}

void ColorMapWidget::onPopupHidden()
{
    // takeEdited() clears the flag as it reads it, so an edit is reported by one closing only.
    onPopupChanged(m_popup->currentName(), m_popup->takeEdited(), m_popup->underflowColor(),
        m_popup->overflowColor(), m_popup->isInverted());
    setFocus();
    m_popupShown = false;
    // The click that closes the popup may land on the button. Keeping it disabled for another 20
    // ms stops that click from opening the popup again.
    QTimer::singleShot(20, this, [this] { m_button->setEnabled(true); });
}

} // namespace Tvl::View
