/*
 * Runs one point file through its writers as open, a series of writePing calls, flush and close,
 * with reset to let go of working memory afterwards. One PingWriteInfo passes along all writers
 * for each ping: the result file writer, first in the list, notes where the record lies and the
 * index writer reads it, so the order of the list carries data. The results behind the accessors
 * are finished by flush, while the files get their final state in close. Close treats the point
 * file as the one that decides about the others, and with a staging slot it keeps either all files
 * or none.
 */
#include "writers/ResultWriterSet.h"

#include "writers/FileSets.h"
#include "writers/FileSteps.h"

#include "writers/WriterGrid.h"
#include "writers/WriterHull.h"
#include "writers/WriterIndex.h"
#include "writers/WriterTrack.h"
#include "writers/WriterTvlRes.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "math/PointInPolygon.h"

#include <QFileInfo>

#include <cmath>
#include <future>

namespace Tvl::MbeProc::SWShared {

namespace {

constexpr double secondsPerDay = 86400.0;

} // namespace

ResultWriterSet::ResultWriterSet(const QString &inputPath, int32_t fileTypeRead,
    const Grid::Grid *projectGrid, const QString &outputFolder, const PointImportOptions &options,
    int32_t writerMask)
    : m_fileTypeRead(fileTypeRead)
    , m_inputPath(inputPath)
    , m_outputFolder(outputFolder)
    , m_options(options)
    , m_projectGrid(projectGrid)
    , m_area(std::make_unique<Math::PointInPolygon>())
{
    m_area->setPolygon(options.areaPolygon, true);
    // The order of these blocks is the order in which the writers see a ping. The result file must
    // stay ahead of the index, which stores the record position and size the result file writer
    // puts into the PingWriteInfo.
    if (writerMask & WriterKind::ResultFile)
        m_writers.push_back(std::make_shared<WriterTvlRes>());
    if (writerMask & WriterKind::Hull)
        m_writers.push_back(std::make_shared<WriterHull>());
    if (writerMask & WriterKind::SpatialIndex)
        m_writers.push_back(std::make_shared<WriterIndex>());
    if (writerMask & WriterKind::Track)
        m_writers.push_back(std::make_shared<WriterTrack>());
    if (writerMask & WriterKind::FileGrid)
        m_writers.push_back(std::make_shared<WriterGrid>());
}

// Defined here because the header only declares PointInPolygon, and the unique_ptr needs the full
// type to delete it.
ResultWriterSet::~ResultWriterSet() = default;

std::vector<WriterOpenResult> ResultWriterSet::open(
    const SystemIdSet &excludedSystems, const LineRecords &lineRecords)
{
    m_pointsSinceConsolidation = 0;
    m_statistics = ResultStatistics();
    std::vector<WriterOpenResult> results;
    m_targets.clear();
    for (const auto &writer : m_writers) {
        results.push_back(writer->open(m_outputFolder, m_inputPath, m_fileTypeRead, m_projectGrid,
            m_options, excludedSystems, lineRecords));
        const WriterOpenResult &result = results.back();
        if (result.kind == WriterKind::ResultFile && result.ok)
            m_outputPath = result.outputPath;
        // A path counts as a target even when its writer reports a failed open, so that close can
        // also clear what such a writer left in the slot. m_outputPath is taken over only from a
        // result file that did open.
        if (!result.outputPath.isEmpty())
            m_targets << result.outputPath;
    }
    return results;
}

bool ResultWriterSet::writePing(Data::PingResult &ping)
{
    return preparePing(ping) && writePreparedPing(ping);
}

bool ResultWriterSet::preparePing(Data::PingResult &ping) const
{
    if (!m_options.includeRejected)
        ping.removeRejectedBeams();
    ping.removeBeamsAtOrigin();
    // A polygon of no or one point is no area, and the ping then keeps its beams wherever they
    // lie.
    if (m_options.areaPolygon.count() > 1) {
        if (m_options.insideArea)
            ping.removeBeams(*m_area);
        else
            ping.removeBeamsInside(*m_area);
    }
    if (ping.beams.empty())
        return false;
    ping.scaleHeights(m_options.heightScaleFactor);
    if (m_options.overruleDateMode == 2)
        ping.time = m_options.overruleDateTime;
    else if (m_options.overruleDateMode == 1)
        ping.time = std::fmod(ping.time, secondsPerDay) + m_options.overruleDateTime;
    ping.snapBeamsToFloatOffsets();
    return true;
}

bool ResultWriterSet::writePreparedPing(Data::PingResult &ping)
{
    if (ping.beams.empty())
        return false;
    m_statistics.add(ping);
    PingWriteInfo info;
    // What writePing returns is not looked at here: a writer may rightly pass over a ping, as the
    // grid does for an excluded system, and a failed write of the point file is remembered there
    // and reported by close.
    for (const auto &writer : m_writers)
        writer->writePing(info, ping);
    m_pointsSinceConsolidation += ping.beams.size();
    // The count is of beams, not pings, and must exceed the limit: with 400 beams a ping, 2500
    // pings make exactly 1000000 and the 2501st sets off the consolidation.
    if (m_pointsSinceConsolidation > consolidateEvery) {
        for (const auto &writer : m_writers)
            writer->consolidate();
        m_pointsSinceConsolidation = 0;
    }
    return true;
}

void ResultWriterSet::flush()
{
    for (const auto &writer : m_writers)
        writer->flush();
    m_flushed = true;
}

bool ResultWriterSet::close(const Decode::TvlHeaderSystems &systems)
{
    // A second flush would do harm: WriterHull empties its corners in the first one and would then
    // build its hull and footprint from nothing.
    if (!m_flushed)
        flush();
    // A copy of the input is whole once flushed, staged or in place.
    WriterTvlRes *points = findWriter<WriterTvlRes>();
    const QString copied = FileSets::stagedPath(m_slot, m_outputPath);
    // A staged copy of the input is already whole in the slot, while the path in place may still
    // hold the earlier file. The copy may be absent although the input is kept, namely when the
    // input is itself the file in place; then that one is read.
    const QString written = !m_slot.isEmpty() && points != nullptr && points->keepsInput()
            && QFileInfo::exists(copied)
        ? copied
        : m_outputPath;
    m_statistics.completeTimes(written);
    m_fileTypeWritten = m_outputPath.isEmpty() ? 0 : Decode::detectFileType(written);
    // The grid's file, the longest to write and sync, is written beside the others' files.
    WriterGrid *grid = findWriter<WriterGrid>();
    // The task reads m_fileTypeWritten, m_statistics and systems while this thread goes on, so
    // none of them may change before get() returns.
    std::future<bool> gridClosed;
    if (grid != nullptr) {
        gridClosed = std::async(std::launch::async,
            [this, grid, &systems] { return grid->close(m_fileTypeWritten, m_statistics, systems); });
    }
    // The point file first: where it was not written, the files beside it that tell where its
    // records lie stay as they were, those of the file kept (one imported again).
    const bool pointsWritten
        = points == nullptr || points->close(m_fileTypeWritten, m_statistics, systems);
    bool ok = pointsWritten;
    for (const auto &writer : m_writers) {
        // close stands before the && so that the remaining writers are still closed after one of
        // them has failed.
        if (pointsWritten && writer.get() != grid && writer.get() != points)
            ok = writer->close(m_fileTypeWritten, m_statistics, systems) && ok;
    }
    // get() comes first for the same reason: the grid's thread is waited for even when ok is
    // already false, before any staged file is listed or discarded.
    ok = (!gridClosed.valid() || gridClosed.get()) && ok;
    m_stagedTargets.clear();
    m_refusal.clear();
    // Without a slot there is nothing to take back or to list, as each writer puts its file in
    // place by itself.
    if (m_slot.isEmpty())
        return ok;
    // One file missing, the line keeps all its earlier ones.
    if (!ok) {
        // Told before the staged files go and give their room back.
        for (const auto &writer : m_writers) {
            if (m_refusal.isEmpty())
                m_refusal = writer->closeError();
        }
        FileSets::discardStaged(m_slot, m_targets);
        return false;
    }
    // As written: one that goes missing before it is put in place refuses the line.
    for (const QString &target : m_targets) {
        // A target without a staged file is left out and is no failure; an own result file that
        // already lies in place is such a case.
        if (QFileInfo::exists(FileSets::stagedPath(m_slot, target)))
            m_stagedTargets << target;
    }
    return ok;
}

void ResultWriterSet::setStaging(const QString &slot)
{
    m_slot = slot;
    for (const auto &writer : m_writers)
        writer->setStaging(slot);
}

void ResultWriterSet::reset()
{
    // Frees the working data only. The tree, hull, footprint, track and grid stay readable, but a
    // flush after this would rebuild most of them from empty lists.
    for (const auto &writer : m_writers)
        writer->reset();
}

template <typename Writer> Writer *ResultWriterSet::findWriter() const
{
    for (const auto &writer : m_writers) {
        if (auto *found = dynamic_cast<Writer *>(writer.get()))
            return found;
    }
    return nullptr;
}

const Sp::SpatialTree *ResultWriterSet::indexTree() const
{
    const WriterIndex *writer = findWriter<WriterIndex>();
    return writer != nullptr ? &writer->tree() : nullptr;
}

Grid::Grid *ResultWriterSet::fileGrid() const
{
    // WriterGrid::grid() waits for the background feed, so this call can block while pings are
    // still being added.
    WriterGrid *writer = findWriter<WriterGrid>();
    return writer != nullptr ? writer->grid() : nullptr;
}

const Math::OrientedBox2D *ResultWriterSet::footprint() const
{
    const WriterHull *writer = findWriter<WriterHull>();
    return writer != nullptr ? &writer->footprint() : nullptr;
}

double ResultWriterSet::trackHeading() const
{
    const WriterTrack *writer = findWriter<WriterTrack>();
    return writer != nullptr ? writer->heading() : 0.0;
}

double ResultWriterSet::meanTransducerHeight() const
{
    const WriterTrack *writer = findWriter<WriterTrack>();
    return writer != nullptr ? writer->meanTransducerHeight() : 0.0;
}

} // namespace Tvl::MbeProc::SWShared
