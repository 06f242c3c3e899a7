#pragma once

#include <QColor>
#include <QLabel>

namespace Tvl::Widgets {

// A framed label that reports presses and double clicks, for fields whose value opens
// something.
class QClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QClickableLabel(QWidget *parent = nullptr);
    explicit QClickableLabel(const QString &text, QWidget *parent = nullptr);
    ~QClickableLabel() override;

    void setBackgroundColor(const QColor &color);
    void setTextColor(const QColor &color);
    QColor backgroundColor() const;
    QColor textColor() const;

signals:
    void clicked();
    void double_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace Tvl::Widgets
