#include "widgets/forms/QLineEditEx.h"

#include <QPalette>

namespace Tvl::Widgets {

QLineEditEx::QLineEditEx(QWidget *parent)
    : QLineEdit(parent)
    , m_active(palette().color(QPalette::Active, backgroundRole()))
    , m_inactive(palette().color(QPalette::Inactive, backgroundRole()))
{ }

void QLineEditEx::setReadOnly(bool readOnly)
{
    if (readOnly == isReadOnly())
        return;
    QPalette colours = palette();
    const QPalette::ColorRole role = backgroundRole();
    if (readOnly) {
        m_active = colours.color(QPalette::Active, role);
        m_inactive = colours.color(QPalette::Inactive, role);
        const QColor greyed = colours.color(QPalette::Disabled, role);
        colours.setColor(QPalette::Active, role, greyed);
        colours.setColor(QPalette::Inactive, role, greyed);
    } else {
        colours.setColor(QPalette::Active, role, m_active);
        colours.setColor(QPalette::Inactive, role, m_inactive);
    }
    setPalette(colours);
    QLineEdit::setReadOnly(readOnly);
}

} // namespace Tvl::Widgets
