#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <map>
#include <set>

class QDialog;

namespace Tvl::Widgets {
class PathWidget;
}

// What the export dialogs and runs share about their output files.
namespace ExportOutputs {

// The first problem of an output path: a file (single file) or a folder that must exist; empty
// when there is none.
QString pathProblem(const QString &path, bool singleFile);
// Output files that stayed empty are deleted and taken out of the set.
void removeEmptyFiles(std::set<QString> &files);
// What lay at an output path before a run opened it: a run removes only what it made or
// wrote, and some writers write their files only at a normal end (BBH, one file per planned
// line) or with their first point (LAS).
struct FileBefore
{
    // A file was there; anything else (a device) tells by its size and time nothing of what a
    // run wrote to it, and counts as no file.
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    // Of the file's first 64 KiB: the time steps in milliseconds or coarser.
    QByteArray headHash;
};
FileBefore fileBefore(const QString &path);
// The file at the path was there before the run and is as it was then: the run neither made
// nor wrote it. A file written again with its old size and first bytes within the file
// system's clock step counts as left.
bool leftAsItWas(const QString &path, const std::map<QString, FileBefore> &before);
// As removeEmptyFiles, and so are the files that received no point (a header alone), by the
// points counted for each path; a path not counted received none. A file the run left as it
// was (before) stays where it is and is taken out of the set.
void removeFilesWithoutPoints(std::set<QString> &files, const std::map<QString, qint64> &points,
    const std::map<QString, FileBefore> &before);
// The chooser's history and the dialog's geometry under the settings name.
void saveDialogSettings(const QDialog &dialog, const Tvl::Widgets::PathWidget &chooser, const QString &name);
void saveDialogGeometry(const QDialog &dialog, const QString &name);

} // namespace ExportOutputs
