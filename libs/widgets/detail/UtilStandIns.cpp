#include "widgets/detail/UtilStandIns.h"

#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace Tvl::Widgets::detail {

namespace {

// Keeps the columns of a view spread over the view's width.
class ColumnResizer : public QObject
{
public:
    explicit ColumnResizer(QObject *view)
        : QObject(view)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            if (auto *table = qobject_cast<QTableView *>(watched))
                table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            else if (auto *tree = qobject_cast<QTreeView *>(watched))
                tree->header()->setSectionResizeMode(QHeaderView::Stretch);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepSelectionColors(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
        QBrush(palette.color(QPalette::Active, QPalette::Highlight)));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
        QBrush(palette.color(QPalette::Active, QPalette::HighlightedText)));
    widget->setPalette(palette);
}

void installColumnResizer(QObject *view)
{
    if (view)
        new ColumnResizer(view); // owned by the view
}

} // namespace Tvl::Widgets::detail
