#pragma once

namespace Tvl::Platform {

struct QpdPing;

// Walks the pings of an opened QPD file collection once, in file order.
class IQpdPingIterator
{
public:
    virtual ~IQpdPingIterator();

    // Fills ping with the next ping; false after the last one.
    virtual bool readNext(QpdPing &ping) = 0;

protected:
    IQpdPingIterator() = default;
};

} // namespace Tvl::Platform
