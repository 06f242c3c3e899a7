/*
 * Hands a filter group, an optional polygon and an optional file set to the filter executer, which
 * is given a FilterProviderEx built on the accessor. The edit counts are taken from that provider
 * after the run, so getEditCounts gives zeros until execute has run.
 */
#include "editing/operations/SopFiltering.h"

#include "history/UndoKind.h"
#include "editing/operations/FilterProviderEx.h"
#include "filter/FilterArea.h"
#include "filter/FilterExecuter.h"
#include "math/PolyLine3D.h"

SopFiltering::SopFiltering(const Tvl::Filter::FilterGroup &group,
    const Tvl::Math::PolyLine3D *polygon, const std::set<int> *fileIds)
    : m_group(group)
    , m_polygon(polygon)
    , m_fileIds(fileIds)
{ }

int SopFiltering::undoKind() const
{
    return UndoFilter;
}

QString SopFiltering::name() const
{
    return QStringLiteral("Filtering - ") + m_group.describe();
}

ISpatialOperation::OperationResult SopFiltering::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    Tvl::Filter::FilterArea area;
    if (m_polygon)
        area.setPolygon(*m_polygon);
    if (m_fileIds)
        area.fileIds = *m_fileIds;
    FilterProviderEx provider(accessor);
    Tvl::Filter::FilterExecuter executer(m_group, area, &provider);
    const bool cancelled = executer.RunFilters(&progress);
    // Taken before the result is chosen, so a cancelled run reports its counts too.
    provider.getEditCounts(m_rejected, m_accepted);
    return cancelled ? Cancelled : Done;
}

void SopFiltering::getEditCounts(qint32 &rejected, qint32 &accepted) const
{
    rejected = m_rejected;
    accepted = m_accepted;
}
