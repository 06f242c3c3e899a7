#pragma once

#include <QObject>

#include <functional>

class DiaEditFootPrints;
class MainWindow;

// The context-menu commands on one footprint, which they read from the triggering action's
// "fp" property: its information to the clipboard, and the footprints of its cell edited by
// list as one undo step.
class FootprintCommands : public QObject
{
    Q_OBJECT

public:
    explicit FootprintCommands(MainWindow &window);
    ~FootprintCommands() override;

    // Tests answer the edit dialog here (it closes itself); none: exec.
    static void setDialogHook(std::function<void(DiaEditFootPrints &)> hook);

public slots:
    void OnCopyPointToClipboard();
    void OnEditFootPrints();

private:
    MainWindow &m_window;
};
