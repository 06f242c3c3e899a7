#pragma once

#include "decode/files/FileHeaderInfo.h"
#include "decode/files/LineRecordInfo.h"
#include "decode/files/PlannedLine.h"
#include "math/IGeoTransform.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace Tvl::Data {
class PingResult;
struct PingBeam;
} // namespace Tvl::Data

namespace Tvl::Math {
struct Rect2D;
} // namespace Tvl::Math

namespace Tvl::Decode {

// Format options of a codec (the user ASCII format, the MBES options).
class ICodecOptions;

// Turns the records of one point or ping file format into ping results and back.
class ICodec
{
public:
    // Content kinds.
    static constexpr int WholePings = 1;
    static constexpr int PointsBySpacing = 2;
    static constexpr int PointsByTime = 4;
    static constexpr int PointsByTimeAndSystem = 8;
    // Encoder mode bits.
    static constexpr int AcceptedBeams = 1;
    static constexpr int RejectedBeams = 2;
    // The bytes hold the ping's records, one per beam: only the fields an edit changes are
    // written. It includes both bits above, so a codec that cannot patch writes every beam.
    static constexpr int PatchRecords = 7;

    virtual ~ICodec();

    virtual void setOptions(ICodecOptions *options);
    virtual bool setGeoTransform(const Math::IGeoTransform_Ptr &transform);
    virtual int fileType() const = 0;
    virtual int contentKind(const QString &path) const = 0;
    virtual bool needsGeoTransform() const;
    virtual bool formatOptionFlag() const = 0;
    virtual bool hasSystemHeads() const = 0;
    // Bytes before the first record.
    virtual int headerSize(bool withHeader) const;
    virtual void decodeHeader(FileHeaderInfo &info, const char *data, qint64 size);
    virtual void decodeLineRecord(LineRecordInfo &info, const char *data, qint64 size);
    // The header of a new file of the data file's name; formats that record them take the
    // point count, the points' extent and the first point's time.
    virtual bool writeFileHeader(QByteArray &out, const QString &dataFile, qint64 pointCount,
        const Math::Rect2D &extent, double firstTime);
    virtual bool textFormatQuery() const;
    virtual void setPlannedLine(const PlannedLine &line);
    virtual void encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode) = 0;
    // Writes the ping's edits into its record already in the bytes (encodePing with
    // PatchRecords); false when the record cannot take them, and the bytes are then not to be
    // written back. The beam numbers whose edit has no place in the record, left as they
    // were, go to leftAsTheyWere.
    virtual bool patchPing(
        QByteArray &bytes, const Data::PingResult &ping, std::vector<int> &leftAsTheyWere);
    virtual bool encodeLineRecord(QByteArray &bytes, double time, const PlannedLine &line);
    // True when each decode reads only the record at the bytes given, returns its length when
    // the record lies wholly inside them, and 0 or all the bytes given when they end inside it
    // (as does the header's size, and the line record's length): the file can then be handed
    // over a piece at a time instead of whole.
    virtual bool decodesRecordByRecord() const;
    // For such a codec: whether the record at the last size bytes of a file claims more than
    // them, so the file ends inside it. False where the codec cannot tell.
    virtual bool recordRunsPast(const char *data, qint64 size) const;
    // Bytes used; -n asks the caller to skip n bytes and try again.
    virtual int decodePing(Data::PingResult &ping, const char *data, qint64 size);
    virtual bool markPingContent(Data::PingResult &ping);
    // Bytes used by one point; 0 at the end.
    virtual int decodePoint(Data::PingBeam &beam, QString &systemName, qint64 fileOffset,
        const char *data, qint64 size);

protected:
    // Every point decodePoint finds in the bytes, as one ping; the bytes used.
    int decodePointsAsPing(Data::PingResult &ping, const char *data, qint64 size);

    ICodec() = default;
    ICodec(const ICodec &) = default;
    ICodec &operator=(const ICodec &) = default;
};

} // namespace Tvl::Decode
