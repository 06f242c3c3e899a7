#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QShortcut>

class QWidget;

namespace Tvl::Platform {

// A hot key of the program. System-wide hot keys are not available here: the key acts while any
// window of the program has the focus, as an application-wide shortcut.
class GlobalHotKey : public QObject
{
    Q_OBJECT

public:
    // window: any window of the program; it owns the hot key. An empty sequence registers
    // nothing.
    GlobalHotKey(const QKeySequence &keys, QWidget *window);
    ~GlobalHotKey() override;

    bool isRegistered() const;
    QKeySequence keys() const;

signals:
    void activated();

private:
    // Owned by the window as well, so it may go first.
    QPointer<QShortcut> m_shortcut;
};

} // namespace Tvl::Platform
