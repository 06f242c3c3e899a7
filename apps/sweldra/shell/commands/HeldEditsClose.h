#pragma once

#include "project/ProjectManagement.h"

#include <QString>

class ICommandContext;

// The held point edits tried once more (the file may take them now); what is still held, each
// file with its count and reason, empty when nothing is.
QString stillHeldEdits(ProjectManagement &project);

// Before a command closes the open project: the point edits their files refused are tried
// once more, and when some are still held the user is asked whether the close may drop them.
// True when the close may go on.
bool mayCloseProject(ICommandContext &context, const QString &title);

// Before a save (the close's too) where another instance saved the project while the disk of
// its folder was not reachable: the user is asked whether the save puts both together. No
// leaves the save to refuse, writing nothing.
void askToSaveTogether(ICommandContext &context, const QString &title);
// Where the save of the command just run put both instances' work together: what it kept
// beside, where, and what to rebuild, as Save Project tells it.
void tellMergeMade(ICommandContext &context, const QString &title);
// The text of that question: what each side brings, then the question and what No does.
QString saveTogetherQuestion(const ProjectManagement::SaveMerge &offer, const QString &indexPath);

// Before an undo or redo of the stack: refused, saying why, while point edits are held (they
// were made after every step of the stack and would be written over what the step puts back).
// True when the step may run.
bool mayStepUndoStack(ICommandContext &context, bool undo);

// The session's end drops held edits without a box: they are told at the next start.
void noteEditsDroppedAtSessionEnd(const QString &held);
// The session's end while another instance's save waits: nobody answers whether to put both
// together, so this side's files go beside the other's, named at the next start.
void keepOwnFilesAtSessionEnd(ProjectManagement &project);
void tellEditsDroppedAtSessionEnd(ICommandContext &context);
