#pragma once

#include "acquisition/io/PortPseudo.h"
#include "data/raw/RawDataLaser.h"
#include "util/TimeStamp.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace Tvl::Platform::ZF {
class IZFKit;
class ILineAccess;
class ILineStream;
} // namespace Tvl::Platform::ZF

class ZFPortLowLatencyDecoding;

// The Z+F driver's port: it receives the scanner's line data through the kit,
// makes each line one laser item with its points, line number and PPS-derived
// time, and pushes the item's bytes as one packet.
class ZFPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    static constexpr int linePort = 6101;

    explicit ZFPort(Tvl::Platform::ZF::IZFKit &kit);
    ~ZFPort() override;

    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;

    void setFiltering(bool on) { m_filtering.store(on); }
    void setLowLatency(bool on) { m_lowLatency = on; }

    // The kit's line callback, on its receiving thread.
    void onData(double lineRate, const char *bytes, long pixelCount);
    // Decodes one line and pushes its packet.
    bool parseLine(const char *bytes, long byteCount, long pixelCount, double arrivalTime);

    // The item made from the last line.
    const Tvl::Data::RawDataLaser &lastItem() const { return m_item; }

    // Stands in for the clock in tests; the process clock otherwise.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }

signals:
    void ppsCounterIncremented(unsigned int nPPSCounter);

private:
    void drainQueue();

    Tvl::Platform::ZF::IZFKit &m_kit;
    std::unique_ptr<Tvl::Platform::ZF::ILineStream> m_stream;
    std::atomic<bool> m_filtering { false };
    QByteArray m_packet;
    Tvl::Data::RawDataLaser m_item;
    Tvl::Util::TimeStamp m_ppsReferenceTime;
    int m_ppsCounter = 0;
    int m_ppsReferenceLine = 0;
    Tvl::Util::TimeStamp m_ppsTimeOfDayBase;
    quint32 m_lastLine = 0;
    bool m_lowLatency = false;
    std::shared_ptr<ZFPortLowLatencyDecoding> m_lowLatencyDecoder;
    std::shared_ptr<Tvl::Platform::ZF::ILineAccess> m_access;
    std::atomic<bool> m_streamOpen { false };
    std::function<double()> m_clock;
};
