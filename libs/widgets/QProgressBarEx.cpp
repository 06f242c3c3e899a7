#include "widgets/QProgressBarEx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Tvl {
namespace Widgets {

QProgressBarEx::QProgressBarEx(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &QProgressBarEx::canceled);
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
    return m_label->text();
}

void QProgressBarEx::setCancelButtonVisible(bool visible)
{
    m_cancel->setVisible(visible);
}

bool QProgressBarEx::isCancelButtonVisible() const
{
    return !m_cancel->isHidden();
}

void QProgressBarEx::setRange(int minimum, int maximum)
{
    m_bar->setRange(minimum, maximum);
}

void QProgressBarEx::setValue(int value)
{
    m_bar->setValue(value);
}

void QProgressBarEx::setText(const QString &text)
{
    m_label->setText(text);
}

} // namespace Widgets
} // namespace Tvl
