#pragma once

#include <functional>
#include <memory>

namespace Tvl::Data {
class PingResult;
}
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
    using PingVisitor = std::function<void(const Data::PingResult &)>;

    virtual ~IPingDataProvider() = default;
    virtual std::shared_ptr<Sp::PingResultIterator> pingsInArea(const Math::OrientedBox2D &area) = 0;
    // Hands every ping of pingsInArea to the visitor.
    virtual void visitPings(const Math::OrientedBox2D &area, const PingVisitor &visit);
};

} // namespace Tvl::Grid::Export
