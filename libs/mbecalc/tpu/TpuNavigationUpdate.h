#pragma once

#include <cstdint>

namespace Tvl::Data {
class IData;
}

namespace Tvl::MbeCalc {

class INavManagerAccess;
class SystemTpuTable;

// Refreshes a system's uncertainty parameters in place from what the
// sensors report online: the navigation's errors and the sonar's own beam
// widths and pulse width. Every later ping of the system sees the new values
// until the table is rebuilt.
class TpuNavigationUpdate
{
public:
    // The collection must outlive the updater.
    TpuNavigationUpdate(INavManagerAccess &navigation, std::int32_t calcMode);

    // From the navigation of the system's vehicle at time t. False when the
    // table has no entry for the system or no manager serves its vehicle;
    // true otherwise, also when the look-ups find nothing.
    bool updateFromNavigation(SystemTpuTable &table, std::int32_t systemId, double t);
    // From a multibeam raw item; other kinds change nothing. False when the
    // item's system has no entry or does not use its own errors.
    bool updateFromRawItem(SystemTpuTable &table, const Data::IData &item);

private:
    INavManagerAccess &m_navigation;
    std::int32_t m_calcMode;
};

} // namespace Tvl::MbeCalc
