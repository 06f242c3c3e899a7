#pragma once

#include <QString>

namespace Tvl::OrvixShared {

class DriverInterface;

// Where the configuration helpers find the driver of a key.
class IDriverSource
{
public:
    virtual ~IDriverSource();

    // Null when no driver answers the key. The driver outlives the source's use.
    virtual const DriverInterface *findDriver(const QString &driverKey) const = 0;

protected:
    IDriverSource() = default;
    IDriverSource(const IDriverSource &) = default;
    IDriverSource &operator=(const IDriverSource &) = default;
};

} // namespace Tvl::OrvixShared
