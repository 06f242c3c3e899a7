#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Tvl {
namespace Widgets {

// A progress bar with a text label in front and a Cancel button behind it.
class QProgressBarEx : public QWidget
{
    Q_OBJECT

public:
    explicit QProgressBarEx(QWidget *parent = nullptr);

    int minimum() const;
    int maximum() const;
    int value() const;
    QString text() const;

    void setCancelButtonVisible(bool visible);
    bool isCancelButtonVisible() const;

public slots:
    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setText(const QString &text);

signals:
    void canceled();

private:
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
};

} // namespace Widgets
} // namespace Tvl
