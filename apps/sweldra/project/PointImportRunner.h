#pragma once

#include "math/Rect2D.h"

#include <QString>
#include <QStringList>

#include <set>

#include <cstdint>
#include <functional>

struct PointImportOptions;

namespace Tvl::Grid {
class Grid;
} // namespace Tvl::Grid

namespace Tvl::Sp {
class Index;
class PointFileCache;
} // namespace Tvl::Sp

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

// One import run: what goes in, and what the caller reads back afterwards.
struct PointImportContext
{
    Tvl::Grid::Grid *grid = nullptr;
    Tvl::Sp::Index *index = nullptr;
    // Streams of re-imported files are dropped before their files are written again.
    Tvl::Sp::PointFileCache *fileCache = nullptr;
    const PointImportOptions *options = nullptr;
    // Changed in place by the QPD stage.
    QStringList *files = nullptr;
    QString projectFolder;
    // Grows over the old and new extents of re-imported files, whose cells are left as they
    // were for the caller to build again.
    Tvl::Math::Rect2D regridArea;
    // The ids of the files written again by the run.
    std::set<int32_t> reimportedIds;
    uint64_t totalPoints = 0;
    // Files whose points came in.
    int importedFiles = 0;
    // Files no task could read or that gave no points, and QPD files refused.
    QStringList skippedFiles;
    // Files read whose project files could not be written; not registered either. Beside each,
    // at the same place, why.
    QStringList unwrittenFiles;
    QStringList unwrittenCauses;
    // Files no reader could open, one line each: the path and why.
    QStringList unreadFiles;
    // Files left out because their point file would be another's: the name of one in the project
    // or earlier in the list in another case (one file where the disk ignores case), or in
    // another folder. One line each, naming both; removed from files.
    QStringList refusedFiles;
    // Per input that changed while it was read, the reader's words for it: what came before
    // the change is imported (or skipped when that was nothing).
    QStringList readErrors;
    // The per-file grid of some file could not be merged: the project grid needs a rebuild.
    bool gridNeedsRebuild = false;
};

// Imports point files into a project: QPD files converted first, then one task per file on
// the worker pool, each finished file's cells merged into the project grid and the file
// registered in the index. GUI thread only; it saves neither index nor grid.
class PointImportRunner
{
public:
    enum Result
    {
        Done = 0,
        Cancelled = -1,
        NoDiskSpace = -3,
        ConverterMissing = -4,
        ConversionFailed = -5,
    };

    // Tests give another converter and another free-space source.
    void setConverterProgram(const QString &program) { m_converter = program; }
    void setFreeSpaceSource(std::function<double(const QString &)> source)
    {
        m_freeSpace = std::move(source);
    }

    int run(PointImportContext &context, Tvl::Util::IProgress *progress) const;

    // How many readers of the type may run at once.
    static int maxConcurrentReadersOfType(int fileType);
    // The stored name (without folder) that a path of the type becomes in the index.
    static QString storedNameOf(const QString &path, int fileType);

private:
    QString m_converter;
    std::function<double(const QString &)> m_freeSpace;
};
