#include "shell/commands/HeldEditsClose.h"

#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"

namespace {

// What is held, each file with its count and reason.
QString heldEdits(ProjectManagement &project)
{
    const QString notice = project.refusedPointEditsNotice();
    return notice.isEmpty() ? QStringLiteral("Point edits that their files refused are held.")
                            : notice;
}

} // namespace

bool mayCloseProject(ICommandContext &context, const QString &title)
{
    ProjectManagement &project = context.project();
    if (!project.isOpen() || !project.holdsRefusedEdits())
        return true;
    // The file may take them now.
    project.commitPointEdits(false, 0, QString());
    if (!project.holdsRefusedEdits())
        return true;
    return context.askQuestion(title,
        heldEdits(project)
            + QStringLiteral("\n\nClosing the project drops them. Close it anyway?"));
}

bool mayStepUndoStack(ICommandContext &context, bool undo)
{
    ProjectManagement &project = context.project();
    if (!project.holdsRefusedEdits())
        return true;
    const QString step = undo ? QStringLiteral("Undo") : QStringLiteral("Redo");
    context.inform(QMessageBox::Warning, step,
        step
            + QStringLiteral(" is not possible while point edits that their file refused are "
                             "held: they were made after the steps it takes back or puts "
                             "again, and would be written over them. Once the file takes them, "
                             "save the project: the edits are then the last step.\n\n")
            + heldEdits(project));
    return false;
}
