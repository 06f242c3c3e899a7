#pragma once

#include <memory>

namespace Tvl::Math {
class OrientedBox2D;
}
namespace Tvl::Sp {
class PingResultIterator;
}

namespace Tvl::Grid::Export {

// Where the exporters that write soundings read them: the pings whose soundings may lie in
// an area.
class IPingDataProvider
{
public:
    virtual ~IPingDataProvider() = default;
    virtual std::shared_ptr<Sp::PingResultIterator> pingsInArea(const Math::OrientedBox2D &area) = 0;
};

} // namespace Tvl::Grid::Export
