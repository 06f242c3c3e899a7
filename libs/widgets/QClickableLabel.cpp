#include "widgets/QClickableLabel.h"

namespace Tvl {
namespace Widgets {

QClickableLabel::QClickableLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

QClickableLabel::~QClickableLabel() = default;

void QClickableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace Widgets
} // namespace Tvl
