#include "decode/files/TvlFileTrim.h"

#include "decode/files/TvlFileHeader.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using Tvl::Decode::TvlFileHeader;
namespace TvlFileKind = Tvl::Decode::TvlFileKind;

namespace {

constexpr qint64 mapStep = 8 * 1024 * 1024;

QByteArray headerOf(int kind)
{
    QByteArray bytes;
    TvlFileHeader::encode(kind, bytes, TvlFileHeader());
    return bytes;
}

// A record framed by hand: total length, type, version 1, header size, filler up to the
// header size, then the payload.
QByteArray record(quint8 type, quint16 headerSize, const QByteArray &payload)
{
    QByteArray bytes(headerSize, '\x11');
    TestBytes::putU32(bytes, 0, quint32(headerSize + payload.size()));
    bytes[4] = char(type);
    bytes[5] = 1;
    TestBytes::putU16(bytes, 6, headerSize);
    return bytes + payload;
}

QByteArray zerosTo(QByteArray bytes, qint64 size)
{
    bytes.append(QByteArray(int(size - bytes.size()), '\0'));
    return bytes;
}

QByteArray withLength(QByteArray bytes, quint32 length)
{
    TestBytes::putU32(bytes, 0, length);
    return bytes;
}

} // namespace

TEST(TvlFileTrimTest, OnlyWhatACrashLeftBehindTheLastRecordGoes)
{
    const QByteArray raw = headerOf(TvlFileKind::Raw);
    const QByteArray packet = record(3, 30, QByteArray(50, 'p')); // 80 bytes
    const QByteArray zeroEnded = record(3, 30, QByteArray(20, '\0')); // 50 bytes
    const QByteArray fix = record(8, 128, QByteArray()); // 128 bytes
    // A mapped record whose copy stopped before its length was stored.
    const QByteArray unfinished = withLength(packet, 0).left(60);
    QByteArray manyPackets;
    for (int i = 0; i < 250; ++i)
        manyPackets += packet;
    constexpr qint64 all = -1;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        qint64 kept; // all: nothing goes
    };
    const Case cases[] = {
        { "a closed file", raw + packet + zeroEnded, all },
        { "the zero tail of a mapping", zerosTo(raw + packet + zeroEnded, mapStep), 256 + 80 + 50 },
        { "an unfinished mapped record and the zeros", zerosTo(raw + packet + unfinished, mapStep),
            256 + 80 },
        { "a frame cut short at the end", raw + packet + packet.left(5), 256 + 80 },
        { "a write cut off at the end", raw + packet + fix.left(60), 256 + 80 },
        { "a result file's zero tail", zerosTo(headerOf(TvlFileKind::Result) + fix + fix, 65536),
            256 + 128 + 128 },
        { "an empty recording's zero tail", zerosTo(raw, 65536), 256 },
        // A record whose length reaches into the zeros is whole: it is not cut into.
        { "a record reaching into the zeros",
            zerosTo(raw + packet + withLength(record(3, 30, "q"), 1000), mapStep),
            256 + 80 + 1000 },
        // What no writer leaves could be data that a resynchronising reader finds.
        { "a frame shorter than a frame", zerosTo(raw + packet + withLength(packet, 5), mapStep),
            all },
        { "a zeroed length before more records",
            zerosTo(raw + packet + withLength(packet, 0) + manyPackets, mapStep), all },
        { "records behind a broken frame", raw + packet + withLength(packet, 3) + packet, all },
        { "a file without an own header", zerosTo(QByteArray(300, 'x'), 65536), all },
    };
    for (const Case &c : cases) {
        const qint64 expected = c.kept == all ? c.bytes.size() : c.kept;
        EXPECT_EQ(expected, Tvl::Decode::tvlTrimmedSize(c.bytes.constData(), c.bytes.size()))
            << c.name;
    }
}
