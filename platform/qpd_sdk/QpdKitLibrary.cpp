#include "platform/qpd_sdk/QpdKitLibrary.h"

namespace Tvl::Platform {

namespace {

class EmptyPingIterator : public IQpdPingIterator
{
public:
    bool readNext(QpdPing &) override { return false; }
};

} // namespace

int QpdKitLibrary::open(const std::vector<std::string> &, int, bool)
{
    return 0;
}

void QpdKitLibrary::close() { }

quint64 QpdKitLibrary::pointCount() const
{
    return 0;
}

std::vector<QpdSystem> QpdKitLibrary::systems() const
{
    return {};
}

std::unique_ptr<IQpdPingIterator> QpdKitLibrary::makePingIterator() const
{
    return std::make_unique<EmptyPingIterator>();
}

QString QpdKitLibrary::errorString() const
{
    return QStringLiteral("QPD SDK not available on this system");
}

} // namespace Tvl::Platform
