#pragma once

#include <QStackedWidget>

namespace Tvl::Widgets {

// A stacked widget sized by its current page only, so that a small page does not keep the
// room a larger hidden page asks for.
class QStackedWidgetEx : public QStackedWidget
{
    Q_OBJECT

public:
    explicit QStackedWidgetEx(QWidget *parent = nullptr);

    // The current page's minimum size; invalid without a page.
    QSize sizeHint() const override;
    // The current page's minimum size hint; invalid without a page.
    QSize minimumSizeHint() const override;
};

} // namespace Tvl::Widgets
