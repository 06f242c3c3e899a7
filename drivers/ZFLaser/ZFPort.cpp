/*
 * Receives raw scanner lines, decodes them into laser items and pushes each item as a packet. The
 * stream callback enters onData, which either calls parseLine directly or queues a copy that
 * drainQueue decodes on a timer. Queueing needs the decoder created in open, so low latency has to
 * be chosen before opening. parseLine depends on state carried between lines: the last line
 * number, and the line and time of the last PPS pulse, from which later lines are dated.
 */
#include "ZFPort.h"

#include "ZFLog.h"
#include "ZFPortLowLatencyDecoding.h"

#include "acquisition/timing/ClockAccess.h"
#include "platform/zf/IZFKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Tvl::Platform::ZF;

namespace {

constexpr int keyPixelBytes = 3;
constexpr int keyLineHeader = 8;
constexpr int keyLineRate = 70;
constexpr int keyPixelClock = 11015;
constexpr int keyPpsFlag = 23001;
constexpr int keyPpsTimeOfDay = 23002;
// Byte offsets inside the line header, each of a 32-bit value.
constexpr int lineNumberAt = 32;
constexpr int ppsCounterAt = 44;
constexpr int trimmedBytes = 5;
constexpr quint16 invalidPixel = 0x100;
constexpr quint8 cartesian = 2;
// Seconds by which a pulse may differ from the predicted line time before it is logged.
constexpr double ppsTolerance = 0.02;

quint32 u32At(const char *bytes, int offset)
{
    quint32 value = 0;
    // memcpy allows any alignment; the bytes are taken in the machine's own order.
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

} // namespace

ZFPort::ZFPort(IZFKit &kit)
    : m_kit(kit)
    , m_stream(kit.createLineStream())
    , m_clock(&Tvl::OrvixShared::currentClockTime)
{
    if (m_stream)
        m_stream->setCallback([this](double lineRate, const char *bytes, long pixelCount) {
            onData(lineRate, bytes, pixelCount);
        });
}

ZFPort::~ZFPort()
{
    close();
}

bool ZFPort::open(const Tvl::SurveyConfig::Devices::sPortProperties &properties)
{
    // The pseudo port keeps the port id and emits the connection once the stream runs.
    close();
    // Zero means no previous line, so the first line of a new stream is not checked for a gap.
    m_lastLine = 0;
    m_streamOpen = m_stream && m_stream->connect(linePort);
    if (!m_streamOpen)
        return false;
    m_stream->increaseReceiveBuffer();
    PortPseudo::open(properties);
    if (m_lowLatency) {
        m_lowLatencyDecoder = std::make_shared<ZFPortLowLatencyDecoding>(this);
        connect(m_lowLatencyDecoder->timer(), &QTimer::timeout, this, &ZFPort::drainQueue);
        m_lowLatencyDecoder->timer()->start();
    }
    return true;
}

bool ZFPort::close()
{
    // The exchange lets only one call do the work, so the destructor can follow an explicit close.
    // The stream is disconnected before the decoder goes, because its callback pushes into the
    // decoder.
    if (m_streamOpen.exchange(false)) {
        m_stream->disconnect(true);
        m_lowLatencyDecoder.reset();
        PortPseudo::close();
    }
    return true;
}

void ZFPort::onData(double lineRate, const char *bytes, long pixelCount)
{
    if (pixelCount < 1 || lineRate < 1.0)
        return;
    const IZfsHeader *header = m_stream ? m_stream->header(0) : nullptr;
    if (!header) {
        zfLog().info(QStringLiteral("NO HEADER"));
        return;
    }
    // The callback gives only a pixel count, so the byte size comes from the stream header: with
    // 16 bytes per pixel and a 48-byte line header, 1000 pixels make 16048 bytes.
    const long byteCount = pixelCount * header->getLong(keyPixelBytes, 0)
        + header->getLong(keyLineHeader, 0);
    // Taken before queueing, so the wait for the timer does not enter the time tag.
    const double arrival = m_clock();
    if (m_lowLatency && m_lowLatencyDecoder) {
        // The job owns a deep copy of the line, so decoding does not depend on the callback's
        // buffer.
        m_lowLatencyDecoder->push({ pixelCount, arrival,
            std::make_shared<QByteArray>(bytes, int(byteCount)) });
        return;
    }
    parseLine(bytes, byteCount, pixelCount, arrival);
}

void ZFPort::drainQueue()
{
    ZFPortLowLatencyDecoding::ZFLineJob job;
    // The conditions are tested again before each job, so closing the port ends the drain.
    while (isOpen() && m_lowLatencyDecoder && m_lowLatencyDecoder->pop(job))
        parseLine(job.bytes->constData(), job.bytes->size(), job.pixelCount, job.arrivalTime);
}

bool ZFPort::parseLine(const char *bytes, long byteCount, long pixelCount, double arrivalTime)
{
    if (!bytes || pixelCount == 0)
        return false;
    const IZfsHeader *header = m_stream ? m_stream->header(0) : nullptr;
    if (!header) {
        zfLog().info(QStringLiteral("No Header, restart scanner!"));
        return false;
    }
    const long pixelBytes = header->getLong(keyPixelBytes, 0);
    const long lineHeader = header->getLong(keyLineHeader, 0);
    if (pixelBytes == 0 || lineHeader == 0) {
        zfLog().info(QStringLiteral("No bytesperpixel or lineheader, restart scanner"));
        return false;
    }
    // The line must hold all its pixels, and the header must reach past the PPS counter, which
    // means at least 48 bytes.
    if (byteCount < lineHeader + pixelCount * pixelBytes || lineHeader < ppsCounterAt + 4)
        return false;

    quint32 number = u32At(bytes, lineNumberAt);
    const quint32 counter = u32At(bytes, ppsCounterAt);
    const quint32 last = m_lastLine;
    // Numbers should rise by one. From 10 to 14 the gap is 4 and three lines are missing; a second
    // 10 is renumbered 11.
    if (last != 0 && number != last + 1) {
        const quint32 gap = number - last;
        if (gap == 2)
            zfLog().info(QStringLiteral("Missing Line: %1").arg(last + 1));
        else if (number == last) {
            zfLog().info(QStringLiteral("Duplicate Line: %1, will be incremented").arg(last));
            number = last + 1;
        } else
            zfLog().info(QStringLiteral("Missing %1 Lines: last= %2, now = %3")
                             .arg(qint64(gap) - 1)
                             .arg(last)
                             .arg(number));
    }
    m_lastLine = number;
    // The counter's low two bits are the expected pulse marker of the pixels.
    quint32 marker = counter & 3;

    const double pixelClock = header->getDouble(keyPixelClock, 0.0);
    const double lineRate = header->getDouble(keyLineRate, 0.0);
    const double ppsFlag = header->getDouble(keyPpsFlag, 0.0);
    const double timeOfDay = header->getDouble(keyPpsTimeOfDay, 0.0);
    const bool ppsTimed = lineRate != 0.0 && ppsFlag == 1.0 && timeOfDay > 0.0;
    double predicted = 0.0;
    if (ppsTimed) {
        // The time of day is a number written as hhmmss. Padding restores a lost leading zero:
        // 93015 becomes "093015", which is 9 * 3600 + 30 * 60 + 15 = 34215 seconds.
        const QByteArray hhmmss = QByteArray::number(timeOfDay, 'f', 0).rightJustified(6, '0');
        const int seconds = hhmmss.mid(0, 2).toInt() * 3600 + hhmmss.mid(2, 2).toInt() * 60
            + hhmmss.mid(4, 2).toInt();
        Tvl::Util::TimeStamp arrival;
        arrival.set(arrivalTime);
        m_ppsTimeOfDayBase = arrival.withTimeOfDay(seconds);
        // A scanner restart numbers below the reference line: the reference no longer holds.
        if (number < quint32(m_ppsReferenceLine)) {
            m_ppsReferenceTime.clear();
            m_ppsReferenceLine = 0;
        }
        if (m_ppsReferenceTime.isValid())
            predicted = m_ppsReferenceTime.seconds()
                + double(quint32(number - quint32(m_ppsReferenceLine))) / lineRate;
    }
    // Only a line with a predicted time is dated from the PPS.
    m_item.setLaserFlag0(predicted != 0.0);
    m_item.setTimeTag(arrivalTime);
    m_item.setDecodedTime(predicted);
    m_item.setPolar(cartesian);
    m_item.setPingNumber(qint32(number));

    if (!m_access) {
        m_access = m_kit.createLineAccess();
        if (m_access)
            m_access->create(*header);
    }
    long points = 0;
    if (m_access) {
        m_access->useLine(bytes, byteCount);
        // Searches from the end for the last pixel with a nonzero leading byte and drops the empty
        // tail; if that pixel has index 3, four points remain. Empty pixels before it are kept.
        // This precedes filtering, so the filter does not alter the count.
        for (long i = pixelCount - 1; i >= 0; --i) {
            m_access->set(i);
            const unsigned char *first = m_access->ptr();
            if (first && std::any_of(first, first + trimmedBytes, [](unsigned char b) { return b != 0; })) {
                points = i + 1;
                break;
            }
        }
        if (m_filtering.load())
            m_access->filter();
    }
    std::vector<Tvl::Data::LaserPoint> &list = m_item.points();
    list.assign(std::size_t(points), Tvl::Data::LaserPoint());
    bool pulse = false;
    for (long i = 0; i < points; ++i) {
        m_access->set(i);
        if (ppsTimed && i < points - 2) {
            // The last byte of a pixel carries the marker in its low two bits, and a change from
            // the expected value means a pulse arrived at this pixel. The line comparison accepts
            // one pulse per line.
            const quint32 m = quint8(bytes[lineHeader + i * pixelBytes + pixelBytes - 1]) & 3u;
            if (m != marker && int(number) != m_ppsReferenceLine) {
                Tvl::Util::TimeStamp reference = m_ppsTimeOfDayBase;
                // Pulse counter + 1 fell on pixel i, so the line began i / pixelClock seconds
                // earlier. With counter 9, pixel 5000 and a clock of 1000000, the line start is
                // the base plus 9.995 s. This dates the following lines; the current item already
                // has its time.
                reference.add(double(counter) + 1.0 - double(i) / pixelClock);
                if (std::fabs(predicted - reference.seconds()) > ppsTolerance)
                    zfLog().info(QString::asprintf("PPS WARNING(%d,%d,%d,%d,%d) = %.4lf, Prev = %.4lf "
                                                   "pixelclock=%.4f linehdrsize=%d, bytesperx=%d, "
                                                   "LPS=%.4f",
                        int(number), int(i), int(counter), int(marker), int(m), predicted,
                        reference.seconds(), pixelClock, int(lineHeader), int(pixelBytes), lineRate));
                m_ppsReferenceTime = reference;
                m_ppsCounter = int(counter) + 1;
                m_ppsReferenceLine = int(number);
                marker = m;
                pulse = true;
            }
        }
        Tvl::Data::LaserPoint &point = list[std::size_t(i)];
        double x = 0, y = 0, z = 0;
        m_access->xyz0(x, y, z);
        point.delay = pixelClock != 0.0 ? double(i) / pixelClock : 0.0;
        point.beamNumber = qint32(i + 1);
        point.intensity = float(m_access->rf());
        point.a = float(x);
        // Negating both y and z is a half turn about x, so the axes keep their handedness.
        point.b = float(-y);
        point.c = float(-z);
        const bool valid = m_access->isSet(i) && (x != 0.0 || y != 0.0 || z != 0.0);
        point.flags = valid ? 0 : invalidPixel;
        point.quality = float(m_access->rfNorm() * 255.0);
    }
    m_packet.clear();
    m_item.toByteArray(m_packet);
    // A line without points is still pushed, as an item with an empty list.
    pushData(m_packet);
    if (pulse)
        emit ppsCounterIncremented(unsigned(m_ppsCounter));
    return true;
}
