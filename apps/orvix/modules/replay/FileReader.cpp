#include "modules/replay/FileReader.h"

#include "acquisition/timing/ClockAccess.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlRecords.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include <chrono>
#include <cmath>

FileReader::FileReader(const QString &path, double speed)
    : m_path(path)
    , m_speed(std::isfinite(speed) && speed > 0.0 ? speed : 1.0)
{ }

FileReader::~FileReader() = default;

void FileReader::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
}

bool FileReader::stopRequested()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

bool FileReader::waitUnlessStopped(double seconds)
{
    const auto duration = std::chrono::microseconds(std::llround(seconds * 1.0e6));
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_wake.wait_for(lock, duration, [this] { return m_stop; });
}

void FileReader::run()
{
    Tvl::Decode::ReaderTvlRaw reader;
    // The data handling decodes the packets itself; only their bytes are needed here.
    reader.decodePackets = false;
    reader.keepRecordBytes = true;

    if (!stopRequested() && reader.open(m_path)) {
        bool havePrevious = false;
        double previousRecordedTime = 0.0;
        double previousEmission = 0.0;
        while (!stopRequested()) {
            Tvl::Decode::RawReadResult result;
            reader.readNext(result);
            if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
                break;
            if (result.recordType != Tvl::Decode::TvlRecordType::RawPacket)
                continue;

            const Tvl::Decode::ReaderTvlRaw::CurrentRecord &record = reader.currentRecord();
            const QByteArray &recordBytes = reader.recordBytes();
            if (record.headerSize <= 0 || recordBytes.size() <= record.headerSize)
                continue;

            // Each packet waits for its recorded gap to the previous one, less
            // the time that has passed since that one went out.
            if (havePrevious) {
                const double gap = (record.packetTime - previousRecordedTime) / m_speed;
                const double wait
                    = gap - (Tvl::OrvixShared::clockSecondsSinceStartup() - previousEmission);
                if (wait > 0.0 && !waitUnlessStopped(wait))
                    break;
            }

            const char *payload = recordBytes.constData() + record.headerSize;
            Tvl::IO::ByteVector bytes(payload, recordBytes.constData() + recordBytes.size());
            auto message = Tvl::IO::makeDataMessage(
                record.deviceId, 0.0, record.packetTime, std::move(bytes));
            const auto now = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
            if (m_restamp) {
                message->systemTime = now.first;
                message->upTime = now.second;
            }
            emit messageRead(message);

            havePrevious = true;
            previousRecordedTime = record.packetTime;
            previousEmission = now.second;
        }
        reader.close();
    }
    emit finished();
}
