#pragma once

#include "modules/ModuleBase.h"

#include <QPointer>
#include <QString>

class ModuleContainer;
class QMainWindow;

namespace Display {

// The display management: owns the docking window that becomes the main
// window's central widget. Lives in the GUI thread and subscribes to nothing.
// For now only its place among the modules and the docking window.
class Handling : public ModuleBase
{
    Q_OBJECT

public:
    Handling(QMainWindow *mainWindow, ModuleContainer *container);
    ~Handling() override;

    bool runsInOwnThread() const override { return false; }
    QVector<qint32> subscribedKinds() const override;

    // Made with the main window as parent, which takes it as central widget.
    QMainWindow *dockingMainWindow() const { return m_dockingWindow; }

    // The display set to open at start-up (empty = the last one).
    void setDisplaySetToOpen(const QString &name) { m_displaySetToOpen = name; }
    const QString &displaySetToOpen() const { return m_displaySetToOpen; }

    void saveDisplaySets(bool refreshFirst);
    void deleteAllDisplays();

signals:
    void cursorMessage(const QString &text);
    void activeDisplaysChanged();
    // 1: restoring the positions of the displays failed.
    void errorOccurred(int code);
    void displaySetLoaded();

private:
    QPointer<QMainWindow> m_dockingWindow;
    [[maybe_unused]] ModuleContainer *m_container;
    QString m_displaySetToOpen;
};

} // namespace Display
