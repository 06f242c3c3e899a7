#pragma once

#include "platform/qpd_sdk/IQpdPingIterator.h"
#include "platform/qpd_sdk/QpdRecords.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

namespace Tvl::Platform {

// The calls of the QPD SDK's file collection that the converter uses. Paths are the narrow
// strings of the command line, passed on unchanged.
class IQpdFileCollection
{
public:
    virtual ~IQpdFileCollection();

    // Opens the files as one collection; non-zero on success.
    virtual int open(const std::vector<std::string> &paths, int mode, bool flag) = 0;
    virtual void close() = 0;
    // Number of soundings (footprints) in the opened collection.
    virtual quint64 pointCount() const = 0;
    // The systems of the opened collection, in the kit's order.
    virtual std::vector<QpdSystem> systems() const = 0;
    // An iterator over the pings of the opened collection; it must not outlive it.
    virtual std::unique_ptr<IQpdPingIterator> makePingIterator() const = 0;
    // Why the last open failed.
    virtual QString errorString() const = 0;

protected:
    IQpdFileCollection() = default;
};

} // namespace Tvl::Platform
