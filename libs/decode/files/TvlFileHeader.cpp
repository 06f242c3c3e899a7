#include "decode/files/TvlFileHeader.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <algorithm>

#ifndef TVL_VERSION_MAJOR
#define TVL_VERSION_MAJOR 0
#define TVL_VERSION_MINOR 0
#define TVL_VERSION_PATCH 0
#define TVL_VERSION_BUILD 0
#endif

namespace Tvl::Decode {

namespace {

constexpr int layoutMarkOffset = 12;
constexpr int layoutMark = 1;
constexpr int versionOffset = 46;
constexpr int value79Offset = 79;
constexpr int systemsOffset = 83;
constexpr int systemEntrySize = 25;
constexpr int systemNameSize = 20;
constexpr int fileCounterOffset = 233;
constexpr int uuidSize = 16;

quint8 cappedByte(int value)
{
    return static_cast<quint8>(std::clamp(value, 0, 255));
}

// Eight-bit name of at most 19 characters, so that a NUL always follows.
void writeSystemName(Util::ByteWriter &writer, const QString &name)
{
    char bytes[systemNameSize] = {};
    const int count = std::min<int>(name.size(), systemNameSize - 1);
    for (int i = 0; i < count; ++i) {
        const char c = name.at(i).toLatin1();
        bytes[i] = c != '\0' ? c : '?';
    }
    writer.write(bytes, systemNameSize);
}

QString readSystemName(Util::ByteReader &reader)
{
    const char *bytes = reader.view(systemNameSize);
    if (bytes == nullptr)
        return QString();
    const int length = static_cast<int>(std::find(bytes, bytes + systemNameSize, '\0') - bytes);
    return QString::fromLatin1(bytes, length);
}

} // namespace

QByteArray TvlFileHeader::tagOf(int kind)
{
    switch (kind) {
    case TvlFileKind::Result:
        return QByteArray("TVL RES", 8);
    case TvlFileKind::Raw:
        return QByteArray("TVL RAW", 8);
    case TvlFileKind::DelayedHeave:
        return QByteArray("TVL HVE", 8);
    case TvlFileKind::Edit:
        return QByteArray("TVL EDT", 8);
    default:
        return QByteArray();
    }
}

int TvlFileHeader::formatVersionOf(int kind)
{
    switch (kind) {
    case TvlFileKind::Result:
    case TvlFileKind::Raw:
        return 2;
    case TvlFileKind::DelayedHeave:
    case TvlFileKind::Edit:
        return 1;
    default:
        return 0;
    }
}

void TvlFileHeader::setProgramVersion()
{
    versionMajor = TVL_VERSION_MAJOR;
    versionMinor = TVL_VERSION_MINOR;
    versionPatch = TVL_VERSION_PATCH;
    versionBuild = TVL_VERSION_BUILD;
}

QString TvlFileHeader::versionText() const
{
    if (versionMinor == 0)
        return QStringLiteral("<Unknown>");
    if (versionPatch != 0)
        return QStringLiteral("%1.%2.%3.%4")
            .arg(versionMajor)
            .arg(versionMinor)
            .arg(versionPatch)
            .arg(versionBuild);
    return QStringLiteral("%1.%2 BETA %3").arg(versionMajor).arg(versionMinor).arg(versionBuild);
}

void TvlFileHeader::encode(int kind, QByteArray &out, const TvlFileHeader &header)
{
    out.resize(size);
    out.fill('\0');
    Util::ByteWriter writer(out);
    writer.write(tagOf(kind)); // empty for an unknown kind: stays zero
    writer.seek(8);
    writer.i32(size);
    writer.u8(layoutMark);
    writer.u8(static_cast<quint8>(formatVersionOf(kind)));
    writer.i64(header.soundingCount);
    writer.i64(header.recordCount);
    writer.f64(header.firstTime);
    writer.f64(header.lastTime);
    writer.seek(versionOffset);
    writer.u8(static_cast<quint8>(header.versionMajor > 2000 ? header.versionMajor - 2000 : 0));
    writer.u8(cappedByte(header.versionMinor));
    writer.u8(cappedByte(header.versionPatch));
    writer.u8(cappedByte(header.versionBuild));

    writer.seek(value79Offset);
    writer.i16(static_cast<qint16>(header.value79));
    const int systemCount = std::min(header.systems.size(), maxSystems);
    writer.u16(static_cast<quint16>(systemCount));
    int written = 0;
    for (const auto &idAndEntry : header.systems.entries()) {
        if (written == systemCount)
            break;
        writer.i32(idAndEntry.first);
        writer.u8(static_cast<quint8>(idAndEntry.second.type));
        writeSystemName(writer, idAndEntry.second.name);
        ++written;
    }

    writer.seek(fileCounterOffset);
    writer.i16(static_cast<qint16>(header.fileCounter));
    writer.i16(static_cast<qint16>(header.sequenceNumber));
    writer.i16(static_cast<qint16>(header.value237));
    writer.write(header.sessionId.toRfc4122());
}

TvlFileHeader TvlFileHeader::decode(const char *data, qint64 size)
{
    TvlFileHeader header;
    if (data == nullptr || size < TvlFileHeader::size || data[layoutMarkOffset] != layoutMark)
        return header;
    Util::ByteReader reader(data, TvlFileHeader::size);
    reader.seek(layoutMarkOffset + 1);
    header.formatVersion = reader.u8();
    header.soundingCount = reader.i64();
    header.recordCount = reader.i64();
    header.firstTime = reader.f64();
    header.lastTime = reader.f64();
    reader.seek(versionOffset);
    const int major = reader.u8();
    header.versionMajor = major != 0 ? major + 2000 : 0;
    header.versionMinor = reader.u8();
    header.versionPatch = reader.u8();
    header.versionBuild = reader.u8();

    reader.seek(value79Offset);
    header.value79 = reader.i16();
    // A damaged count must not lead past the entry area.
    const int systemCount = std::min<int>(reader.u16(), maxSystems);
    for (int i = 0; i < systemCount; ++i) {
        reader.seek(systemsOffset + i * systemEntrySize);
        const qint32 id = reader.i32();
        const qint32 type = reader.u8();
        header.systems.addSystemInfo(id, readSystemName(reader), type);
    }

    reader.seek(fileCounterOffset);
    header.fileCounter = reader.i16();
    header.sequenceNumber = reader.i16();
    header.value237 = reader.i16();
    header.sessionId = QUuid::fromRfc4122(reader.bytes(uuidSize));
    return header;
}

} // namespace Tvl::Decode
