#include "widgets/bars/SliderToolBar.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace Tvl::Widgets {

SliderToolBar::SliderToolBar(QWidget *parent)
    : QToolBar(parent)
{
    setWindowTitle(tr("Slice box Slider"));
    setObjectName(QStringLiteral("SliceBoxSliderToolBar"));
    m_slider = new QSlider(orientation(), this);
    addWidget(m_slider);
    addSeparator();
    m_edit = new QLineEdit(this);
    m_edit->setReadOnly(true);
    m_edit->setAlignment(Qt::AlignCenter);
    addWidget(m_edit);
    m_slider->setSizePolicy(QSizePolicy::Expanding, m_slider->sizePolicy().verticalPolicy());
    m_edit->setSizePolicy(QSizePolicy::Maximum, m_edit->sizePolicy().verticalPolicy());
    m_edit->setMaximumWidth(5 * m_edit->height());
    connect(this, &QToolBar::orientationChanged, this, &SliderToolBar::OnChangeOrientation);
    connect(m_slider, &QSlider::valueChanged, this, &SliderToolBar::valueChanged);
}

void SliderToolBar::setRange(int min, int max, int value)
{
    const QSignalBlocker blocker(m_slider);
    m_slider->setMinimum(1);
    m_slider->setMaximum(max);
    m_slider->setSingleStep(1);
    m_slider->setPageStep((max - min) / 4);
    m_slider->setValue(value);
}

void SliderToolBar::setInvertedAppearance(bool inverted)
{
    m_slider->setInvertedAppearance(inverted);
}

void SliderToolBar::setText(const QString &text)
{
    m_edit->setText(text);
}

QString SliderToolBar::text() const
{
    return m_edit->text();
}

void SliderToolBar::OnChangeOrientation(Qt::Orientation orientation)
{
    m_slider->setOrientation(orientation);
}

} // namespace Tvl::Widgets
