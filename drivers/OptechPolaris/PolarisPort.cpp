#include "PolarisPort.h"

#include "util/log/ProcessLog.h"

#include "platform/polaris/IPolarisKit.h"

#include <QDebug>

#include <cstring>

namespace {

constexpr quint32 pointVersion = 1;
constexpr qint64 headerBytes = 8;
constexpr qint64 pointBytes = 32;

} // namespace

PolarisPort::PolarisPort(Tvl::Platform::Polaris::IPolarisKit &kit)
    : m_kit(kit)
{
    m_kit.registerCallbackFunctions(
        [](int code, int value) { qDebug() << "RTAlert" << code << value; },
        [](int code, int value) { qDebug() << "RT Error" << code << value; },
        [](bool ready) { qDebug() << "RT Ready !!" << ready; });
}

PolarisPort::~PolarisPort()
{
    stopProcessing();
}

bool PolarisPort::open(const Tvl::SurveyConfig::Devices::sPortProperties &properties)
{
    startProcessing();
    return PortPseudo::open(properties);
}

bool PolarisPort::close()
{
    stopProcessing();
    return PortPseudo::close();
}

void PolarisPort::startProcessing()
{
    if (m_thread.joinable())
        stopProcessing();
    m_run = true;
    m_thread = std::thread([this] { processingThread(); });
}

void PolarisPort::stopProcessing()
{
    if (!m_thread.joinable())
        return;
    m_run = false;
    m_thread.join();
}

void PolarisPort::processingThread()
{
    while (m_run) {
        std::unique_ptr<char[]> block;
        m_kit.popXyzArray(block);
        if (!block) {
            std::this_thread::yield();
            continue;
        }
        quint32 version = 0;
        qint32 count = 0;
        std::memcpy(&version, block.get(), sizeof version);
        std::memcpy(&count, block.get() + 4, sizeof count);
        if (version != pointVersion) {
            Tvl::Util::ProcessLog::error(
                QStringLiteral("Point Data Version unknown %1, please contact Tarvelin!!").arg(version));
        } else if (count <= 0) {
            qDebug() << "No beams that is maf!" << count << 1;
        } else {
            pushData(block.get(), headerBytes + pointBytes * count);
        }
    }
}
