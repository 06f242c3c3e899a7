#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::Util {

// The usable files of one folder: those another program is not writing, optionally leaving out
// the names already handed on.
class FolderState
{
public:
    FolderState();
    // knownNames may be null; it is not owned and grows when files() remembers names.
    FolderState(const QString &folder, const QStringList &nameFilters, QStringList *knownNames);

    // File names matching the filters, unsorted; only writable ones while writableOnly is set.
    QStringList entryList() const;
    // True without a known-names list or when the name is not in it (case ignored).
    bool isNew(const QString &name) const;
    // Exists, is not hidden and, while writableOnly is set, can be written and is not locked.
    bool isUsable(const QString &name) const;
    // The new usable files in listing order; remember adds them to the known names.
    QStringList files(bool fullPaths, bool remember);

    QString folder;
    QStringList nameFilters;
    bool writableOnly = true;
    QStringList *knownNames = nullptr;
};

} // namespace Tvl::Util
