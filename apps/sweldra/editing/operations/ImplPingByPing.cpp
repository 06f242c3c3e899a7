#include "editing/operations/ImplPingByPing.h"

#include "decode/sp/PingResultIterator.h"
#include "filter/FilterArea.h"
#include "filter/FilterOptions.h"
#include "filter/Patch.h"
#include "math/OrientedBox2D.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "store/IndexIterator.h"

ImplPingByPing::~ImplPingByPing() = default;

void ImplPingByPing::start(Tvl::Filter::sFilterStartResult &result)
{
    m_files.clear();
    Tvl::Sp::Index &index = m_accessor.getIndex();
    const bool bounded = !m_area.isUnbounded();
    Tvl::Math::OrientedBox2D areaBox;
    if (bounded)
        areaBox.fitToLine(m_area.polygon, false);
    const std::shared_ptr<Tvl::Sp::IndexIterator> files = index.createFileIterator(false);
    for (auto it = files->first(); it != files->end(); it = files->next()) {
        const Tvl::Sp::FileEntry &entry = it->second;
        if (!m_area.acceptsFile(entry.id))
            continue;
        if (bounded && !entry.footprint.intersects(areaBox))
            continue;
        m_files.push_back(entry.id);
    }
    reset();
    result = Tvl::Filter::sFilterStartResult();
}

void ImplPingByPing::reset()
{
    flushServedPing();
    m_cursor = 0;
    openNextFile();
}

void ImplPingByPing::nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch)
{
    patch.reset();
}

void ImplPingByPing::flushServedPing()
{
    if (!m_serving)
        return;
    m_serving = false;
    Tvl::Sp::PingEditList edits;
    edits.addPings(m_ping);
    if (!edits.isEmpty())
        m_pending.merge(edits);
}

bool ImplPingByPing::openNextFile()
{
    writeEdits(m_pending);
    m_pending.clear();
    m_pings.reset();
    Tvl::Sp::Index &index = m_accessor.getIndex();
    while (m_cursor < m_files.size()) {
        const qint32 id = m_files[m_cursor++];
        Tvl::Sp::FileQueryResults query;
        if (!index.readPingsOfFile(query, id) || query.empty())
            continue;
        m_pings = m_accessor.createPingIterator(query);
        return true;
    }
    return false;
}

Tvl::Data::PingResult *ImplPingByPing::nextPing()
{
    if (!m_pings)
        return nullptr;
    flushServedPing();
    // A file that turns out to hold no readable ping is passed over like one without pings.
    while (!m_pings->next()) {
        if (!openNextFile())
            return nullptr;
    }
    m_ping = m_pings->ping();
    if (m_options.needsBeamAngles)
        m_ping.computeBeamAngles(false);
    m_serving = true;
    return &m_ping;
}

int ImplPingByPing::progress()
{
    if (m_files.size() < 2)
        return 50;
    return int(m_cursor * 100 / m_files.size());
}
