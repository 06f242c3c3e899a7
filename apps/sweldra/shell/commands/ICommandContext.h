#pragma once

#include <QMessageBox>
#include <QStringList>

class ChartView;
class ProjectManagement;
class QDialog;
class QWidget;

namespace Tvl::Util {
class IFileChooser;
class IProgress;
class InspectionArea;
class IUserPrompt;
} // namespace Tvl::Util

// What a command of the main window reaches: the open project, the chart view and the
// inspection area, the window its dialogs sit over, the modal dialogs, message boxes and file
// dialogs (which tests answer) and the one progress display.
class ICommandContext
{
public:
    virtual ~ICommandContext() = default;

    virtual ProjectManagement &project() const = 0;
    virtual ChartView *chartView() const = 0;
    virtual Tvl::Util::InspectionArea &inspectionArea() = 0;

    virtual QWidget *dialogParent() = 0;
    // True when the dialog was accepted.
    virtual bool runDialog(QDialog &dialog) = 0;
    virtual void inform(QMessageBox::Icon icon, const QString &title, const QString &text) = 0;
    // A save of a project file right after a change that failed, told as the project's save
    // tells it; failure is "<path>: <reason>", nothing is told when it is empty.
    void informFailedSave(const QString &failure)
    {
        if (!failure.isEmpty())
            inform(QMessageBox::Critical, QStringLiteral("Save Project"),
                QStringLiteral("The project could not be saved: ") + failure);
    }
    // The point edits a commit could not write, each file with its reason; nothing is told when
    // the notice is empty.
    void informRefusedEdits(const QString &title, const QString &notice)
    {
        if (!notice.isEmpty())
            inform(QMessageBox::Warning, title, notice);
    }
    // What the project queued for the user (ProjectManagement::takeNotices), each in its box.
    void informNotices(const QString &title, const QStringList &notices)
    {
        for (const QString &notice : notices)
            inform(QMessageBox::Warning, title, notice);
    }
    // The point files a command could not read (ProjectManagement::unreadPointFiles); nothing
    // is told when there are none.
    void informUnreadPointFiles(const QString &title, const QStringList &unread)
    {
        if (!unread.isEmpty())
            inform(QMessageBox::Warning, title, unread.join(QLatin1Char('\n')));
    }
    // A question with Yes and No; true for Yes.
    virtual bool askQuestion(const QString &title, const QString &text) = 0;
    // A success told with an Open button beside Ok that shows the folder.
    virtual void informWithFolder(const QString &title, const QString &text, const QString &folder) = 0;
    // The message boxes with other buttons than the above, and the file dialogs.
    virtual Tvl::Util::IUserPrompt &prompt() = 0;
    virtual Tvl::Util::IFileChooser &files() = 0;

    // The progress of one long operation, until endProgress; null without a progress display.
    virtual Tvl::Util::IProgress *beginProgress(const QString &title, bool cancellable) = 0;
    // The same shown in the status bar, for the work of the views; a dialog unless a status
    // bar is offered.
    virtual Tvl::Util::IProgress *beginStatusBarProgress(const QString &title, bool cancellable)
    {
        return beginProgress(title, cancellable);
    }
    virtual void endProgress() = 0;
};
