#include "widgets/QProgressBarEx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Tvl::Widgets {

QProgressBarEx::QProgressBarEx(QWidget *parent, bool showCancelButton)
    : QWidget(parent)
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_label(new QLabel(m_bar))
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel);

    // The label lies on the bar itself, centred, so the text is drawn over the bar.
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(m_label, 0, Qt::AlignCenter);

    connect(m_bar, &QProgressBar::valueChanged, this, &QProgressBarEx::ProgressLabelUpdate);
    connect(m_cancel, &QPushButton::clicked, this, &QProgressBarEx::canceled);
    m_cancel->setVisible(showCancelButton);
    ProgressLabelUpdate();
}

int QProgressBarEx::minimum() const
{
    return m_bar->minimum();
}

int QProgressBarEx::maximum() const
{
    return m_bar->maximum();
}

int QProgressBarEx::value() const
{
    return m_bar->value();
}

QString QProgressBarEx::text() const
{
    return m_text;
}

QString QProgressBarEx::labelText() const
{
    return m_label->text();
}

bool QProgressBarEx::isCancelButtonVisible() const
{
    return !m_cancel->isHidden();
}

void QProgressBarEx::setRange(int min, int max)
{
    m_bar->setRange(min, max);
}

void QProgressBarEx::setValue(int value)
{
    m_bar->setValue(value);
}

void QProgressBarEx::showCancelButton(bool bShow)
{
    m_cancel->setVisible(bShow);
}

void QProgressBarEx::setText(const QString &sText)
{
    m_text = sText;
    ProgressLabelUpdate();
}

void QProgressBarEx::ProgressLabelUpdate()
{
    // The raw value is shown, not a share of the range.
    const QString value = QString::number(m_bar->value());
    if (m_text.isEmpty())
        m_label->setText(value + QLatin1Char('%'));
    else
        m_label->setText(m_text + QStringLiteral(" (") + value + QStringLiteral("%)"));
}

} // namespace Tvl::Widgets
