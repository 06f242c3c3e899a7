#pragma once

#include <QObject>

class ICommandContext;
class TrackExportOptions;

// "Export Tracks...": the dialog with the stored options, the overwrite question, the export with
// the chosen systems switched off under a progress display, and its outcome told.
class ExportTracksCommand : public QObject
{
    Q_OBJECT

public:
    ExportTracksCommand(
        ICommandContext &context, TrackExportOptions &stored, QObject *parent = nullptr);
    ~ExportTracksCommand() override;

    // The number of tracks written; below 0 after a cancel, 0 when none or not run.
    int open();

private:
    ICommandContext &m_context;
    TrackExportOptions &m_stored;
};
