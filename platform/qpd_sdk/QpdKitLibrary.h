#pragma once

#include "platform/qpd_sdk/IQpdFileCollection.h"

namespace Tvl::Platform {

// The QPD SDK of this system. The kit exists for Windows only: here nothing opens and
// errorString says "QPD SDK not available on this system".
class QpdKitLibrary : public IQpdFileCollection
{
public:
    int open(const std::vector<std::string> &paths, int mode, bool flag) override;
    void close() override;
    quint64 pointCount() const override;
    std::vector<QpdSystem> systems() const override;
    std::unique_ptr<IQpdPingIterator> makePingIterator() const override;
    QString errorString() const override;
};

} // namespace Tvl::Platform
