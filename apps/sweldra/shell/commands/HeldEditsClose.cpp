/*
 * Handles point edits that their files refused, and project saves that collide with another
 * instance's save, at the moments when work could be lost: closing, saving, undoing and the
 * session's end. While the user is there, the functions retry or ask through the command context.
 * At the session's end nobody can answer, so the outcome is written to QSettings under two keys,
 * one for the text and one for the paths of the kept files. The next start reads both, removes
 * them and shows a single message.
 */
#include "shell/commands/HeldEditsClose.h"

#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace {

const char *const droppedKey = "SessionEnd/DroppedPointEdits";
// The files the session's end kept beside the other instance's, checked at the next start.
const char *const keptKey = "SessionEnd/KeptBeside";

// What is held, each file with its count and reason.
QString heldEdits(ProjectManagement &project)
{
    // An empty string means "nothing held" to the callers that test the result, so a project that
    // holds edits but gives no notice gets a general sentence instead.
    const QString notice = project.refusedPointEditsNotice();
    return notice.isEmpty() ? QStringLiteral("Point edits that their files refused are held.")
                            : notice;
}

} // namespace

// Commits again before reporting, and so may write to the point files. The early return spares
// that commit when no project is open or nothing is held. The flag is read a second time
// afterwards, as the commit may have emptied the held edits.
QString stillHeldEdits(ProjectManagement &project)
{
    if (!project.isOpen() || !project.holdsRefusedEdits())
        return QString();
    project.commitPointEdits(false, 0, QString());
    return project.holdsRefusedEdits() ? heldEdits(project) : QString();
}

// The question is put only when the retry leaves edits held; with nothing held the close may go on
// at once.
bool mayCloseProject(ICommandContext &context, const QString &title)
{
    const QString held = stillHeldEdits(context.project());
    const bool may = held.isEmpty()
        || context.askQuestion(
            title, held + QStringLiteral("\n\nClosing the project drops them. Close it anyway?"));
    // Offered only once the close is certain, so a user who backs out is not asked about a merge
    // too. The answer does not change the result: No to the merge still lets the close go on.
    if (may)
        askToSaveTogether(context, title);
    return may;
}

QString saveTogetherQuestion(const ProjectManagement::SaveMerge &offer, const QString &indexPath)
{
    // Turns a list into the tail of a sentence: two lines "a" and "b" give ": a, b", and an empty
    // list gives nothing, so the count before it runs straight into the full stop.
    const auto named = [](const QStringList &lines) {
        return lines.isEmpty() ? QString() : QStringLiteral(": ") + lines.join(QStringLiteral(", "));
    };
    QString text = QStringLiteral("Another instance saved the project %1 while the disk of its "
                                  "folder was not reachable.\n\n"
                                  "Its save brings %2 line(s)%3.\nThis instance brings %4 line(s)%5.")
                       .arg(QDir::toNativeSeparators(indexPath))
                       .arg(offer.fromThere.size())
                       .arg(named(offer.fromThere))
                       .arg(offer.fromHere.size())
                       .arg(named(offer.fromHere));
    // This part and the next appear only when their lists have entries, so the usual question
    // stays short.
    if (!offer.conflicts.isEmpty())
        text += QStringLiteral("\nChanged by both, the other instance's change is kept and this "
                               "one's is not saved%1.")
                    .arg(named(offer.conflicts));
    if (!offer.notCarried.isEmpty())
        text += QStringLiteral("\nAdded here but not saved, their point files are not in the "
                               "folder%1.")
                    .arg(named(offer.notCarried));
    // The question ends its line, so that a box shortening the lists above it shows it first.
    text += QStringLiteral("\n\nSave both together?\nThis instance's other project files that "
                           "differ from the other's are kept beside them. No saves nothing.");
    return text;
}

// Does nothing when the project has no merge to offer. The offer shown is the same object that is
// accepted, so the user agrees to exactly the lines listed in the question.
void askToSaveTogether(ICommandContext &context, const QString &title)
{
    ProjectManagement &project = context.project();
    const std::optional<ProjectManagement::SaveMerge> offer = project.mergeOffer();
    if (!offer)
        return;
    if (context.askQuestion(title, saveTogetherQuestion(*offer, project.getIndexFilePath())))
        project.acceptMerge(*offer);
}

// To be called after the save, since the note describes a merge already made; an empty note means
// there was none and no box appears.
void tellMergeMade(ICommandContext &context, const QString &title)
{
    const QString note = context.project().takeMergeNote();
    if (!note.isEmpty())
        context.inform(QMessageBox::Information, title,
            QStringLiteral("Project Files were saved to disk.\n\n") + note);
}

namespace {

// Told at the next start after what is told there already.
void tellAtNextStart(const QString &text)
{
    // Appends rather than replaces, because one session's end can leave several messages: dropped
    // edits first and kept files after them become one text with a blank line between.
    QSettings settings;
    const QString before = settings.value(QLatin1String(droppedKey)).toString();
    settings.setValue(QLatin1String(droppedKey),
        before.isEmpty() ? text : before + QStringLiteral("\n\n") + text);
}

} // namespace

void noteEditsDroppedAtSessionEnd(const QString &held)
{
    if (held.isEmpty())
        return;
    tellAtNextStart(QStringLiteral("The session ended while point edits were held, and the "
                                   "project was closed without them.\n\n")
        + held);
}

// Three outcomes are told apart: the two saves were merged after all, this side's files were put
// beside the other's, or some could not be written. The merge note is therefore taken after the
// attempt to keep the files, and both messages may be left for the next start.
void keepOwnFilesAtSessionEnd(ProjectManagement &project)
{
    QStringList failures;
    const QStringList kept = project.keepOwnFilesBeside(&failures);
    if (const QString merged = project.takeMergeNote(); !merged.isEmpty())
        tellAtNextStart(QStringLiteral("The session's end saved the project %1 together with "
                                       "another instance's save.\n\n")
                            .arg(QDir::toNativeSeparators(project.getIndexFilePath()))
            + merged);
    // Neither kept nor failed files means there is nothing more to tell; a merge note has already
    // been stored above.
    if (kept.isEmpty() && failures.isEmpty())
        return;
    QString text = QStringLiteral("The session ended while another instance's save of the "
                                  "project %1 waited to be put together with this one's: "
                                  "nothing was saved into the project.")
                       .arg(QDir::toNativeSeparators(project.getIndexFilePath()));
    if (!kept.isEmpty()) {
        text += QStringLiteral("\nThis instance's version of its files is kept beside them: ")
            + kept.join(QStringLiteral(", "));
        // Added to the paths already stored, so files from an earlier session's end that has not
        // been told yet are still checked at the next start.
        QSettings settings;
        settings.setValue(QLatin1String(keptKey),
            settings.value(QLatin1String(keptKey)).toStringList() + kept);
    }
    if (!failures.isEmpty())
        text += QStringLiteral("\nNot kept, as they could not be written: ")
            + failures.join(QStringLiteral("; "));
    tellAtNextStart(text);
}

// The stored text decides whether anything is shown. The kept paths need no test of their own,
// since the function that stores them goes on to store a text as well.
void tellEditsDroppedAtSessionEnd(ICommandContext &context)
{
    QSettings settings;
    const QString text = settings.value(QLatin1String(droppedKey)).toString();
    if (text.isEmpty())
        return;
    // Removed before the box opens, so the message is shown once and not again at the following
    // start.
    settings.remove(QLatin1String(droppedKey));
    // Told as kept, they may have been removed or moved since; a folder not there (a disk not
    // mounted) tells nothing of them.
    QStringList gone;
    for (const QString &path : settings.value(QLatin1String(keptKey)).toStringList()) {
        // The paths are turned back to Qt's separators for the test. A file counts as gone only if
        // its folder is there and the file is not: with the whole folder missing, the path is left
        // out of the list.
        const QFileInfo kept(QDir::fromNativeSeparators(path));
        if (!kept.exists() && kept.dir().exists())
            gone << path;
    }
    settings.remove(QLatin1String(keptKey));
    context.inform(QMessageBox::Warning, QStringLiteral("Sweldra"),
        gone.isEmpty() ? text
                       : text
                + QStringLiteral("\n\nOf the files kept beside, these are no longer there "
                                 "(removed or moved since): ")
                + gone.join(QStringLiteral(", ")));
}

// Looks at the held state without trying a commit, unlike the check before a close, so asking for
// an undo writes no point file. The box names the step that was asked for and lists what is held.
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
