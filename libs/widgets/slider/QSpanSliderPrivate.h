#pragma once

#include "widgets/slider/QSpanSlider.h"

#include <QObject>
#include <QStyle>

class QPainter;
class QStyleOptionSlider;

namespace Tvl::Widgets {

// The state of a span slider and the handle logic shared by mouse and keys.
class QSpanSliderPrivate : public QObject
{
    Q_OBJECT

public:
    explicit QSpanSliderPrivate(QSpanSlider *slider);

    void initStyleOption(QStyleOptionSlider *option,
        QSpanSlider::SpanHandle handle = QSpanSlider::UpperHandle) const;
    int pick(const QPoint &point) const;
    int pixelPosToRangeValue(int pixel) const;
    void handleMousePress(
        const QPoint &pos, QStyle::SubControl &control, int value, QSpanSlider::SpanHandle handle);
    void drawHandle(QPainter *painter, QSpanSlider::SpanHandle handle) const;
    void setupPainter(QPainter *painter, Qt::Orientation orientation, qreal x1, qreal y1, qreal x2,
        qreal y2) const;
    void drawSpan(QPainter *painter, const QRect &rect) const;
    void triggerAction(QAbstractSlider::SliderAction action, bool mainAction);
    void swapControls();

    int lower = 0;
    int upper = 0;
    int lowerPos = 0;
    int upperPos = 0;
    int offset = 0;
    int position = 0;
    QSpanSlider::SpanHandle lastPressed = QSpanSlider::NoHandle;
    QSpanSlider::SpanHandle mainControl = QSpanSlider::LowerHandle;
    QStyle::SubControl lowerPressed = QStyle::SC_None;
    QStyle::SubControl upperPressed = QStyle::SC_None;
    QSpanSlider::HandleMovementMode movement = QSpanSlider::FreeMovement;
    bool firstMovement = false;
    bool blockTracking = false;
    bool showRail = true;

public slots:
    void updateRange(int min, int max);
    void movePressedHandle();

private:
    QSpanSlider *q;
};

} // namespace Tvl::Widgets
