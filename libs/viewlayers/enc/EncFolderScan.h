#pragma once

#include "viewlayers/enc/EncCatalog.h"

#include <QStringList>

#include <vector>

namespace Tvl::Util {
class IProgress;
}

// Filling the chart catalogue from the user's folders: every "*.000" read header-only.
// Synchronous, in the caller's thread.
namespace Tvl::Enc {

QStringList findCellFiles(const QString &path, bool includeSubfolders);
// The cells findCellFiles cannot give, their names (or a folder's on the way) not being text
// in the file-name encoding; each as its path below the folder.
QStringList unreadableCellFiles(const QString &path, bool includeSubfolders);
// At most the one folder; empty when the folder is missing or unchanged (unless forced). Each
// scanned folder holding cells that cannot be read by their names adds a text naming them to
// told, when given.
EncCatalog scanFolder(EncFolder folder, bool force, Util::IProgress &progress, QStringList *told = nullptr);
EncCatalog rescanFolder(const QString &path, bool includeSubfolders, Util::IProgress &progress,
    QStringList *told = nullptr);
EncCatalog scanFolders(
    const std::vector<EncFolder> &folders, Util::IProgress &progress, QStringList *told = nullptr);
// Unchanged folders keep their previous cells without reading a file; missing ones too.
EncCatalog updateCatalog(const std::vector<EncFolder> &folders, const EncCatalog &previous,
    Util::IProgress &progress, QStringList *told = nullptr);

} // namespace Tvl::Enc
