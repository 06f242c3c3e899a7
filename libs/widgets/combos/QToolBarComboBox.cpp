#include "widgets/combos/QToolBarComboBox.h"

#include "widgets/detail/ComboSizing.h"

#include <QResizeEvent>

#include <algorithm>

namespace Tvl::Widgets {

QToolBarComboBox::QToolBarComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMaxVisibleItems(25);
}

void QToolBarComboBox::resizeEvent(QResizeEvent *event)
{
    const int h = event->size().height();
    detail::fitComboToHeight(this, h);
    QComboBox::resizeEvent(event);
    if (h != event->oldSize().height())
        setMaximumWidth(sizeHint().width());
}

} // namespace Tvl::Widgets
