#pragma once

#include <QObject>

#include <functional>

class DiaExportPoints;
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

    // Tests answer the dialog (it closes itself), the questions and read the outcome's text;
    // none: the real dialog and boxes.
    static void setDialogHook(std::function<void(DiaExportPoints &)> hook);
    static void setQuestionHook(std::function<bool(const QString &)> hook);
    static void setMessageHook(std::function<void(const QString &)> hook);

    static QString outcomeText(int count, bool cancelled, const QString &incompleteFile);

private:
    bool ask(const QString &text);
    ICommandContext &m_context;
    PointExportOptions &m_stored;
};
