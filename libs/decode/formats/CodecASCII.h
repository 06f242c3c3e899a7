#pragma once

#include "decode/files/ICodec.h"
#include "decode/files/PointLabels.h"
#include "decode/formats/FormatDef.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "math/StationedLine.h"

#include <QByteArray>
#include <QDate>
#include <QTime>

#include <utility>
#include <vector>

namespace Tvl::Decode {

// Point files in a user-defined text format: one record per beam, written and read by the
// fields of a format definition.
class CodecASCII : public ICodec
{
public:
    CodecASCII();
    ~CodecASCII() override;

    // Takes a format definition; other options are ignored.
    void setOptions(ICodecOptions *options) override;
    bool setGeoTransform(const Math::IGeoTransform_Ptr &transform) override;
    int fileType() const override;
    // Grouping of the read points: by count (2), by time (4), by time and system (8).
    int contentKind(const QString &path) const override;
    bool needsGeoTransform() const override;
    // Whether the format carries beam angles.
    bool formatOptionFlag() const override;
    // Whether the format carries classifications.
    bool hasSystemHeads() const override;
    int headerSize(bool withHeader) const override;
    // Only detects a carriage-return terminator; records start at once.
    void decodeHeader(FileHeaderInfo &info, const char *data, qint64 size) override;
    bool writeFileHeader(QByteArray &out, const QString &dataFile, qint64 pointCount,
        const Math::Rect2D &extent, double firstTime) override;
    // Whether a field needs the reference line.
    bool textFormatQuery() const override;
    void setPlannedLine(const PlannedLine &line) override;
    void encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode) override;
    // The records of a stretch of points (the reader reads one beam at a time).
    int decodePing(Data::PingResult &ping, const char *data, qint64 size) override;
    bool markPingContent(Data::PingResult &ping) override;
    int decodePoint(Data::PingBeam &beam, QString &systemName, qint64 fileOffset, const char *data,
        qint64 size) override;

    void setFormat(const Fmt::FormatDef &format);
    const Fmt::FormatDef &format() const { return m_format; }
    // Bytes through the first record that decodes; 0 when none does.
    int decodeBeam(Data::PingBeam &beam, PointLabels &labels, const char *data, qint64 size);
    bool decodeLine(const QString &line, Data::PingBeam &beam, PointLabels &labels);

private:
    QString encodeField(const Data::PingBeam &beam, const Fmt::FieldDef &field);
    bool decodeField(
        const QString &text, Data::PingBeam &beam, PointLabels &labels, const Fmt::FieldDef &field);
    // A record of plain numbers read from its bytes, by decodeLine's rules.
    bool decodePlainLine(const char *begin, const char *end, Data::PingBeam &beam,
        PointLabels &labels);
    void setFieldValue(Data::PingBeam &beam, const Fmt::FieldDef &field, double value);
    // Time, date and geographic position of a decoded record.
    void completeRecord(Data::PingBeam &beam);
    bool isPlainNumberFormat() const;
    double fieldValue(const Data::PingBeam &beam, const Fmt::FieldDef &field);
    bool hasField(int32_t first, int32_t last) const;

    Fmt::FormatDef m_format;
    QByteArray m_terminatorBytes;
    // Set when every field is a plain number and one ASCII character separates them: such
    // records are read from the bytes without strings.
    bool m_plainNumbers = false;
    char m_plainSeparator = ',';
    std::vector<std::pair<const char *, const char *>> m_parts;
    bool m_hasBeamAngle = false;
    bool m_hasIntensity = false;
    bool m_hasQuality = false;
    bool m_hasClassification = false;
    bool m_hasTpu = false;
    bool m_usesGeographic = false;
    Math::StationedLine m_referenceLine;
    Math::IGeoTransform_Ptr m_geoTransform;
    Math::Point3D m_geographicPosition;
    QDate m_recordDate;
    QTime m_recordTime;
};

} // namespace Tvl::Decode
