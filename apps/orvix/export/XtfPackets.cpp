#include "export/XtfPackets.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "math/ScalarMath.h"
#include "util/ByteWriter.h"
#include "util/TimeConversion.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GenericExport {

namespace {

struct Clock
{
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;

    explicit Clock(double time)
    {
        Tvl::Util::splitSeconds(time, year, month, day, hour, minute, second, millisecond);
    }
    int dayOfYear() const { return QDate(year, month, day).dayOfYear(); }
};

// Year to second as the packets of types 42, 26 and 3 hold them one after the other.
void writeDateTime(Tvl::Util::ByteWriter &writer, const Clock &clock)
{
    writer.u16(static_cast<quint16>(clock.year));
    writer.u8(static_cast<quint8>(clock.month));
    writer.u8(static_cast<quint8>(clock.day));
    writer.u8(static_cast<quint8>(clock.hour));
    writer.u8(static_cast<quint8>(clock.minute));
    writer.u8(static_cast<quint8>(clock.second));
}

qint32 truncatedSample(float sample)
{
    const double value = std::trunc(static_cast<double>(sample) + 0.5);
    if (!std::isfinite(value))
        return 0;
    return static_cast<qint32>(std::clamp(value, -2147483648.0, 2147483647.0));
}

} // namespace

quint32 XtfPackets::timeTag(double time, double dayStart)
{
    if (!(time > dayStart))
        return 0;
    return static_cast<quint32>(Tvl::Math::roundToInt64((time - dayStart) * 1000.0));
}

void XtfPackets::putText(QByteArray &bytes, int offset, int fieldSize, const QString &text)
{
    QString cut = text;
    QByteArray utf8 = cut.toUtf8();
    while (utf8.size() > fieldSize - 1) {
        cut.chop(1);
        utf8 = cut.toUtf8();
    }
    std::memset(bytes.data() + offset, 0, static_cast<std::size_t>(fieldSize));
    std::memcpy(bytes.data() + offset, utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QByteArray XtfPackets::pingHeader(int size, double time, double dayStart)
{
    QByteArray bytes(size, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    const Clock clock(time);
    writer.u16(Magic);
    writer.seek(10);
    writer.u32(static_cast<quint32>(size));
    writeDateTime(writer, clock);
    writer.u8(static_cast<quint8>(clock.millisecond / 10));
    writer.u16(static_cast<quint16>(clock.dayOfYear()));
    writer.seek(224);
    writer.u32(timeTag(time, dayStart));
    return bytes;
}

QByteArray XtfPackets::position(const Tvl::Data::RawDataPos &position, double dayStart)
{
    QByteArray bytes(64, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    const double time = position.getTime();
    const Clock clock(time);
    writer.u16(Magic);
    writer.u8(42);
    writer.seek(10);
    writer.u32(64);
    writeDateTime(writer, clock);
    writer.u32(static_cast<quint32>(clock.millisecond) * 1000U);
    writer.seek(29);
    writer.u32(timeTag(time, dayStart));
    writer.f64(position.getLatitude());
    writer.f64(position.getLongitude());
    writer.f64(position.getZ());
    writer.u8(3);
    return bytes;
}

QByteArray XtfPackets::attitude(
    double pitch, double roll, double heave, double heading, double time, double dayStart)
{
    QByteArray bytes(64, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    const Clock clock(time);
    writer.u16(Magic);
    writer.u8(3);
    writer.u8(1);
    writer.seek(10);
    writer.u32(64);
    writer.seek(30);
    writer.f32(static_cast<float>(pitch));
    writer.f32(static_cast<float>(roll));
    writer.f32(static_cast<float>(heave));
    writer.seek(46);
    writer.u32(timeTag(time, dayStart));
    writer.f32(static_cast<float>(heading));
    writeDateTime(writer, clock);
    writer.u16(static_cast<quint16>(clock.millisecond));
    return bytes;
}

QByteArray XtfPackets::multibeam(const Tvl::Data::RawDataMbe &ping, int head, double dayStart)
{
    const auto &beams = ping.beams();
    const int count = static_cast<int>(beams.size());
    const int size = (count + 4) * 64;
    QByteArray bytes = pingHeader(size, ping.getTime(), dayStart);
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(2);
    writer.u8(28);
    writer.u8(static_cast<quint8>(head));
    writer.u16(static_cast<quint16>(count));
    writer.seek(28);
    writer.u32(ping.pingNumber());
    writer.f32(static_cast<float>(ping.soundVelocity() * 0.5));
    for (int i = 0; i < count; ++i) {
        const Tvl::Data::MbeBeam &beam = beams[static_cast<std::size_t>(i)];
        writer.seek(PingHeaderSize + i * 64);
        writer.i32(beam.beamNumber);
        writer.f64(beam.intensity);
        writer.i32(static_cast<qint32>(std::trunc(beam.quality)));
        writer.f64(beam.travelTime);
        writer.f64(beam.delay);
        writer.f64(-static_cast<double>(beam.beamAngle));
        writer.f64(beam.tiltAngle);
    }
    return bytes;
}

QByteArray XtfPackets::singleBeam(
    const Tvl::Data::RawDataSbe &sounding, int subChannel, double dayStart)
{
    QByteArray bytes(64, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    const double time = sounding.getTime();
    const Clock clock(time);
    const double halfVelocity
        = sounding.getSoundVelocity() != 0.0 ? sounding.getSoundVelocity() * 0.5 : 750.0;
    // Two-way time below the transducer at the velocity the packet states, so that the two
    // fields give the depth back.
    const double travelTime
        = std::max(sounding.getDepth() - sounding.getDraft(), 0.0) / halfVelocity;
    writer.u16(Magic);
    writer.u8(26);
    writer.u8(static_cast<quint8>(subChannel));
    writer.seek(10);
    writer.u32(64);
    writer.u32(timeTag(time, dayStart));
    writer.seek(22);
    writer.f32(static_cast<float>(halfVelocity));
    writer.f32(static_cast<float>(sounding.getIntensity()));
    writer.seek(34);
    writer.f32(static_cast<float>(travelTime));
    writeDateTime(writer, clock);
    writer.u16(static_cast<quint16>(clock.millisecond));
    return bytes;
}

int XtfPackets::storedSampleWidth(const Tvl::Data::RawDataSbp &trace)
{
    const int width = trace.sampleWidth();
    return width == 3 ? 4 : width;
}

bool XtfPackets::isFloatTrace(const Tvl::Data::RawDataSbp &trace)
{
    return trace.sampleFormat() == 9 || trace.sampleFormat() == 10;
}

int XtfPackets::subBottomSize(int sampleWidth, int samples)
{
    const int raw = sampleWidth * samples + PingHeaderSize + ChannelHeaderSize;
    return (raw + 63) / 64 * 64;
}

QByteArray XtfPackets::subBottom(
    const Tvl::Data::RawDataSbp &trace, int subChannel, double heading, double dayStart)
{
    const auto &samples = trace.samples();
    const int count = static_cast<int>(samples.size());
    const int width = storedSampleWidth(trace);
    const int size = subBottomSize(width, count);
    QByteArray bytes = pingHeader(size, trace.getTime(), dayStart);
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(2);
    writer.u8(0);
    writer.u8(static_cast<quint8>(subChannel));
    writer.u16(1);
    writer.seek(28);
    writer.u32(trace.pingNumber());
    writer.f32(static_cast<float>(trace.soundVelocity() * 0.5));
    writer.seek(124);
    writer.f32(static_cast<float>(heading));
    writer.seek(212);
    writer.f32(static_cast<float>(heading));

    const double rate = trace.sampleFrequency();
    const double first = trace.startSample();
    writer.seek(PingHeaderSize);
    writer.u16(0);
    writer.u16(2);
    writer.f32(rate != 0.0
            ? static_cast<float>((count + first) / (2.0 * rate) * trace.soundVelocity())
            : 0.0F);
    writer.seek(PingHeaderSize + 12);
    writer.f32(rate != 0.0 ? static_cast<float>(first / rate) : 0.0F);
    writer.f32(rate != 0.0 ? static_cast<float>((count + first) / rate) : 0.0F);
    writer.seek(PingHeaderSize + 26);
    writer.u16(static_cast<quint16>(std::trunc(trace.txFrequency() * 0.001 + 0.5)));
    writer.seek(PingHeaderSize + 42);
    writer.u32(static_cast<quint32>(count));

    writer.seek(PingHeaderSize + ChannelHeaderSize);
    const bool floating = isFloatTrace(trace);
    for (float sample : samples) {
        if (width == 1) {
            writer.u8(static_cast<quint8>(truncatedSample(sample) & 0xFF));
        } else if (width == 2) {
            writer.u16(static_cast<quint16>(truncatedSample(sample) & 0xFFFF));
        } else if (floating) {
            writer.f32(sample);
        } else {
            writer.i32(truncatedSample(sample));
        }
    }
    return bytes;
}

} // namespace GenericExport
