#pragma once

#include <QObject>

class ICommandContext;
class ProfileExportOptions;

// "Export Profiles...": the dialog with the stored options, the overwrite question, the export
// under a progress display and its outcome told.
class ExportProfilesCommand : public QObject
{
    Q_OBJECT

public:
    ExportProfilesCommand(
        ICommandContext &context, ProfileExportOptions &stored, QObject *parent = nullptr);
    ~ExportProfilesCommand() override;

    // The number of profiles written; below 0 after a cancel, 0 when none or not run.
    int open();

private:
    ICommandContext &m_context;
    ProfileExportOptions &m_stored;
};
