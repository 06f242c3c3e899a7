#pragma once

#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;
struct MenuItem;

// The main window's menus, actions and tool bars, built in their order from one table. Every
// action and menu carries its object name; the window connects the actions to its slots.
class MainMenuForm
{
public:
    // undo and redo are the stack's own actions, put into the Edit menu.
    MainMenuForm(QMainWindow &window, QAction *undo, QAction *redo);

    // Null when there is none of that object name.
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QToolBar *mainToolBar() const { return m_main; }
    QToolBar *gridToolBar() const { return m_grid; }
    QToolBar *validationToolBar() const { return m_validation; }
    QComboBox *attributeCombo() const { return m_attributes; }

    struct Binding
    {
        QAction *action;
        const MenuItem *item;
    };
    // Every table action with its line, in menu order.
    const QList<Binding> &bindings() const { return m_bindings; }

    // The filter tool bar's entries after its own combo box.
    void fillFilterToolBar(QToolBar *bar) const;
    // The action of a grid attribute code 1 .. 14; null for others.
    QAction *attributeAction(int attribute) const;
    static QString attributeActionName(int attribute);

private:
    void buildMenus(QAction *undo, QAction *redo);
    void buildToolBars(QAction *undo, QAction *redo);
    void addActions(QToolBar *bar, const QStringList &names) const;

    QMainWindow &m_window;
    QList<Binding> m_bindings;
    QToolBar *m_main = nullptr;
    QToolBar *m_grid = nullptr;
    QToolBar *m_validation = nullptr;
    QComboBox *m_attributes = nullptr;
};
