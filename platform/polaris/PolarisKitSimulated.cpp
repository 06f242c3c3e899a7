/*
 * Simulates the kit for tests: it makes scripted controls, records what the computation is fed and
 * hands out queued blocks in order. No points are computed from the pushed data, so popXyzArray()
 * yields just what queueBlock() was given. One mutex guards the controls, blocks, alert functions
 * and feed record.
 */
#include "platform/polaris/PolarisKitSimulated.h"

#include <cstring>

namespace Tvl::Platform::Polaris {

PolarisKitSimulated::PolarisKitSimulated() = default;

PolarisKitSimulated::~PolarisKitSimulated() = default;

bool PolarisKitSimulated::isAvailable() const
{
    return true;
}

QString PolarisKitSimulated::errorString() const
{
    return {};
}

IPolarisControl *PolarisKitSimulated::createPolarisControl()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!controlsAvailable)
        return nullptr;
    // Each control is held by its own pointer, so the addresses handed out survive growth of the
    // vector and stay valid as long as this kit.
    m_controls.push_back(std::make_unique<PolarisControlSimulated>());
    if (scriptControl)
        scriptControl(*m_controls.back());
    return m_controls.back().get();
}

PolarisControlSimulated *PolarisKitSimulated::control() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_controls.empty() ? nullptr : m_controls.back().get();
}

quint64 PolarisKitSimulated::getApiVersion(const QString &libraryFile) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The record is mutable so that this const query can note which file was asked for.
    m_feed.apiLibrary = libraryFile;
    return apiVersion;
}

int PolarisKitSimulated::registerCallbackFunctions(AlertFunction alert, ErrorFunction, ReadyFunction)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_feed.registrations;
    // Registrations add up: after two, an alert reaches both functions. The error and ready
    // functions are not kept.
    m_alerts.push_back(std::move(alert));
    return 0;
}

void PolarisKitSimulated::raiseAlert(int code, int value)
{
    std::vector<AlertFunction> alerts;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied so the functions run without the mutex and may call back into the kit.
        alerts = m_alerts;
    }
    for (const AlertFunction &alert : alerts)
        if (alert)
            alert(code, value);
}

int PolarisKitSimulated::enablePpsSupport(bool enable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The record starts at -1, which tells a test that support was never set, as opposed to
    // switched off.
    m_feed.ppsEnabled = enable ? 1 : 0;
    return 0;
}

int PolarisKitSimulated::initRT(const char *header, int length, double threadUsage, int mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_feed.initCalls;
    m_feed.header = QByteArray(header, length);
    m_feed.threadUsage = threadUsage;
    m_feed.mode = mode;
    return 0;
}

int PolarisKitSimulated::pushRawBuffer(const char *bytes, int length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Lengths are kept beside the joined bytes to show how they were split: pushes of 3 and 5
    // bytes give two lengths and 8 bytes.
    m_feed.rawLengths.push_back(length);
    m_feed.raw.append(bytes, length);
    return 0;
}

int PolarisKitSimulated::pushPps(const char *, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_feed.ppsRecords;
    return 0;
}

int PolarisKitSimulated::pushSerial(const char *, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_feed.serialRecords;
    return 0;
}

void PolarisKitSimulated::queueBlock(const QByteArray &block)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blocks.push_back(block);
}

int PolarisKitSimulated::popXyzArray(std::unique_ptr<char[]> &block)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    block.reset();
    // An empty queue also answers 0, so the caller must test the block for null, not the result.
    if (m_blocks.empty())
        return 0;
    const QByteArray next = m_blocks.front();
    m_blocks.pop_front();
    // The size is not passed on; the reader relies on the count inside the block. Two points need
    // 8 + 2 * 32 = 72 bytes, and queueBlock() does not check that.
    block = std::make_unique<char[]>(std::size_t(next.size()));
    std::memcpy(block.get(), next.constData(), std::size_t(next.size()));
    return 0;
}

int PolarisKitSimulated::stopRT()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_feed.stops;
    return 0;
}

PolarisKitSimulated::Feed PolarisKitSimulated::feed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_feed;
}

} // namespace Tvl::Platform::Polaris
