#include "editing/operations/ImplBase.h"

#include "project/SpatialAccessor.h"

#include <QDebug>

ImplBase::ImplBase(SpatialAccessor &accessor, const Tvl::Filter::FilterArea &area,
    const Tvl::Filter::sFilterOptions &options)
    : m_accessor(accessor)
    , m_area(area)
    , m_options(options)
{ }

ImplBase::~ImplBase() = default;

void ImplBase::writeEdits(Tvl::Sp::PingEditList &edits)
{
    if (edits.isEmpty())
        return;
    m_accepted += edits.acceptedCount;
    m_rejected += edits.rejectedCount;
    qDebug().noquote() << QStringLiteral("Writing Back %1 PointEdits").arg(edits.edits.size());
    m_accessor.writePingEdits(edits);
}
