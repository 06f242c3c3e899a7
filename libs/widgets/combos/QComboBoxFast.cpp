#include "widgets/combos/QComboBoxFast.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QListView>

namespace Tvl::Widgets {

QComboBoxFast::QComboBoxFast(QWidget *parent)
    : QComboBox(parent)
{
    tuneListView(qobject_cast<QListView *>(view()));
    tuneCompleter(completer());
}

void QComboBoxFast::tuneListView(QListView *view)
{
    if (!view)
        return;
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::Batched);
}

void QComboBoxFast::tuneCompleter(QCompleter *completer)
{
    if (!completer)
        return;
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setModelSorting(QCompleter::CaseSensitivelySortedModel);
    tuneListView(qobject_cast<QListView *>(completer->popup()));
}

} // namespace Tvl::Widgets
