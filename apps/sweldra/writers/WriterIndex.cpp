/*
 * Notes for each stored ping its footprint, system and place in the result file, and packs these
 * notes into a tree that is saved at close. It depends on a PingWriteInfo already filled in by the
 * result file writer.
 */
#include "writers/WriterIndex.h"

#include "writers/PingFootprint.h"

#include "data/results/PingResult.h"
#include "store/SpatialIndexFile.h"

namespace Tvl::MbeProc::SWShared {

WriterIndex::WriterIndex() = default;
WriterIndex::~WriterIndex() = default;

WriterOpenResult WriterIndex::open(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const Grid::Grid *, const PointImportOptions &, const SystemIdSet &,
    const LineRecords &)
{
    m_outputPath
        = writerOutputPath(outputFolder, inputPath, fileTypeRead, QStringLiteral("spatial"));
    return { true, m_outputPath, WriterKind::SpatialIndex };
}

bool WriterIndex::writePing(PingWriteInfo &info, const Data::PingResult &ping)
{
    // A ping the result file does not hold cannot be found again.
    if (!info.ok)
        return false;
    Sp::SpatialValue value;
    value.record = Sp::sRecord::fromFootprint(pingFootprint(info, ping, m_scratch), value.box);
    // These fields are set after fromFootprint because the assignment above replaces the whole
    // record.
    value.record.systemId = uint32_t(ping.systemId);
    value.record.position = info.recordPosition;
    value.record.size = info.recordSize;
    m_pending.push_back(value);
    return true;
}

void WriterIndex::flush()
{
    m_tree = Sp::SpatialTree::packed(m_pending);
}

bool WriterIndex::close(int32_t, const ResultStatistics &, const Decode::TvlHeaderSystems &)
{
    return Sp::saveSpatialIndex(m_tree, pathToWrite(m_outputPath));
}

void WriterIndex::reset()
{
    // The packed tree is kept, so tree() and close still work after this.
    m_scratch.clear();
    m_pending.clear();
    m_pending.shrink_to_fit();
}

// Nothing can be thinned here, as each ping needs its own entry to be found again.
void WriterIndex::consolidate() { }

} // namespace Tvl::MbeProc::SWShared
