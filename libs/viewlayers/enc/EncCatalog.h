#pragma once

#include "viewlayers/enc/EncCellEntry.h"
#include "viewlayers/enc/EncFolder.h"

#include <map>
#include <optional>
#include <vector>

namespace Tvl::Enc {

using EncCellMap = std::map<QString, EncCellEntry>;

// Where the user keeps chart cells: the folders and the cells found in them. One catalogue
// for all chart layers, kept in "TvlGlobalEncSettings.ini" in the suite's settings folder.
class EncCatalog
{
public:
    EncCatalog() = default;
    // Reads the global file.
    explicit EncCatalog(bool readGlobalFile);

    // Whether "EncFolderCount" was present.
    bool load();
    void clear();

    void addFolder(const QString &path, bool includeSubfolders);
    bool removeFolder(const QString &path);
    std::optional<EncFolder> findFolder(const QString &path) const;
    std::optional<EncFolder> findAnyFolder(const std::vector<EncFolder> &folders) const;
    EncCellMap cellsInFolder(const QString &path) const;
    // Existing cell entries are kept.
    void merge(const EncCatalog &other);
    Math::Rect2D bounds() const;
    QString summaryText() const;
    bool foldersChanged() const;

    bool operator==(const EncCatalog &other) const;
    bool operator!=(const EncCatalog &other) const { return !(*this == other); }

    std::vector<EncFolder> folders;
    EncCellMap cells;

    static QString globalFilePath();
};

// Into the global file, or the one given; false with the reason when it could not be written
// (the old file then stays as it was).
bool saveEncCatalog(const EncCatalog &catalog, QString *error = nullptr);
bool saveEncCatalog(const EncCatalog &catalog, const QString &path, QString *error);
// 0 for a catalogue without folders and cells.
unsigned int encFolderHash(const EncCatalog &catalog);

} // namespace Tvl::Enc
