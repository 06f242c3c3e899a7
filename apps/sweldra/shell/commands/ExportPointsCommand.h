#pragma once

#include <QObject>
#include <QStringList>

class ICommandContext;
class PointExportOptions;

// "Export Points...": the dialog with the stored options, the questions about missing
// metadata and existing outputs, the export under a progress display and its outcome told.
class ExportPointsCommand : public QObject
{
    Q_OBJECT

public:
    ExportPointsCommand(
        ICommandContext &context, PointExportOptions &stored, QObject *parent = nullptr);
    ~ExportPointsCommand() override;

    // The number of files created; below 0 after a cancel, 0 when none or not run.
    int open();

    // failures: each output not made or not written in full, with its reason.
    static QString outcomeText(
        int count, bool cancelled, const QString &incompleteFile, const QStringList &failures);

private:
    ICommandContext &m_context;
    PointExportOptions &m_stored;
};
