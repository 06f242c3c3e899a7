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
// At most the one folder; empty when the folder is missing or unchanged (unless forced).
EncCatalog scanFolder(EncFolder folder, bool force, Util::IProgress &progress);
EncCatalog rescanFolder(const QString &path, bool includeSubfolders, Util::IProgress &progress);
EncCatalog scanFolders(const std::vector<EncFolder> &folders, Util::IProgress &progress);
// Unchanged folders keep their previous cells without reading a file; missing ones too.
EncCatalog updateCatalog(const std::vector<EncFolder> &folders, const EncCatalog &previous, Util::IProgress &progress);

} // namespace Tvl::Enc
