#pragma once

#include <QComboBox>
#include <QString>
#include <QTabWidget>
#include <QVariant>

// Small pieces of the drivers' set-up and online forms.
namespace FormParts {

// The widget, named for tests and style sheets.
template <class Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The item whose data is the value, else the first.
inline void selectData(QComboBox *list, const QVariant &value)
{
    const int index = list->findData(value);
    list->setCurrentIndex(index < 0 ? 0 : index);
}

// The current item's data as a number; 0 without a current item.
inline int currentId(const QComboBox *list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

// Shows the first count of the editors as tabs, each titled with the prefix and its number.
// The tabs hold the editors without owning them.
template <class Editors>
void showNumberedTabs(QTabWidget *tabs, const Editors &editors, int count, const QString &prefix)
{
    while (tabs->count() > count)
        tabs->removeTab(tabs->count() - 1);
    while (tabs->count() < count) {
        const int n = tabs->count();
        tabs->addTab(editors[static_cast<size_t>(n)].get(), prefix + QString::number(n + 1));
    }
}

// Takes the editors back from the tabs, for their owner to delete them.
template <class Editors> void releaseTabs(QTabWidget *tabs, Editors &editors)
{
    while (tabs->count() > 0)
        tabs->removeTab(tabs->count() - 1);
    for (auto &editor : editors)
        editor->setParent(nullptr);
}

} // namespace FormParts
