#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::MbeProc::SWShared::FileSets {

// The files an import writes for one line (point file, spatial index, hull, track, per-file
// grid) are written under their staged names (FileSteps::temporaryPathFor) and put in place of
// the line's earlier files together, so that the project never holds a point file beside side
// files of another line. The earlier files are kept aside, listed in a record in the folder with
// the fingerprint of the guard (the project's index), until the index that names the new files
// is saved (settle); a kill in between is resolved at the next open: while the guard is the one
// of before, the earlier files come back, else the kept ones go.

// The staged file of each target over the target, the targets as they were when any move fails
// (with the system's reason). Targets without a staged file are left alone.
bool putInPlace(const QString &folder, const QString &guard, const QStringList &targets,
    QString *reason = nullptr);
// Removes the staged files of the targets.
void discardStaged(const QStringList &targets);
// The guard was saved with the files put in place: the files kept aside go.
void settle(const QString &folder);
// At the open, with the folder's lock held: finishes what a kill left of a put in place (see
// above) and removes staged files of kills before it. True when a file of the record changed.
bool resolveLeft(const QString &folder, const QString &guard);

} // namespace Tvl::MbeProc::SWShared::FileSets
