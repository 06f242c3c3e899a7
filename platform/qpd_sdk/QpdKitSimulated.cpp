#include "platform/qpd_sdk/QpdKitSimulated.h"

#include <QFile>

namespace Tvl::Platform {

namespace {

class FixturePingIterator : public IQpdPingIterator
{
public:
    explicit FixturePingIterator(const std::vector<QpdPing> &pings)
        : m_pings(pings)
    { }

    bool readNext(QpdPing &ping) override
    {
        if (m_next >= m_pings.size())
            return false;
        ping = m_pings[m_next++];
        return true;
    }

private:
    const std::vector<QpdPing> &m_pings;
    size_t m_next = 0;
};

} // namespace

QpdKitSimulated::QpdKitSimulated(QpdFixture fixture)
    : m_given(std::move(fixture))
{ }

int QpdKitSimulated::open(const std::vector<std::string> &paths, int, bool)
{
    close();
    if (m_given) {
        m_opened = *m_given;
        m_open = true;
        return 1;
    }
    if (paths.empty()) {
        m_error = QStringLiteral("no file given");
        return 0;
    }
    QpdFixture joined;
    quint64 givenCount = 0;
    for (const std::string &path : paths) {
        QFile file(QFile::decodeName(path.c_str()));
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = file.fileName() + QStringLiteral(": ") + file.errorString();
            return 0;
        }
        QpdFixture one;
        QString reason;
        if (!QpdFixture::fromJson(file.readAll(), one, &reason)) {
            m_error = file.fileName() + QStringLiteral(": ") + reason;
            return 0;
        }
        givenCount += one.effectivePointCount();
        joined.hasPointCount = joined.hasPointCount || one.hasPointCount;
        joined.systems.insert(joined.systems.end(), one.systems.begin(), one.systems.end());
        for (QpdPing &ping : one.pings)
            joined.pings.push_back(std::move(ping));
    }
    joined.pointCount = givenCount;
    m_opened = std::move(joined);
    m_open = true;
    return 1;
}

void QpdKitSimulated::close()
{
    m_opened = QpdFixture();
    m_open = false;
}

quint64 QpdKitSimulated::pointCount() const
{
    return m_open ? m_opened.effectivePointCount() : 0;
}

std::vector<QpdSystem> QpdKitSimulated::systems() const
{
    return m_open ? m_opened.systems : std::vector<QpdSystem>();
}

std::unique_ptr<IQpdPingIterator> QpdKitSimulated::makePingIterator() const
{
    static const std::vector<QpdPing> none;
    return std::make_unique<FixturePingIterator>(m_open ? m_opened.pings : none);
}

QString QpdKitSimulated::errorString() const
{
    return m_error;
}

} // namespace Tvl::Platform
