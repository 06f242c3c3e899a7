#include "widgets/slider/QSpanSlider.h"

#include "widgets/slider/QSpanSliderPrivate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include <algorithm>

namespace Tvl::Widgets {

QSpanSlider::QSpanSlider(QWidget *parent)
    : QSpanSlider(Qt::Horizontal, parent)
{ }

QSpanSlider::QSpanSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
    , d(std::make_unique<QSpanSliderPrivate>(this))
{
    qRegisterMetaType<SpanHandle>("Tvl::Widgets::QSpanSlider::SpanHandle");
    connect(this, &QSlider::rangeChanged, d.get(), &QSpanSliderPrivate::updateRange);
    connect(this, &QSlider::sliderReleased, d.get(), &QSpanSliderPrivate::movePressedHandle);
}

QSpanSlider::~QSpanSlider()
{
    disconnect(this, nullptr, d.get(), nullptr);
}

int QSpanSlider::lowerValue() const
{
    return std::min(d->lower, d->upper);
}

int QSpanSlider::upperValue() const
{
    return std::max(d->lower, d->upper);
}

int QSpanSlider::lowerPosition() const
{
    return d->lowerPos;
}

int QSpanSlider::upperPosition() const
{
    return d->upperPos;
}

bool QSpanSlider::showRail() const
{
    return d->showRail;
}

QSpanSlider::HandleMovementMode QSpanSlider::handleMovementMode() const
{
    return d->movement;
}

void QSpanSlider::setHandleMovementMode(HandleMovementMode mode)
{
    d->movement = mode;
}

void QSpanSlider::setLowerValue(int lower)
{
    setSpan(lower, d->upper);
}

void QSpanSlider::setUpperValue(int upper)
{
    setSpan(d->lower, upper);
}

void QSpanSlider::setSpan(int lower, int upper)
{
    auto clamp = [this](int v) { return std::max(minimum(), std::min(maximum(), v)); };
    const int low = clamp(std::min(lower, upper));
    const int upp = clamp(std::max(lower, upper));
    if (low == d->lower && upp == d->upper)
        return;
    if (low != d->lower) {
        d->lower = low;
        d->lowerPos = low;
        emit lowerValueChanged(low);
    }
    if (upp != d->upper) {
        d->upper = upp;
        d->upperPos = upp;
        emit upperValueChanged(upp);
    }
    emit spanChanged(d->lower, d->upper);
    update();
}

void QSpanSlider::setLowerPosition(int lower)
{
    if (d->lowerPos == lower)
        return;
    d->lowerPos = lower;
    if (!hasTracking())
        update();
    if (isSliderDown())
        emit lowerPositionChanged(lower);
    if (hasTracking() && !d->blockTracking)
        d->triggerAction(SliderMove, d->mainControl == LowerHandle);
}

void QSpanSlider::setUpperPosition(int upper)
{
    if (d->upperPos == upper)
        return;
    d->upperPos = upper;
    if (!hasTracking())
        update();
    if (isSliderDown())
        emit upperPositionChanged(upper);
    if (hasTracking() && !d->blockTracking)
        d->triggerAction(SliderMove, d->mainControl == UpperHandle);
}

void QSpanSlider::setShowRail(bool show)
{
    d->showRail = show;
    update();
}

void QSpanSlider::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);
    const bool horizontal = orientation() == Qt::Horizontal;
    SliderAction action = SliderNoAction;
    bool main = true;
    switch (event->key()) {
    case Qt::Key_Left:
        main = horizontal;
        action = invertedAppearance() ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        main = horizontal;
        action = invertedAppearance() ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
        main = !horizontal;
        action = invertedControls() ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Down:
        main = !horizontal;
        action = invertedControls() ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Home:
        main = d->mainControl == LowerHandle;
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        main = d->mainControl == UpperHandle;
        action = SliderToMaximum;
        break;
    default:
        event->ignore();
        return;
    }
    d->triggerAction(action, main);
}

void QSpanSlider::mousePressEvent(QMouseEvent *event)
{
    if (minimum() == maximum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    d->handleMousePress(event->pos(), d->upperPressed, d->upper, UpperHandle);
    if (d->upperPressed != QStyle::SC_SliderHandle)
        d->handleMousePress(event->pos(), d->lowerPressed, d->lower, LowerHandle);
    d->firstMovement = true;
    event->accept();
}

void QSpanSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (d->lowerPressed != QStyle::SC_SliderHandle && d->upperPressed != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    QStyleOptionSlider option;
    d->initStyleOption(&option);
    const int m = style()->pixelMetric(QStyle::PM_MaximumDragDistance, &option, this);
    int newPosition = d->pixelPosToRangeValue(d->pick(event->pos()) - d->offset);
    if (m >= 0) {
        const QRect r = rect().adjusted(-m, -m, m, m);
        if (!r.contains(event->pos()))
            newPosition = d->position;
    }
    // From coinciding handles a drag towards smaller values takes the lower handle.
    if (d->firstMovement) {
        if (d->lower == d->upper) {
            if (newPosition < lowerValue()) {
                d->swapControls();
                d->firstMovement = false;
            }
        } else {
            d->firstMovement = false;
        }
    }
    if (d->lowerPressed == QStyle::SC_SliderHandle) {
        if (d->movement == NoCrossing)
            newPosition = std::min(newPosition, upperValue());
        else if (d->movement == NoOverlapping)
            newPosition = std::min(newPosition, upperValue() - 1);
        if (d->movement == FreeMovement && newPosition > d->upper) {
            d->swapControls();
            setUpperPosition(newPosition);
        } else {
            setLowerPosition(newPosition);
        }
    } else if (d->upperPressed == QStyle::SC_SliderHandle) {
        if (d->movement == NoCrossing)
            newPosition = std::max(newPosition, lowerValue());
        else if (d->movement == NoOverlapping)
            newPosition = std::max(newPosition, lowerValue() + 1);
        if (d->movement == FreeMovement && newPosition < d->lower) {
            d->swapControls();
            setLowerPosition(newPosition);
        } else {
            setUpperPosition(newPosition);
        }
    }
    event->accept();
}

void QSpanSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    setSliderDown(false);
    d->lowerPressed = QStyle::SC_None;
    d->upperPressed = QStyle::SC_None;
    update();
}

void QSpanSlider::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionSlider option;
    d->initStyleOption(&option);
    if (d->showRail) {
        option.subControls = QStyle::SC_SliderTickmarks;
        painter.drawComplexControl(QStyle::CC_Slider, option);
        option.sliderPosition = 0;
        option.sliderValue = 0;
        option.subControls = QStyle::SC_SliderGroove;
        painter.drawComplexControl(QStyle::CC_Slider, option);
    }

    option.sliderPosition = d->lowerPos;
    const QRect lr
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int lrv = d->pick(lr.center());
    option.sliderPosition = d->upperPos;
    const QRect ur
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int urv = d->pick(ur.center());
    const int minv = std::min(lrv, urv);
    const int maxv = std::max(lrv, urv);
    const QPoint c = style()
                         ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this)
                         .center();
    QRect spanRect;
    if (orientation() == Qt::Horizontal)
        spanRect = QRect(QPoint(minv, c.y() - 2), QPoint(maxv, c.y() + 1));
    else
        spanRect = QRect(QPoint(c.x() - 2, minv), QPoint(c.x() + 1, maxv));
    if (d->showRail)
        d->drawSpan(&painter, spanRect);

    if (d->lastPressed == LowerHandle) {
        d->drawHandle(&painter, UpperHandle);
        d->drawHandle(&painter, LowerHandle);
    } else {
        d->drawHandle(&painter, LowerHandle);
        d->drawHandle(&painter, UpperHandle);
    }
}

} // namespace Tvl::Widgets
