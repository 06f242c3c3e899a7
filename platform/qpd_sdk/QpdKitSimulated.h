#pragma once

#include "platform/qpd_sdk/IQpdFileCollection.h"
#include "platform/qpd_sdk/QpdFixture.h"

#include <optional>

namespace Tvl::Platform {

// A QPD file collection that serves fixtures, so that tests drive the converter without the
// kit. Built with a fixture it serves that one for whatever is opened; built without, it
// reads each opened path as a fixture's JSON text (QpdFixture) and joins them in order.
class QpdKitSimulated : public IQpdFileCollection
{
public:
    QpdKitSimulated() = default;
    explicit QpdKitSimulated(QpdFixture fixture);

    int open(const std::vector<std::string> &paths, int mode, bool flag) override;
    void close() override;
    quint64 pointCount() const override;
    std::vector<QpdSystem> systems() const override;
    std::unique_ptr<IQpdPingIterator> makePingIterator() const override;
    QString errorString() const override;

    bool isOpen() const { return m_open; }

private:
    std::optional<QpdFixture> m_given;
    QpdFixture m_opened;
    bool m_open = false;
    QString m_error;
};

} // namespace Tvl::Platform
