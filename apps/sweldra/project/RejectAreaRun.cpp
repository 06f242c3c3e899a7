/*
 * Builds one reject filter from a choice of area, working out the outer limit before the filter
 * that takes it, and keeps both for the run to read.
 */
#include "project/RejectAreaRun.h"

#include "filter/filters/FilterRejectAll.h"
#include "math/OrientedBox2D.h"
#include "store/Index.h"

#include <QString>

RejectAreaRun::RejectAreaRun(const Choice &choice, const Tvl::Math::OrientedBox2D *footprint)
    : m_inside(choice.inside)
    , m_area(choice.area)
    , m_group(choice.inside ? QStringLiteral("Reject Inside Area")
                            : QStringLiteral("Reject Outside Area"),
          QString())
{
    // A distance wins over the footprint: with outsideLimit 5 the limit is the area offset by 5,
    // whatever footprint is given. With neither, m_limit stays empty and outline returns null.
    if (!m_inside) {
        if (choice.outsideLimit > 0) {
            m_limit = m_area;
            m_limit.offsetPolygon(choice.outsideLimit);
        } else if (footprint && !footprint->isNull()) {
            m_limit = footprint->toPolyLine();
            m_limit.close();
        }
    }
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(m_area, false);
    reject.rejectInside = m_inside;
    reject.asManualEdit = true;
    if (m_limit.count() > 0)
        reject.outerLimit.setPolygon(m_limit, false);
    reject.wholePings = choice.wholePings;
    reject.fileId = choice.fileId;
    m_group.addFilter(&reject);
}

const Tvl::Math::PolyLine3D *RejectAreaRun::outline() const
{
    if (m_inside)
        return &m_area;
    return m_limit.count() > 0 ? &m_limit : nullptr;
}

const Tvl::Math::OrientedBox2D *RejectAreaRun::footprintOf(
    const Tvl::Sp::Index &index, int32_t fileId)
{
    if (fileId < 0)
        return nullptr;
    const auto entry = index.find(fileId);
    // Points into the index's own entry, so it must not be kept beyond that entry.
    return entry == index.end() ? nullptr : &entry->second.footprint;
}
