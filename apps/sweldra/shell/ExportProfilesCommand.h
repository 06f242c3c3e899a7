#pragma once

#include <QObject>

#include <functional>

class DiaExportProfiles;
class MainWindow;

// "Export Profiles...": the dialog with the stored options, the overwrite question, the export
// under a progress display and its outcome told.
class ExportProfilesCommand : public QObject
{
    Q_OBJECT

public:
    explicit ExportProfilesCommand(MainWindow &window);
    ~ExportProfilesCommand() override;

    // The number of profiles written; below 0 after a cancel, 0 when none or not run.
    int open();

    static void setDialogHook(std::function<void(DiaExportProfiles &)> hook);

private:
    MainWindow &m_window;
};
