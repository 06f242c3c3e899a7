/*
 * Describes the version 4 records to the shared base, whose default layout values already are this
 * edition's. Its hooks derive the sample rate and read the height and position mode from the
 * packet.
 */
#include "decode/decoders/KnudsenV4Core.h"

#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 echogramMinimum = 3459;
constexpr quint32 motionMinimum = 13406;

KnudsenCoreBase::Layout version4()
{
    return KnudsenCoreBase::Layout();
}

} // namespace

KnudsenV4Core::KnudsenV4Core()
    : KnudsenCoreBase(version4())
{ }

KnudsenV4Core::~KnudsenV4Core() = default;

bool KnudsenV4Core::echogramLargeEnough(const DecoderPacket &packet) const
{
    // Measures the bytes received, whereas the motion test uses the announced data length, so an
    // echogram can give traces without motion.
    return packet.byteCount >= echogramMinimum;
}

bool KnudsenV4Core::motionLargeEnough(const DecoderPacket &packet) const
{
    return dataLength(packet) > motionMinimum;
}

double KnudsenV4Core::sampleRate(const char *channel, quint32 samples, double soundVelocity) const
{
    Util::ByteReader reader(channel, 96, QSysInfo::LittleEndian);
    reader.seek(88);
    const double start = reader.f32();
    const double end = reader.f32();
    // Samples divided by the window's two-way travel time: 1600 samples from 0 to 40 at velocity
    // 1500 give 1600 * 0.5 / 40 * 1500 = 30000 per second.
    return samples * 0.5 / (end - start) * soundVelocity;
}

float KnudsenV4Core::sample(const char *at) const
{
    return Util::ByteReader(at, 2, QSysInfo::LittleEndian).u16();
}

double KnudsenV4Core::heightOf(const DecoderPacket &packet) const
{
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(159);
    return reader.f64();
}

qint32 KnudsenV4Core::positionModeOf(const DecoderPacket &packet) const
{
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(168);
    return reader.u16();
}

} // namespace Tvl::Decode
