#pragma once

#include "filter/FilterGroup.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Filter {

// The user's filter groups, one definition file each in the filter folder.
class FilterGroupCollection
{
public:
    // The per-user folder shared by all projects.
    static QString filterFolder();

    // True when a group of that description was there already; the copy is added anyway.
    bool add(const FilterGroup &group);
    FilterGroup *find(const QString &description);
    int indexOf(const QString &description) const;
    bool hasDuplicate(const QString &description) const;
    int maxBorderCells() const;
    void clear() { groups.clear(); }

    bool loadFromFolder(const QString &folder);
    // Every group is attempted; false when any could not be written or has a description
    // that cannot name a file. Files of groups no longer present go to the recycle bin; the
    // files that did not read as groups stay.
    // Each group that could not be written adds "file: reason" to failures.
    bool saveToFolder(const QString &folder, QStringList *failures = nullptr);
    // Loads the folder, or when there is none yet creates it with the built-in groups.
    bool loadOrCreateFolder(const QString &folder);

    std::vector<FilterGroup> groups;
    // The files of the folder last loaded that did not read as groups (cut, zeroed, another
    // program's): they are the user's and are left where they are.
    QStringList unreadFiles;
};

} // namespace Tvl::Filter
