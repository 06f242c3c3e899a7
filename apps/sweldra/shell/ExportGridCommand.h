#pragma once

#include <QObject>

#include <functional>

class MainWindow;

namespace Tvl::AppWidgets {
class DiaExportGrid;
}

// "Export Grid...": the grid export dialog with the kept settings and the project's choices,
// the export under a progress display and its outcome told.
class ExportGridCommand : public QObject
{
    Q_OBJECT

public:
    explicit ExportGridCommand(MainWindow &window);
    ~ExportGridCommand() override;

    // True when the grid was exported; nothing happens for a project without point files.
    bool open();

    static void setDialogHook(std::function<void(Tvl::AppWidgets::DiaExportGrid &)> hook);

private:
    MainWindow &m_window;
};
