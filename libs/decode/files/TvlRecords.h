#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::Decode {

// Record types of the suite's own binary files.
namespace TvlRecordType {
constexpr int Ping = 2;
constexpr int RawPacket = 3;
constexpr int DataBlock = 4;
constexpr int Line = 5;
constexpr int Clock = 6;
constexpr int State = 7;
constexpr int Fix = 8;
constexpr int VehiclePos = 9;
constexpr int DelayedHeave = 10;
} // namespace TvlRecordType

constexpr int tvlRecordFrameSize = 8;
constexpr int tvlRawPacketHeaderSize = 30;
constexpr int tvlDataBlockHeaderSize = 30;
constexpr int tvlClockHeaderSize = 60;
constexpr int tvlStateRecordSize = 96;
constexpr int tvlDelayedHeaveRecordSize = 42;

// Data block kinds.
constexpr int tvlBlockFullConfiguration = 0;
constexpr int tvlBlockConfigurationUpdate = 2;

// The eight bytes every record starts with.
struct TvlRecordFrame
{
    quint32 length = 0; // whole record, frame included
    quint8 type = 0;
    quint8 version = 0;
    quint16 headerSize = 0; // bytes before the payload
};

// False, frame untouched, when fewer than eight bytes are given.
bool readTvlRecordFrame(const char *data, qint64 size, TvlRecordFrame &frame);
// The frame of a whole record within size bytes: false when its length is shorter than the
// frame or runs beyond them, which is where reading an own file ends.
bool readCompleteTvlRecordFrame(const char *data, qint64 size, TvlRecordFrame &frame);
// The smallest length at which a record of this type holds its fixed fields; the frame
// size for types without fixed fields.
int tvlMinimumRecordSize(int type);

struct TvlRawPacketHeader
{
    int deviceId = 0;
    int messageId = 0;
    int decoderKind = 0;
    double timeTag = 0.0; // clock time, seconds since 1970
    double readTime = 0.0; // seconds since program start-up
};

struct TvlDataBlockHeader
{
    int blockId = 0; // -1 full configuration; else the changed sections
    double time = 0.0;
    int blockKind = 0;
};

struct TvlClockHeader
{
    int event = 0;
    double secondsSinceStartup = 0.0;
    double clockTime = 0.0;
};

struct TvlStateRecord
{
    int state = 0;
    double secondsSinceStartup = 0.0;
    double clockTime = 0.0;
    int fileCounter = 0;
    int sequenceNumber = 0;
    int mode = 0;
    float valueA = 0.0f;
    float valueB = 0.0f;
};

struct TvlDelayedHeaveRecord
{
    int sourceId = 0;
    double time = 0.0;
    float value18 = 0.0f;
    float delayedHeave = 0.0f;
    float value26 = 0.0f;
};

// Each encoder replaces the contents of out with the record's fixed part, framed for a
// payload of payloadSize bytes where the record has one. The buffer keeps its capacity.
void encodeTvlRawPacketHeader(
    QByteArray &out, const TvlRawPacketHeader &header, qint64 payloadSize);
void encodeTvlDataBlockHeader(
    QByteArray &out, const TvlDataBlockHeader &header, qint64 payloadSize);
void encodeTvlClockHeader(QByteArray &out, const TvlClockHeader &header, qint64 payloadSize);
void encodeTvlStateRecord(QByteArray &out, const TvlStateRecord &record);
void encodeTvlDelayedHeaveRecord(QByteArray &out, const TvlDelayedHeaveRecord &record);

// Each decoder needs the record's fixed part (from the frame on) and returns false,
// leaving the out-value untouched, when fewer bytes are given.
bool decodeTvlRawPacketHeader(const char *data, qint64 size, TvlRawPacketHeader &header);
bool decodeTvlDataBlockHeader(const char *data, qint64 size, TvlDataBlockHeader &header);
bool decodeTvlClockHeader(const char *data, qint64 size, TvlClockHeader &header);
bool decodeTvlStateRecord(const char *data, qint64 size, TvlStateRecord &record);
bool decodeTvlDelayedHeaveRecord(const char *data, qint64 size, TvlDelayedHeaveRecord &record);

} // namespace Tvl::Decode
