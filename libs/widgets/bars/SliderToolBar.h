#pragma once

#include <QToolBar>

class QLineEdit;
class QSlider;

namespace Tvl::Widgets {

// The slice slider: picks a slice of the inspection area, with a read-only text beside it.
class SliderToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit SliderToolBar(QWidget *parent = nullptr);

    // The minimum is always 1; min only enters the page step. Emits nothing.
    void setRange(int min, int max, int value);
    void setInvertedAppearance(bool inverted);
    void setText(const QString &text);
    QString text() const;
    QSlider *slider() const { return m_slider; }

signals:
    void valueChanged(int nPosition);

public slots:
    void OnChangeOrientation(Qt::Orientation orientation);

private:
    QSlider *m_slider = nullptr;
    QLineEdit *m_edit = nullptr;
};

} // namespace Tvl::Widgets
