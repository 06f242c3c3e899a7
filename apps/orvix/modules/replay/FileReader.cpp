/*
 * Plays a recorded file back at its recorded pace, scaled by a speed factor, and emits the
 * contents as signals. run() picks one of two loops by file type: TvlRaw files go out as undecoded
 * packets, others as decoded items. Both loops wait in pace() before they emit and then note the
 * record's time and the moment it went out, from which the next wait is worked out. stop() sets a
 * flag and wakes a running wait, so the loop ends early; finished() is emitted in either case.
 */
#include "modules/replay/FileReader.h"

#include "acquisition/timing/ClockAccess.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/RawReadSummary.h"
#include "decode/files/TvlRecords.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "math/ScalarMath.h"
#include "modules/replay/ReplayLog.h"

#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <optional>

// The speed divides the recorded gaps, so zero, a negative number, infinity or NaN is replaced by
// 1.
FileReader::FileReader(const QString &path, double speed)
    : m_path(path)
    , m_speed(std::isfinite(speed) && speed > 0.0 ? speed : 1.0)
{ }

FileReader::~FileReader() = default;

void FileReader::stop()
{
    {
        // Set under the lock, or the flag could change between a waiter's check and its sleep, and
        // the wake-up would be lost.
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

// True when the playback may go on, false when stop() was called before or during the wait.
bool FileReader::waitUnlessStopped(double seconds)
{
    // A gap of decades or more comes of a damaged time, and would overflow the clock's
    // nanoseconds: such a packet goes at once.
    constexpr qint64 longestWaitMicroseconds = qint64(1.0e9) * 1000000;
    const std::optional<qint64> microseconds
        = Tvl::Math::checkedInteger<qint64>(std::round(seconds * 1.0e6));
    if (!microseconds || *microseconds > longestWaitMicroseconds)
        return !stopRequested();
    const auto duration = std::chrono::microseconds(*microseconds);
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is tested before sleeping and at each wake-up, so an earlier stop returns at
    // once and a spurious wake-up does not shorten the wait.
    return !m_wake.wait_for(lock, duration, [this] { return m_stop; });
}

bool FileReader::pace(double recordedTime)
{
    // Each record waits for its recorded gap to the previous one, less the
    // time that has passed since that one went out.
    if (m_havePrevious) {
        // At speed 2, records 10 s apart give a gap of 5 s; if 1.5 s have passed since the last
        // one went out, 3.5 s remain.
        const double gap = (recordedTime - m_previousRecordedTime) / m_speed;
        const double wait
            = gap - (Tvl::OrvixShared::clockSecondsSinceStartup() - m_previousEmission);
        // A record that is late, or whose time runs backwards, has no positive wait and goes at
        // once.
        if (wait > 0.0 && !waitUnlessStopped(wait))
            return false;
    }
    return true;
}

void FileReader::run()
{
    // Otherwise a second run would measure its first gap from the last record of the run before.
    m_havePrevious = false;
    // The flag is not cleared here, so a stop() that came before the start still holds and only
    // finished() is emitted.
    if (!stopRequested()) {
        if (Tvl::Decode::detectFileType(m_path) == Tvl::Decode::FileType::TvlRaw)
            logSummary(runOwnRaw());
        else
            logSummary(runDecoded());
    }
    emit finished();
}

void FileReader::logSummary(const Tvl::Decode::RawReadSummary &summary) const
{
    const QString name = QFileInfo(m_path).fileName();
    const QString warning = summary.log(name);
    qCInfo(lcReplay).noquote() << summary.text(name);
    if (!warning.isEmpty())
        qCWarning(lcReplay).noquote() << warning;
}

Tvl::Decode::RawReadSummary FileReader::runOwnRaw()
{
    Tvl::Decode::RawReadSummary summary;
    Tvl::Decode::ReaderTvlRaw reader;
    // The data handling decodes the packets itself; only their bytes are needed here.
    reader.decodePackets = false;
    reader.keepRecordBytes = true;
    if (!reader.open(m_path)) {
        qCWarning(lcReplay).noquote() << QFileInfo(m_path).fileName() << "cannot be read";
        emit fileProblem(QStringLiteral("%1 cannot be read").arg(m_path));
        return summary;
    }

    const QString packetKind = QStringLiteral("raw packet");
    while (!stopRequested()) {
        Tvl::Decode::RawReadResult result;
        reader.readNext(result);
        // The end of the file and an error both leave the loop here; readError() is asked after
        // it.
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
        if (result.recordType != Tvl::Decode::TvlRecordType::RawPacket) {
            summary.addSkipped(QStringLiteral("record type %1").arg(result.recordType));
            continue;
        }

        const Tvl::Decode::ReaderTvlRaw::CurrentRecord &record = reader.currentRecord();
        const QByteArray &recordBytes = reader.recordBytes();
        // A record of nothing but its header has no packet to send. It is skipped before pace(),
        // so it does not shift the timing of the next one.
        if (record.headerSize <= 0 || recordBytes.size() <= record.headerSize) {
            summary.addSkipped(packetKind);
            continue;
        }
        if (!pace(record.packetTime))
            break;

        // Only what follows the header is sent: a record of 132 bytes with a 32-byte header gives
        // 100.
        const char *payload = recordBytes.constData() + record.headerSize;
        Tvl::IO::ByteVector bytes(payload, recordBytes.constData() + recordBytes.size());
        auto message
            = Tvl::IO::makeDataMessage(record.deviceId, 0.0, record.packetTime, std::move(bytes));
        // Needed even without restamping, as its second part is also the emission time the next
        // wait is measured from. It is read before the emit, so time spent in directly connected
        // slots counts towards the gap.
        const auto now = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
        if (m_restamp) {
            message->systemTime = now.first;
            message->upTime = now.second;
        }
        emit messageRead(message);
        summary.addRead(packetKind);

        m_havePrevious = true;
        m_previousRecordedTime = record.packetTime;
        m_previousEmission = now.second;
    }
    if (!reader.readError().isEmpty())
        emit fileProblem(reader.readError());
    reader.close();
    return summary;
}

Tvl::Decode::RawReadSummary FileReader::runDecoded()
{
    const std::unique_ptr<Tvl::Decode::IRawDataReader> reader
        = Tvl::Decode::createRawDataReaderForPath(m_path, true);
    // A path without a reader and a file that does not open are reported alike.
    if (!reader || !reader->open(m_path)) {
        qCWarning(lcReplay).noquote() << QFileInfo(m_path).fileName() << "cannot be read";
        emit fileProblem(QStringLiteral("%1 cannot be read").arg(m_path));
        return {};
    }

    while (!stopRequested()) {
        Tvl::Decode::RawReadResult result;
        reader->readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
        if (result.items.empty())
            continue;
        // The items keep the times the file gave them: the pings must line up with the
        // positions and attitude of the same file, not with the clock of the replay.
        const Tvl::Data::IData_Ptr &first = result.items.front();
        // The first item's time stands for the whole batch: its decoded time if positive, else its
        // time tag, so 0 and 1200.5 give 1200.5. A batch without a positive time goes out unpaced
        // and leaves the noted times as they were.
        const double decodedTime = first ? first->getDecodedTime() : 0.0;
        const double recordedTime = decodedTime > 0.0 ? decodedTime
            : first                                   ? first->getTimeTag()
                                                      : 0.0;
        if (recordedTime > 0.0 && !pace(recordedTime))
            break;
        emit itemsRead(result.items);
        if (recordedTime > 0.0) {
            m_havePrevious = true;
            m_previousRecordedTime = recordedTime;
            // Read after the emit, unlike in runOwnRaw, so time spent in directly connected slots
            // comes on top of the gap.
            m_previousEmission = Tvl::OrvixShared::clockSecondsSinceStartup();
        }
    }
    const Tvl::Decode::RawReadSummary summary = reader->readSummary();
    if (!reader->readError().isEmpty())
        emit fileProblem(reader->readError());
    reader->close();
    return summary;
}
