#include "shell/commands/HeldEditsClose.h"

#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"

#include <QSettings>

namespace {

const char *const droppedKey = "SessionEnd/DroppedPointEdits";

// What is held, each file with its count and reason.
QString heldEdits(ProjectManagement &project)
{
    const QString notice = project.refusedPointEditsNotice();
    return notice.isEmpty() ? QStringLiteral("Point edits that their files refused are held.")
                            : notice;
}

} // namespace

QString stillHeldEdits(ProjectManagement &project)
{
    if (!project.isOpen() || !project.holdsRefusedEdits())
        return QString();
    project.commitPointEdits(false, 0, QString());
    return project.holdsRefusedEdits() ? heldEdits(project) : QString();
}

bool mayCloseProject(ICommandContext &context, const QString &title)
{
    const QString held = stillHeldEdits(context.project());
    return held.isEmpty()
        || context.askQuestion(
            title, held + QStringLiteral("\n\nClosing the project drops them. Close it anyway?"));
}

void noteEditsDroppedAtSessionEnd(const QString &held)
{
    if (held.isEmpty())
        return;
    QSettings settings;
    settings.setValue(QLatin1String(droppedKey),
        QStringLiteral("The session ended while point edits were held, and the project was "
                       "closed without them.\n\n")
            + held);
}

void tellEditsDroppedAtSessionEnd(ICommandContext &context)
{
    QSettings settings;
    const QString text = settings.value(QLatin1String(droppedKey)).toString();
    if (text.isEmpty())
        return;
    settings.remove(QLatin1String(droppedKey));
    context.inform(QMessageBox::Warning, QStringLiteral("Sweldra"), text);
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
