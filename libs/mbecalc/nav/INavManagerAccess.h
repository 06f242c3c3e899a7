#pragma once

namespace Tvl::MbeCalc {

class NavManager;

// How a navigation manager, a position source or the footprint computation
// reaches the navigation manager of a vehicle.
class INavManagerAccess
{
public:
    virtual ~INavManagerAccess();
    // Null when no manager serves that vehicle. The manager stays owned by
    // the access.
    virtual NavManager *getNavManager(int vehicleId) = 0;

protected:
    INavManagerAccess() = default;
    INavManagerAccess(const INavManagerAccess &) = default;
    INavManagerAccess &operator=(const INavManagerAccess &) = default;
};

} // namespace Tvl::MbeCalc
