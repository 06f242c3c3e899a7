/*
 * Decodes one packet in a fixed sequence: recognise the head, fetch the beam count, test the size,
 * read the header values, then fill the per-beam arrays. The size test covers the later field
 * reads, which do not check for the end themselves. The header supplies the beam count and spacing
 * from which the arrays are sized and the angles computed, so it has to be read before them. Types
 * fall into three groups with their own beam layout.
 */
#include "decode/parsers/Seabat8KParser.h"

#include "util/ByteReader.h"

#include <algorithm>

namespace Tvl::Decode::Seabat8K {

namespace {

Util::ByteReader readerOf(const char *bytes, qint64 size)
{
    return Util::ByteReader(bytes, size, QSysInfo::BigEndian);
}

qint16 i16At(Util::ByteReader &reader, qint64 offset)
{
    reader.seek(offset);
    return reader.i16();
}

quint16 u16At(Util::ByteReader &reader, qint64 offset)
{
    reader.seek(offset);
    return reader.u16();
}

quint8 u8At(Util::ByteReader &reader, qint64 offset)
{
    reader.seek(offset);
    return reader.u8();
}

// Where each type keeps its beam count, for the types that send it.
qint64 beamCountOffset(qint32 type)
{
    switch (type) {
    case 17:
    case 18:
        return 32;
    case 19:
    case 20:
        return 34;
    case 23:
    case 24:
        return 66;
    default:
        return -1;
    }
}

// Types 17 to 24 ask for two bytes more than the last beam byte read. Four-bit codes round up to
// whole bytes, and for 23 and 24 to whole 16-bit words: 101 beams take 51 code bytes, padded to
// 52. An unknown type gives 0, passes the size test and is refused by readHeader().
qint64 requiredSize(qint32 type, qint64 n)
{
    switch (type) {
    case 1:
        return 140;
    case 2:
    case 4:
        return 210;
    case 17:
        return 36 + 2 * n + (n + 1) / 2;
    case 18:
        return 36 + 3 * n + (n + 1) / 2;
    case 19:
        return 38 + 2 * n + (n + 1) / 2;
    case 20:
        return 38 + 5 * n;
    case 23:
        return 70 + 2 * n + 2 * ((n + 3) / 4);
    case 24:
        return 70 + 4 * n + 2 * ((n + 3) / 4);
    default:
        return 0;
    }
}

// Four-bit codes two to a byte from the offset on.
quint8 packedCode(Util::ByteReader &reader, qint64 offset, qint32 beam, bool lowFirst)
{
    // Beam 5 is in the third byte; with lowFirst it takes the high half, since odd beams then come
    // second.
    const quint8 byte = u8At(reader, offset + beam / 2);
    const bool low = (beam % 2 == 0) == lowFirst;
    return low ? quint8(byte & 0x0F) : quint8(byte >> 4);
}

} // namespace

Parser::Parser() = default;

Parser::~Parser() = default;

// The arrays are not cleared. After a refused packet they can still hold an earlier ping while
// beamCount is 0, so beamCount is the length to go by.
void Parser::reset()
{
    messageType = -1;
    subType = -1;
    time = 0.0;
    pingNumber = 0;
    latencyMs = 0;
    frequencyKHz = 455;
    soundVelocity = 0;
    sampleRate = 0;
    tiltAngle = 0.0f;
    beamSpacing = 0.0f;
    beamCount = 0;
}

bool Parser::parsePacket(const char *bytes, qint64 size)
{
    reset();
    if (!bytes || size < 10)
        return false;
    const auto *u = reinterpret_cast<const quint8 *>(bytes);
    // Two packet heads are known: four sync bytes followed by type and subtype, or a single 0x02
    // followed by the type, which leaves subType at -1. Any other start leaves the type at -1,
    // which readHeader() refuses.
    if (u[0] == 0xFF && u[1] == 0xFF && u[2] == 0x00 && u[3] == 0x00) {
        messageType = u[4];
        subType = u[5];
    } else if (u[0] == 0x02) {
        messageType = u[1];
    }

    Util::ByteReader reader = readerOf(bytes, size);
    qint64 n = 0;
    const qint64 countAt = beamCountOffset(messageType);
    if (countAt >= 0) {
        n = i16At(reader, countAt);
        // The count must be checked before it enters the size formula, where a negative one would
        // lower the size asked for. The ok() test catches packets that end before the count.
        if (!reader.ok() || n < 0 || n > maximumBeams)
            return false;
    }
    if (size < requiredSize(messageType, n))
        return false;
    if (!readHeader(bytes, size))
        return false;

    beamAngles.resize(size_t(beamCount));
    ranges.assign(size_t(beamCount), 0.0f);
    qualities.assign(size_t(beamCount), 0);
    intensities.assign(size_t(beamCount), 0.0f);
    // Angles are centred on 0: 60 beams at 1.5 degrees run from -44.25 to 44.25.
    for (qint32 i = 0; i < beamCount; ++i)
        beamAngles[size_t(i)] = beamSpacing / 2 - beamCount * beamSpacing / 2 + i * beamSpacing;

    // readHeader() has let through just 1, 2, 4, 17 to 20, 23 and 24, so these simple comparisons
    // separate the groups.
    if (messageType <= 4)
        readOldBeams(bytes, size);
    else if (messageType <= 20)
        readBeams17To20(bytes, size);
    else
        readBeams23And24(bytes, size);
    return true;
}

bool Parser::readHeader(const char *bytes, qint64 size)
{
    Util::ByteReader reader = readerOf(bytes, size);
    switch (messageType) {
    case 1:
    case 2:
    case 4: {
        latencyMs = i16At(reader, 14);
        soundVelocity = i16At(reader, 12);
        sampleRate = i16At(reader, 16);
        // Type 4 has 60 beams whatever its subtype. For types 1 and 2 a subtype other than 0 to 2
        // leaves the count at 0, and the arrays end up empty.
        const qint32 variant = messageType == 4 ? 0 : subType;
        if (variant == 0) {
            beamCount = 60;
            beamSpacing = 1.5f;
        } else if (variant == 1) {
            beamCount = 40;
            beamSpacing = 3.0f;
        } else if (variant == 2) {
            beamCount = 20;
            beamSpacing = 4.5f;
        }
        return true;
    }
    case 17:
    case 18:
    case 19:
    case 20: {
        reader.seek(6);
        const double seconds = messageType <= 18 ? double(reader.u32()) : double(reader.i32());
        time = seconds + reader.i32() / 1000.0;
        latencyMs = i16At(reader, 14);
        frequencyKHz = 240;
        soundVelocity = i16At(reader, 16);
        sampleRate = u16At(reader, 18);
        // Types 19 and 20 have the spacing and the count two bytes later than 17 and 18, in step
        // with beamCountOffset().
        const qint64 shift = messageType <= 18 ? 0 : 2;
        // Sent in tenths of a degree: 15 gives 1.5.
        beamSpacing = u8At(reader, 31 + shift) / 10.0f;
        beamCount = i16At(reader, 32 + shift);
        return true;
    }
    case 23:
    case 24: {
        latencyMs = u16At(reader, 6);
        reader.seek(8);
        const double seconds = reader.i32();
        time = seconds + reader.i32() / 1000.0;
        pingNumber = reader.u32();
        frequencyKHz = i16At(reader, 26);
        soundVelocity = i16At(reader, 28);
        sampleRate = u16At(reader, 30);
        const qint16 spacingNumerator = i16At(reader, 46);
        const qint16 spacingDenominator = i16At(reader, 48);
        // A zero divisor gives no spacing rather than an infinite one.
        beamSpacing = spacingDenominator == 0 ? 0.0f : float(spacingNumerator) / spacingDenominator;
        // Sent in hundredths of a degree: -150 gives -1.5.
        tiltAngle = i16At(reader, 50) / 100.0f;
        beamCount = i16At(reader, 66);
        return true;
    }
    default:
        return false;
    }
}

void Parser::readOldBeams(const char *bytes, qint64 size)
{
    Util::ByteReader reader = readerOf(bytes, size);
    // A constant shift added to each range, in samples: a rate of 14000 and a velocity of 1500
    // give about 0.79. A zero velocity gives no shift instead of a division by zero.
    const double offset = soundVelocity == 0 ? 0.0 : sampleRate * 0.085 / double(soundVelocity);
    for (qint32 i = 0; i < beamCount; ++i) {
        const qint16 word = i16At(reader, 18 + 2 * i);
        // The low two bits are the quality and the rest the range: 4003 gives quality 3 and range
        // 1000 before the shift.
        qualities[size_t(i)] = quint8(word & 3);
        ranges[size_t(i)] = float((word >> 2) + offset);
        // Type 1 packets may be 140 bytes long and their ranges end at 138, so there are no
        // intensities to read and they stay 0.
        if (messageType != 1)
            intensities[size_t(i)] = u8At(reader, 18 + 2 * beamCount + i);
    }
}

void Parser::readBeams17To20(const char *bytes, qint64 size)
{
    Util::ByteReader reader = readerOf(bytes, size);
    const qint64 n = beamCount;
    const qint64 first = messageType <= 18 ? 34 : 36;
    for (qint32 i = 0; i < beamCount; ++i) {
        const float raw = i16At(reader, first + 2 * i);
        // Type 20 spends a whole byte on each code; the others pack two codes to a byte, even
        // beams in the low half.
        const quint8 code = messageType == 20 ? u8At(reader, first + 2 * n + i)
                                              : packedCode(reader, first + 2 * n, i, true);
        // In types 17 and 18 a code with neither bit 2 nor bit 3 set voids the beam: code 3 gives
        // range and quality 0, code 5 keeps both. Ranges are in quarter samples, so 4002 is
        // 1000.5.
        if (messageType <= 18 && (code & 0x0C) == 0) {
            qualities[size_t(i)] = 0;
            ranges[size_t(i)] = 0.0f;
        } else {
            qualities[size_t(i)] = code;
            ranges[size_t(i)] = raw * 0.25f;
        }
        // Type 18 counts one byte a beam for its intensities behind the codes.
        if (messageType == 18)
            intensities[size_t(i)] = u8At(reader, 34 + 2 * n + (n + 1) / 2 + i);
        else if (messageType == 20)
            intensities[size_t(i)] = u16At(reader, 36 + 3 * n + 2 * i);
    }
}

void Parser::readBeams23And24(const char *bytes, qint64 size)
{
    Util::ByteReader reader = readerOf(bytes, size);
    const qint64 n = beamCount;
    // The spacing numerator also settles the code order: 180 puts even beams in the low half,
    // other values in the high half.
    const bool lowFirst = i16At(reader, 46) == 180;
    const qint64 codeBytes = (n + 1) / 2;
    // Intensities start on an even offset: 101 beams have 51 code bytes and one pad byte, so they
    // begin at 68 + 202 + 52 = 322.
    const qint64 intensitiesAt = 68 + 2 * n + codeBytes + (codeBytes % 2);
    for (qint32 i = 0; i < beamCount; ++i) {
        ranges[size_t(i)] = u16At(reader, 68 + 2 * i) * 0.25f;
        qualities[size_t(i)] = packedCode(reader, 68 + 2 * n, i, lowFirst);
        if (messageType == 24)
            intensities[size_t(i)] = u16At(reader, intensitiesAt + 2 * i);
    }
}

} // namespace Tvl::Decode::Seabat8K
