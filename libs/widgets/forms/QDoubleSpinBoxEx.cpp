#include "widgets/forms/QDoubleSpinBoxEx.h"

namespace Tvl::Widgets {

QDoubleSpinBoxEx::QDoubleSpinBoxEx(QWidget *parent)
    : QDoubleSpinBox(parent)
    , m_accepted(QDoubleSpinBox::value())
    , m_requested(QDoubleSpinBox::value())
{ }

void QDoubleSpinBoxEx::setValue(double value)
{
    QDoubleSpinBox::setValue(value);
    m_requested = value;
    m_accepted = QDoubleSpinBox::value();
}

double QDoubleSpinBoxEx::value() const
{
    const double shown = QDoubleSpinBox::value();
    return shown != m_accepted ? shown : m_requested;
}

} // namespace Tvl::Widgets
