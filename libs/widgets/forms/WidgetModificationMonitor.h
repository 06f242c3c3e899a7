#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <set>

class QWidget;

namespace Tvl::Widgets {

// Tells a page that the user changed one of its input controls. Changes the program makes
// are not reported: suspend the monitor while filling, and spin boxes, check boxes and plain
// combo boxes count only while they have the keyboard focus.
class WidgetModificationMonitor : public QObject
{
    Q_OBJECT

public:
    explicit WidgetModificationMonitor(QWidget *container = nullptr, bool monitorButtons = false);

    // Connects the controls that exist now; controls created later are not seen.
    void addWidget(QWidget *container, bool monitorButtons = false);
    void addExcludedWidget(QWidget *widget);
    void setEnableWidget(QWidget *widget);
    // Drops a pending deferred report.
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }
    void notifyModified();

    // When positive, changes within this time are reported once, this long after the last.
    int delayMs = 0;

    // The timer of deferred reports; tests drive it.
    QTimer *delayTimer() { return &m_delayTimer; }

signals:
    void OnWidgetModified(QWidget *pWidget);

public slots:
    void OnWidgetModifiedSL();

private slots:
    void onDelayTimeout();

private:
    void connectControls(QWidget *container, bool monitorButtons);

    std::set<QWidget *> m_monitoredWidgets;
    std::set<QObject *> m_excludedObjects;
    QPointer<QWidget> m_enableWidget;
    bool m_suspended = false;
    QTimer m_delayTimer;
};

} // namespace Tvl::Widgets
