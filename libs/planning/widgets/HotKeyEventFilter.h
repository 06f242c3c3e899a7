#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QAction;

namespace Tvl::AppWidgets {

// Turns a pressed program-wide hot key into its action. Hot keys are numbered
// from 1 in the order of the given actions; the registration refuses a key
// combination that another number already holds.
class HotKeyEventFilter : public QObject
{
public:
    // The actions are not owned; a destroyed one is passed over.
    explicit HotKeyEventFilter(const QVector<QAction *> &globalActions, QObject *parent = nullptr);
    ~HotKeyEventFilter() override;

    // False for no key or a key another number holds.
    bool registerHotKey(int id, int keyCombination);
    int registeredCount() const { return m_keys.size(); }
    // The number a key combination is registered under; 0 for none.
    int idOf(int keyCombination) const;
    // Triggers the action of that number when it is enabled; true when handled.
    bool hotKeyPressed(int id);

private:
    QVector<QPointer<QAction>> m_actions;
    QVector<QPair<int, int>> m_keys;
};

} // namespace Tvl::AppWidgets
