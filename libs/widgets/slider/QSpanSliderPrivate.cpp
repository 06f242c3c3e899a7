#include "widgets/slider/QSpanSliderPrivate.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QtDebug>

#include <algorithm>

namespace Tvl::Widgets {

QSpanSliderPrivate::QSpanSliderPrivate(QSpanSlider *slider)
    : q(slider)
{ }

void QSpanSliderPrivate::initStyleOption(
    QStyleOptionSlider *option, QSpanSlider::SpanHandle handle) const
{
    q->initStyleOption(option);
    const bool isLower = handle == QSpanSlider::LowerHandle;
    option->sliderPosition = isLower ? lowerPos : upperPos;
    option->sliderValue = isLower ? lower : upper;
}

int QSpanSliderPrivate::pick(const QPoint &point) const
{
    return q->orientation() == Qt::Horizontal ? point.x() : point.y();
}

int QSpanSliderPrivate::pixelPosToRangeValue(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove
        = q->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, q);
    const QRect handle
        = q->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, q);
    int sliderMin = 0;
    int sliderMax = 0;
    if (q->orientation() == Qt::Horizontal) {
        sliderMin = groove.x();
        sliderMax = groove.right() - handle.width() + 1;
    } else {
        sliderMin = groove.y();
        sliderMax = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(
        q->minimum(), q->maximum(), pixel - sliderMin, sliderMax - sliderMin, option.upsideDown);
}

void QSpanSliderPrivate::handleMousePress(
    const QPoint &pos, QStyle::SubControl &control, int value, QSpanSlider::SpanHandle handle)
{
    QStyleOptionSlider option;
    initStyleOption(&option, handle);
    const QStyle::SubControl oldControl = control;
    control = q->style()->hitTestComplexControl(QStyle::CC_Slider, &option, pos, q);
    const QRect rect
        = q->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, q);
    if (control == QStyle::SC_SliderHandle) {
        position = value;
        offset = pick(pos - rect.topLeft());
        lastPressed = handle;
        q->setSliderDown(true);
        emit q->sliderPressed(handle);
    }
    if (control != oldControl)
        q->update(rect);
}

void QSpanSliderPrivate::setupPainter(
    QPainter *painter, Qt::Orientation orientation, qreal x1, qreal y1, qreal x2, qreal y2) const
{
    const QColor highlight = q->palette().color(QPalette::Highlight);
    QLinearGradient gradient(x1, y1, x2, y2);
    gradient.setColorAt(0, highlight.darker(120));
    gradient.setColorAt(1, highlight.lighter(108));
    painter->setBrush(gradient);
    painter->setPen(QPen(highlight.darker(orientation == Qt::Horizontal ? 130 : 150), 0));
}

void QSpanSliderPrivate::drawSpan(QPainter *painter, const QRect &rect) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect groove
        = q->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, q);
    if (option.orientation == Qt::Horizontal) {
        groove.adjust(0, 0, -1, 0);
        setupPainter(painter, option.orientation, groove.center().x(), groove.top(),
            groove.center().x(), groove.bottom());
    } else {
        groove.adjust(0, 0, 0, -1);
        setupPainter(painter, option.orientation, groove.left(), groove.center().y(),
            groove.right(), groove.center().y());
    }
    painter->drawRect(rect.intersected(groove));
}

void QSpanSliderPrivate::drawHandle(QPainter *painter, QSpanSlider::SpanHandle handle) const
{
    QStyleOptionSlider option;
    initStyleOption(&option, handle);
    option.subControls = QStyle::SC_SliderHandle;
    const QStyle::SubControl pressed
        = handle == QSpanSlider::LowerHandle ? lowerPressed : upperPressed;
    if (pressed == QStyle::SC_SliderHandle) {
        option.activeSubControls = pressed;
        option.state |= QStyle::State_Sunken;
    }
    q->style()->drawComplexControl(QStyle::CC_Slider, &option, painter, q);
}

void QSpanSliderPrivate::triggerAction(QAbstractSlider::SliderAction action, bool mainAction)
{
    int value = 0;
    bool moves = true;
    blockTracking = true;
    bool isUpper = (mainAction && mainControl == QSpanSlider::UpperHandle)
        || (!mainAction && mainControl == QSpanSlider::LowerHandle);
    const int target = isUpper ? upper : lower;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        value = std::clamp(target + q->singleStep(), q->minimum(), q->maximum());
        break;
    case QAbstractSlider::SliderSingleStepSub:
        value = std::clamp(target - q->singleStep(), q->minimum(), q->maximum());
        break;
    case QAbstractSlider::SliderToMinimum:
        value = q->minimum();
        break;
    case QAbstractSlider::SliderToMaximum:
        value = q->maximum();
        break;
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderNoAction:
        moves = false;
        break;
    default:
        qWarning("QSpanSliderPrivate::triggerAction: Unknown action");
        isUpper = false;
        break;
    }
    if (moves && !isUpper) {
        if (movement == QSpanSlider::NoCrossing)
            value = std::min(value, upper);
        else if (movement == QSpanSlider::NoOverlapping)
            value = std::min(value, upper - 1);
        if (movement == QSpanSlider::FreeMovement && value > upper) {
            swapControls();
            q->setUpperPosition(value);
        } else {
            q->setLowerPosition(value);
        }
    } else if (moves) {
        if (movement == QSpanSlider::NoCrossing)
            value = std::max(value, lower);
        else if (movement == QSpanSlider::NoOverlapping)
            value = std::max(value, lower + 1);
        if (movement == QSpanSlider::FreeMovement && value < lower) {
            swapControls();
            q->setLowerPosition(value);
        } else {
            q->setUpperPosition(value);
        }
    }
    blockTracking = false;
    // Both positions in one step: committing them one after the other would pair a fresh
    // position with the other handle's stale value after a swap.
    q->setSpan(lowerPos, upperPos);
}

void QSpanSliderPrivate::swapControls()
{
    // Positions go with the values, or a crossing handle would leave the other one behind.
    std::swap(lower, upper);
    std::swap(lowerPos, upperPos);
    std::swap(lowerPressed, upperPressed);
    lastPressed = lastPressed == QSpanSlider::LowerHandle ? QSpanSlider::UpperHandle
                                                          : QSpanSlider::LowerHandle;
    mainControl = mainControl == QSpanSlider::LowerHandle ? QSpanSlider::UpperHandle
                                                          : QSpanSlider::LowerHandle;
}

void QSpanSliderPrivate::updateRange(int, int)
{
    // setSpan clamps the present span to the new range.
    q->setSpan(lower, upper);
}

void QSpanSliderPrivate::movePressedHandle()
{
    if ((lastPressed == QSpanSlider::LowerHandle && lowerPos != lower)
        || (lastPressed == QSpanSlider::UpperHandle && upperPos != upper))
        triggerAction(QAbstractSlider::SliderMove, mainControl == QSpanSlider::LowerHandle);
}

} // namespace Tvl::Widgets
