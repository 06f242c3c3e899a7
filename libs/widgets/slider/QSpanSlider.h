#pragma once

#include <QSlider>

#include <memory>

namespace Tvl::Widgets {

class QSpanSliderPrivate;

// A slider with two handles that select a span within its range; the span between the
// handles is drawn as a highlighted bar.
class QSpanSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int lowerValue READ lowerValue WRITE setLowerValue)
    Q_PROPERTY(int upperValue READ upperValue WRITE setUpperValue)
    Q_PROPERTY(int lowerPosition READ lowerPosition WRITE setLowerPosition)
    Q_PROPERTY(int upperPosition READ upperPosition WRITE setUpperPosition)
    Q_PROPERTY(bool showRail READ showRail WRITE setShowRail)
    Q_PROPERTY(
        HandleMovementMode handleMovementMode READ handleMovementMode WRITE setHandleMovementMode)

public:
    enum SpanHandle
    {
        NoHandle = 0,
        LowerHandle = 1,
        UpperHandle = 2
    };
    enum HandleMovementMode
    {
        FreeMovement = 0,
        NoCrossing = 1,
        NoOverlapping = 2
    };
    Q_ENUM(HandleMovementMode)

    explicit QSpanSlider(QWidget *parent = nullptr);
    explicit QSpanSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QSpanSlider() override;

    int lowerValue() const;
    int upperValue() const;
    int lowerPosition() const;
    int upperPosition() const;
    bool showRail() const;
    HandleMovementMode handleMovementMode() const;
    void setHandleMovementMode(HandleMovementMode mode);

public slots:
    void setLowerValue(int lower);
    void setUpperValue(int upper);
    void setSpan(int lower, int upper);
    void setLowerPosition(int lower);
    void setUpperPosition(int upper);
    void setShowRail(bool show);

signals:
    void spanChanged(int lower, int upper);
    void lowerValueChanged(int lower);
    void upperValueChanged(int upper);
    void lowerPositionChanged(int lower);
    void upperPositionChanged(int upper);
    void sliderPressed(Tvl::Widgets::QSpanSlider::SpanHandle handle);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class QSpanSliderPrivate;
    std::unique_ptr<QSpanSliderPrivate> d;
};

} // namespace Tvl::Widgets
