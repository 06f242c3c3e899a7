#pragma once

#include "planning/widgets/ShortcutEntryGroup.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <QVariant>

#include <vector>

class QTabWidget;

namespace Tvl::Widgets {
class GridCtrl;
}

namespace Tvl::AppWidgets {

// The shortcut groups of the program, tab i showing the group with id i.
using ShortcutGroupList = std::vector<ShortcutEntryGroup>;

// Every group loads its keys from the file; false when the file does not exist.
bool loadShortcutGroupList(ShortcutGroupList &list, const QString &path);
// Every group's keys into the file in one write; false with the reason when it could not be
// written (the old file then stays as it was).
bool saveShortcutGroupList(
    const ShortcutGroupList &list, const QString &path, QString *error = nullptr);
// What the user is told when the shortcuts could not be saved to path.
QString shortcutsNotSavedText(const QString &path, const QString &reason);

// Lets the user give the actions their shortcuts group by group and mark keys as global.
// Edits of a shortcut, Defaults and Load change the caller's list at once; the global flags
// reach it on OK.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    ShortcutsDialog(ShortcutGroupList *shortcuts, const ShortcutGroupList *defaults,
        bool globalKeysAllowed, QWidget *parent = nullptr);
    ~ShortcutsDialog() override;

    void accept() override;
    void reject() override;

    void loadDefaults();
    void loadFromFile();
    void saveToFile();
    // The tables' keys and global flags into the list.
    void copyTablesInto(ShortcutGroupList &list) const;
    Tvl::Widgets::GridCtrl *table(int index) const;

protected:
    virtual bool askYesNo(const QString &text);
    virtual void showWarning(const QString &text);
    virtual QString chooseOpenFile(const QString &start);
    virtual QString chooseSaveFile(const QString &start);

private:
    void fillTabs();
    void fillTab(int index, const ShortcutEntryGroup &group);
    void onCellEdited(Tvl::Widgets::GridCtrl *table, int row, int column, const QVariant &value);
    void rebuildIcons();
    ShortcutEntryGroup *groupOf(int id);
    void writeGeometry();

    ShortcutGroupList *m_shortcuts;
    const ShortcutGroupList *m_defaults;
    bool m_globalKeysAllowed;
    QString m_notSet;
    QStringList m_comboTexts;
    std::vector<QVariant> m_comboData;
    // Per group id, one icon per combo item.
    std::vector<std::vector<QIcon>> m_icons;
    QTabWidget *m_tabWidget = nullptr;
};

} // namespace Tvl::AppWidgets
