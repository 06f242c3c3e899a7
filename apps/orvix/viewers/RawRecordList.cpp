#include "viewers/RawRecordList.h"

#include "data/RawDataRouting.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlRecords.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "math/StationedLine.h"
#include "util/IProgress.h"
#include "util/TimeConversion.h"

#include <QDateTime>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

// Little-endian values of a record, 0 where the record is too short.
class RecordBytes
{
public:
    explicit RecordBytes(const QByteArray &bytes)
        : m_bytes(bytes)
    { }
    template <typename T> T at(int offset) const
    {
        if (offset < 0 || offset + int(sizeof(T)) > m_bytes.size())
            return T();
        return qFromLittleEndian<T>(reinterpret_cast<const uchar *>(m_bytes.constData() + offset));
    }
    int size() const { return m_bytes.size(); }

private:
    const QByteArray &m_bytes;
};

QString format(const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    const QString text = QString::vasprintf(pattern, args);
    va_end(args);
    return text;
}

QString fileHeaderText(const Tvl::Decode::TvlFileHeader &header)
{
    return format("Number Of Raw Records: %d oldest Time: %.3f newest Time: %.3f\nsequence: %d "
                  "splitIndex: %d IsLastOfSplit:%d",
               int(header.recordCount), header.firstTime, header.lastTime, header.sequenceNumber,
               header.fileCounter, (header.value237 & 1) != 0 ? 1 : 0)
        + "\nGuid:" + header.sessionId.toString() + "\nTvl Version:" + header.versionText();
}

QString plannedLineText(Tvl::Decode::ReaderTvlRaw &reader)
{
    Tvl::Decode::PlannedLine planned;
    reader.plannedLine(planned);
    const Tvl::Math::StationedLine line = planned.stationedLine();
    const auto &segments = line.segments();
    const int vertices = segments.empty() ? 0 : int(segments.size()) + 1;
    const Tvl::Math::Point3D start = segments.empty() ? Tvl::Math::Point3D() : segments.front().start;
    const Tvl::Math::Point3D end = segments.empty() ? Tvl::Math::Point3D() : segments.back().end;
    return planned.name + " "
        + format("Vertices:%d, start E%.2fN %.2f, end E%.2f N%.2f", vertices, start.x, start.y,
            end.x, end.y);
}

QString clockText(const RecordBytes &r)
{
    const int headerSize = r.at<quint16>(6);
    const bool whole = r.size() >= headerSize + 104;
    const int p = headerSize;
    const auto payload = [&](auto zero, int offset) { return whole ? r.at<decltype(zero)>(p + offset) : zero; };
    return format("Clock Sync Status at moment %d, timeSinceStartup %.3f, Valid: %d, SyncSystem:%d, "
                  "accuracy %.4f, last jump: %.4f, sync counter: %d,",
        r.at<qint32>(8), r.at<double>(12), payload(quint8(0), 0) != 0 ? 1 : 0, payload(qint32(0), 8),
        payload(0.0, 40), payload(0.0, 48), int(payload(qint64(0), 32)));
}

QString loggingText(const RecordBytes &r)
{
    static const char *const words[] = { "On-Start", "On-Split", "On-Stop", "On-Pause", "On-Resume" };
    const int state = r.at<qint32>(8);
    const char *word = state >= 1 && state <= 5 ? words[state - 1] : "???";
    return format("Logging Change %s, timeSinceStartup %.3f, sequence %d split index %d, logging Ctrl "
                  "system: %d, Run-in length %.1f[sec], Run-Out length %.1f[sec]",
        word, r.at<double>(12), r.at<qint32>(28), r.at<qint32>(32), r.at<qint32>(36),
        double(r.at<float>(40)), double(r.at<float>(44)));
}

QString fixText(const RecordBytes &r)
{
    const quint32 flags = r.at<quint32>(24);
    QString words;
    const std::pair<quint32, const char *> bits[] = { { 2, "Sol" }, { 4, "Eol" }, { 8, "Posok" }, { 16, "Manual" } };
    for (const auto &bit : bits)
        if ((flags & bit.first) != 0)
            words += QLatin1String(bit.second);
    return format("Fix Number %d, fixtime %.3f, int nLoc ID %d, Pos X %.3f, PosY %.3f, Pos Z%.3f, "
                  "Method:%d, interval %.3f, timetonext %.3f, flags = ",
               r.at<qint32>(48), r.at<double>(16), r.at<qint32>(76), r.at<double>(52), r.at<double>(60),
               r.at<double>(68), r.at<qint32>(44), r.at<double>(28), r.at<double>(36))
        + words;
}

QString vehicleText(const RecordBytes &r)
{
    return format("Vehicle ID %d, pos time %.3f, COG_X %.3f, COG_Y %.3f, COG_Z %.3f, Pitch:%.2f, "
                  "Roll:%.2f, Heading:%.2f, CMG:%.2f, Heave:%.2f, ZAboveWL:%.3f, Convergence:%.3f",
        int(r.at<quint16>(8)), r.at<double>(18), r.at<double>(26), r.at<double>(34),
        double(r.at<float>(42)), double(r.at<float>(58)), double(r.at<float>(62)),
        double(r.at<float>(66)), double(r.at<float>(82)), double(r.at<float>(70)),
        double(r.at<float>(74)), double(r.at<float>(78)));
}

QString delayedHeaveText(const RecordBytes &r)
{
    return format("system ID %d, time %.3f, Delayed Heave %.3f, Real-time Heave %.3f, Latency %.3f sec,",
        int(r.at<quint16>(8)), r.at<double>(10), double(r.at<float>(18)), double(r.at<float>(22)),
        double(r.at<float>(26)));
}

} // namespace

QString RawRecordEntry::timeText(bool withDate) const
{
    return Tvl::Util::qDateTimeFromSeconds(time).toString(
        withDate ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss.zzz"));
}

QString RawRecordEntry::decodedTimeText() const
{
    double decoded = 0.0;
    bool have = false;
    if (!items.empty() && items.front() != nullptr) {
        decoded = items.front()->getDecodedTime();
        have = true;
    } else if (result != nullptr) {
        decoded = result->getDecodedTime();
        have = true;
    }
    if (!have || decoded == std::numeric_limits<double>::max())
        return QStringLiteral("<No Data>");
    return Tvl::Util::qDateTimeFromSeconds(decoded).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString RawRecordList::recordTypeName(int type)
{
    static const char *const names[] = { "File Header", "Ping Result", "Raw", "Survey Configuration",
        "Planned Line", "Clock Status", "Logging Change", "Fix", "Vehicle Position", "Delayed Heave" };
    return type >= 1 && type <= 10 ? QString::fromLatin1(names[type - 1]) : QStringLiteral("???");
}

bool RawRecordList::read(const QString &path, Tvl::Util::IProgress *progress)
{
    m_entries.clear();
    m_readError.clear();
    Tvl::Decode::ReaderTvlRaw reader;
    reader.decodeAll = true;
    reader.keepRecordBytes = true;
    reader.decodePackets = true;
    if (!reader.open(path))
        return false;
    RawRecordEntry header;
    header.recordType = FileHeaderType;
    header.time = reader.header().firstTime;
    header.text = fileHeaderText(reader.header());
    m_entries.push_back(header);
    m_configuration = reader.configuration();
    const Tvl::Data::RawDataRouting routing = m_configuration.getRawDataKindsBySystem();

    Tvl::Decode::RawReadResult record;
    double lastTime = 0.0; // of the last record that had one
    for (reader.readNext(record); record.status == Tvl::Decode::RawReadResult::StatusRecord;
         reader.readNext(record)) {
        const auto &current = reader.currentRecord();
        const QByteArray &bytes = reader.recordBytes();
        const RecordBytes r(bytes);
        RawRecordEntry entry;
        entry.size = record.length;
        entry.recordType = record.recordType;
        for (const Tvl::Data::IData_Ptr &item : record.items)
            if (auto raw = std::dynamic_pointer_cast<Tvl::Data::IRawData>(item))
                entry.items.push_back(raw);
        entry.result = record.resultItem;
        switch (record.recordType) {
        case Tvl::Decode::TvlRecordType::RawPacket: {
            entry.rawRecordType = current.messageId;
            entry.decoderKind = current.decoderKind;
            entry.time = current.packetTime;
            entry.deviceId = current.deviceId;
            entry.beforeLoggingStart = current.waiting;
            entry.afterLoggingStop = current.afterStop;
            if (!bytes.isEmpty() && current.headerSize > 0)
                entry.text = QString::fromLatin1(bytes.mid(current.headerSize, 200));
            entry.linked = !entry.items.empty();
            for (const Tvl::Data::IRawData_Ptr &item : entry.items) {
                const qint32 link = item->assignSystem(routing);
                entry.linked = entry.linked && (link == 1 || link == -1);
            }
            break;
        }
        case Tvl::Decode::TvlRecordType::Line:
            entry.text = plannedLineText(reader);
            break;
        case Tvl::Decode::TvlRecordType::Clock:
            entry.time = r.at<double>(20);
            entry.text = clockText(r);
            break;
        case Tvl::Decode::TvlRecordType::State:
            entry.time = r.at<double>(20);
            entry.text = loggingText(r);
            break;
        case Tvl::Decode::TvlRecordType::Fix:
            entry.time = r.at<double>(8);
            entry.text = fixText(r);
            break;
        case Tvl::Decode::TvlRecordType::VehiclePos:
            entry.time = r.at<double>(18);
            entry.text = vehicleText(r);
            break;
        case Tvl::Decode::TvlRecordType::DelayedHeave:
            entry.time = r.at<double>(10);
            entry.text = delayedHeaveText(r);
            break;
        default:
            entry.time = current.packetTime != 0.0 ? current.packetTime : lastTime;
            break;
        }
        if (current.packetTime != 0.0)
            lastTime = current.packetTime;
        m_entries.push_back(std::move(entry));
        if (progress != nullptr && progress->setProgress(reader.progressPercent()))
            break;
    }
    m_readError = reader.readError();
    reader.close();
    return true;
}
