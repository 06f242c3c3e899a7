#include "widgets/forms/QStackedWidgetEx.h"

namespace Tvl::Widgets {

QStackedWidgetEx::QStackedWidgetEx(QWidget *parent)
    : QStackedWidget(parent)
{
    // A page change must make the layout ask for the new page's size.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize QStackedWidgetEx::sizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->minimumSize() : QSize();
}

QSize QStackedWidgetEx::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->minimumSizeHint() : QSize();
}

} // namespace Tvl::Widgets
