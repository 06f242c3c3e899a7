/*
 * Walks the iterator that pingsInArea returns and hands each ping to the visitor, taking a null
 * iterator as no pings.
 */
#include "grid/export/IPingDataProvider.h"

#include "decode/sp/PingResultIterator.h"

namespace Tvl::Grid::Export {

void IPingDataProvider::visitPings(const Math::OrientedBox2D &area, const PingVisitor &visit)
{
    const std::shared_ptr<Sp::PingResultIterator> pings = pingsInArea(area);
    if (!pings) {
        return;
    }
    while (pings->next()) {
        visit(pings->ping());
    }
}

} // namespace Tvl::Grid::Export
