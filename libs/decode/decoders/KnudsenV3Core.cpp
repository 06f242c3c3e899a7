/*
 * Describes the version 3 records to the shared base: a layout with 16-bit header fields, and the
 * hooks for sizes, sample rate, sample format, height and position mode. The base calls the hooks
 * while it walks a record.
 */
#include "decode/decoders/KnudsenV3Core.h"

#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr quint32 echogramMinimum = 262964;

KnudsenCoreBase::Layout version3()
{
    KnudsenCoreBase::Layout layout;
    layout.version = 3;
    layout.typeOffset = 17;
    layout.fieldWidth = 2;
    layout.channelBase = 165;
    layout.channelStride = 65708;
    // Follows from the stride and the sample offset, (65708 - 166) / 2 = 32771; change the three
    // together.
    layout.channelRoom = 32771;
    layout.channelDraft = 72;
    layout.channelStart = 80;
    layout.channelCorrection = 88;
    layout.channelDepth = 92;
    layout.channelIntensity = 96;
    layout.channelSamples = 166;
    layout.moduleTextBase = 182;
    layout.moduleMapMinimum = 274;
    layout.echogramRecordType = 10720;
    layout.eventRecordType = 10721;
    return layout;
}

} // namespace

KnudsenV3Core::KnudsenV3Core()
    : KnudsenCoreBase(version3())
{ }

KnudsenV3Core::~KnudsenV3Core() = default;

bool KnudsenV3Core::echogramLargeEnough(const DecoderPacket &packet) const
{
    return dataLength(packet) >= echogramMinimum;
}

bool KnudsenV3Core::motionLargeEnough(const DecoderPacket &packet) const
{
    // Motion and draft have no separate limit, so they pass whenever the traces do.
    return echogramLargeEnough(packet);
}

double KnudsenV3Core::sampleRate(const char *channel, quint32, double) const
{
    // The rate is stored in the channel at byte 22, and 26 bytes just cover it.
    Util::ByteReader reader(channel, 26, QSysInfo::LittleEndian);
    reader.seek(22);
    return reader.f32();
}

float KnudsenV3Core::sample(const char *at) const
{
    return Util::ByteReader(at, 2, QSysInfo::LittleEndian).i16();
}

double KnudsenV3Core::heightOf(const DecoderPacket &) const
{
    return 0.0;
}

qint32 KnudsenV3Core::positionModeOf(const DecoderPacket &packet) const
{
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(103);
    // Any non-zero word becomes mode 1.
    return reader.i16() != 0 ? 1 : 0;
}

} // namespace Tvl::Decode
