/*
 * Reads and writes points as lines of text laid out by a FormatDef. setFormat derives the
 * terminator, content flags and number path that the other methods rely on; decodeHeader may then
 * change the terminator to suit the data. Reading goes from decodeBeam to decodePlainLine or
 * decodeLine, on to setFieldValue, and ends in completeRecord, which joins date and time and
 * applies the geo transform. Writing goes from encodePing through encodeField to fieldValue.
 * Members hold the scratch values of the current record, so one codec object must not serve two
 * calls at once.
 */
#include "decode/formats/CodecASCII.h"

#include "data/results/PingResult.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "decode/files/PlannedLine.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FieldNumber.h"
#include "decode/formats/FormatWriter.h"
#include "decode/formats/NumberFormat.h"
#include "decode/formats/SeparatorRegExp.h"
#include "math/ScalarMath.h"
#include "util/CoordinateText.h"
#include "util/NumberScan.h"
#include "util/TimeText.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr int terminatorScanBytes = 1000;
constexpr quint8 rejectedBits = 0x03;
constexpr quint8 sourceBits = 0x0C;
constexpr quint8 correctionFlag = 0x10;
constexpr int wgs84Option = 2;

bool isRejected(const Data::PingBeam &beam)
{
    return beam.flags & 0x01;
}

// Sets both rejected bits and clears the source bits: 0x14 becomes 0x13. The correction bit 0x10
// is kept.
void reject(Data::PingBeam &beam)
{
    beam.flags = quint8((beam.flags | rejectedBits) & ~sourceBits);
}

// Clears 0x01 and 0x08 and leaves the other bits, so 0x1B becomes 0x12.
void accept(Data::PingBeam &beam)
{
    beam.flags = quint8(beam.flags & ~(0x01 | 0x08));
}

bool isOrigin(const Math::Point3D &p)
{
    return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
}

// The beam's position as a plain grid point, without its corrections.
void takePosition(Data::PingBeam &beam)
{
    // Order matters: getBeamZ gets the beam with its correction and flag still in place, and both
    // are cleared after that.
    beam.height = Data::getBeamZ(beam);
    beam.verticalCorrection = 0.0f;
    beam.flags = quint8(beam.flags & ~correctionFlag);
}

// Rounds to whole milliseconds, so 1.2346 s counts as 1235 ms, and formats in UTC whatever the
// local time zone.
QString dateTimeText(double seconds, const QString &pattern)
{
    const qint64 ms = qint64(std::llround(seconds * 1000.0));
    return Util::formatDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), pattern);
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Bytes that read the same as Latin-1 and as UTF-8, without control characters but white space.
bool isPlainAscii(const char *begin, const char *end)
{
    for (const char *p = begin; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || (c < 0x20 && !isAsciiSpace(char(c))))
            return false;
    }
    return true;
}

} // namespace

CodecASCII::CodecASCII()
{
    setFormat(Fmt::makeXyzFormat(true));
}

CodecASCII::~CodecASCII() = default;

// Options of another type, or null, leave the current format in place.
void CodecASCII::setOptions(ICodecOptions *options)
{
    if (const auto *format = dynamic_cast<const Fmt::FormatDef *>(options))
        setFormat(*format);
}

bool CodecASCII::hasField(int32_t first, int32_t last) const
{
    return std::any_of(m_format.fields.cbegin(), m_format.fields.cend(),
        [&](const Fmt::FieldDef &f) { return f.FieldType >= first && f.FieldType <= last; });
}

// The format is stored first, since hasField and isPlainNumberFormat read m_format. The newline
// default has to precede the byte copy. A terminator changed by decodeHeader is replaced here.
void CodecASCII::setFormat(const Fmt::FormatDef &format)
{
    m_format = format;
    m_hasBeamAngle = hasField(503, 503);
    m_hasIntensity = hasField(506, 506);
    m_hasQuality = hasField(507, 507);
    m_hasClassification = hasField(608, 608);
    m_hasTpu = hasField(616, 617);
    m_usesGeographic = m_format.usesWgs84Option();
    if (m_format.Terminator.isEmpty())
        m_format.Terminator = QStringLiteral("\n");
    m_terminatorBytes = m_format.Terminator.toLatin1();
    m_plainNumbers = isPlainNumberFormat();
    if (m_plainNumbers)
        m_plainSeparator = m_format.Separator.isEmpty() ? ',' : char(m_format.Separator.at(0).unicode());
}

// Tells whether lines may go to decodePlainLine, which splits at one ASCII byte and reads plain
// numbers. Label, date and time fields need text or patterns, and a number with a translate table
// or without a % in its pattern needs readFieldNumber; one such field sends the whole format to
// decodeLine.
bool CodecASCII::isPlainNumberFormat() const
{
    if (m_format.Separator2Used || m_format.Separator3Used)
        return false;
    if (!m_format.Separator.isEmpty() && m_format.Separator.at(0).unicode() >= 0x80)
        return false;
    for (const Fmt::FieldDef &field : m_format.fields) {
        switch (field.FieldType) {
        case 100:
        case 102:
        case 508:
        case 509:
            return false;
        default:
            break;
        }
        const bool number = field.DataType == 2 || field.DataType == 6;
        if (number
            && (!field.translateTable.name().isEmpty()
                || !field.FormatString.contains(QLatin1Char('%'))))
            return false;
    }
    return true;
}

bool CodecASCII::setGeoTransform(const Math::IGeoTransform_Ptr &transform)
{
    m_geoTransform = transform;
    return true;
}

int CodecASCII::fileType() const
{
    return FileType::UserAscii;
}

int CodecASCII::contentKind(const QString &) const
{
    // A date or a time field alone is enough to count as timed.
    if (!hasField(508, 509))
        return PointsBySpacing;
    return hasField(100, 100) ? PointsByTimeAndSystem : PointsByTime;
}

bool CodecASCII::needsGeoTransform() const
{
    return m_usesGeographic;
}

bool CodecASCII::formatOptionFlag() const
{
    return m_hasBeamAngle;
}

bool CodecASCII::hasSystemHeads() const
{
    return m_hasClassification;
}

int CodecASCII::headerSize(bool withHeader) const
{
    return withHeader ? int(m_format.headerBytes().size()) : 0;
}

void CodecASCII::decodeHeader(FileHeaderInfo &info, const char *data, qint64 size)
{
    info = FileHeaderInfo();
    if (!data || size <= 0)
        return;
    // A carriage return with no newline in the first 1000 bytes becomes the terminator. Data with
    // a newline there keeps the terminator already set.
    const size_t scan = size_t(std::min<qint64>(size, terminatorScanBytes));
    if (!std::memchr(data, '\n', scan) && std::memchr(data, '\r', scan)) {
        m_format.Terminator = QStringLiteral("\r");
        m_terminatorBytes = m_format.Terminator.toLatin1();
    }
}

bool CodecASCII::writeFileHeader(
    QByteArray &out, const QString &, qint64, const Math::Rect2D &, double)
{
    out = m_format.headerBytes();
    return true;
}

bool CodecASCII::textFormatQuery() const
{
    return m_format.hasLineReferencedFields();
}

// Needed before fields 613 to 615 are written, as they measure against this line.
void CodecASCII::setPlannedLine(const PlannedLine &line)
{
    m_referenceLine = line.stationedLine();
}

// Geographic fields are taken from m_geographicPosition, so encodeField has to fill it beforehand.
// Field types not listed give 0.
double CodecASCII::fieldValue(const Data::PingBeam &beam, const Fmt::FieldDef &field)
{
    const bool geographic = field.FieldOption == wgs84Option;
    const Math::Point3D position = Data::beamPosition(beam);
    switch (field.FieldType) {
    case 100:
        return beam.ping ? double(quint32(beam.ping->systemId)) : 0.0;
    case 503:
        return beam.beamAngle;
    case 506:
        return beam.intensity;
    case 507:
        return beam.value16;
    case 508:
    case 509:
        return beam.time;
    case 603:
        return geographic ? m_geographicPosition.x : beam.easting;
    case 604:
        return geographic ? m_geographicPosition.y : beam.northing;
    case 605:
        return geographic ? m_geographicPosition.z : Data::getBeamZ(beam);
    case 606:
        return isRejected(beam) ? 1.0 : 0.0;
    case 607:
        return isRejected(beam) ? 0.0 : 1.0;
    case 608:
        return beam.classification;
    case 613:
        return m_referenceLine.distanceAlong(position);
    case 614:
        return m_referenceLine.offsetOf(position);
    case 615:
        // Distance 25 on a line whose start chainage is 1000 gives 1025.
        return m_referenceLine.distanceAlong(position) + m_referenceLine.startChainage();
    case 616:
        return beam.thu;
    case 617:
        return beam.tvu;
    case 708:
        return beam.ping ? beam.ping->heading : 0.0;
    default:
        return 0.0;
    }
}

QString CodecASCII::encodeField(const Data::PingBeam &beam, const Fmt::FieldDef &field)
{
    // The origin stands for not yet converted. encodePing resets it per beam, so the first field
    // runs the inverse transform and later ones reuse the result; after a failure the next field
    // tries again.
    if (m_usesGeographic && m_geoTransform && isOrigin(m_geographicPosition)) {
        Math::Point3D point = Data::beamPosition(beam);
        if (m_geoTransform->inverseTransform(point))
            m_geographicPosition = point;
    }
    const double value = fieldValue(beam, field);
    const double scaled = value * field.ScaleFactor + field.CmO;
    switch (field.DataType) {
    case 2:
        return Fmt::formatNumberPattern(field.FormatString, scaled);
    case 6:
        return Fmt::formatCoordinate(scaled, field);
    case 10:
        // Uses the unscaled value, so scale and offset do not alter an id; dates and times below
        // do the same.
        if (field.FieldType == 100)
            return QString::number(quint32(value));
        if (field.FieldType == 102)
            return QString();
        return field.FormatString;
    case 14:
    case 15:
        return dateTimeText(value, field.FormatString);
    default:
        return QString();
    }
}

void CodecASCII::encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode)
{
    bytes.clear();
    char separator = ',';
    if (!m_format.Separator.isEmpty()) {
        // A separator outside Latin-1 does not fit one byte and is written as a zero byte.
        const ushort code = m_format.Separator.at(0).unicode();
        separator = code > 255 ? '\0' : char(code);
    }
    for (const Data::PingBeam &beam : ping.beams) {
        // With both mode bits set, accepted and rejected beams are written in their stored order;
        // with neither, the output stays empty.
        const bool wanted = isRejected(beam) ? (mode & RejectedBeams) : (mode & AcceptedBeams);
        if (!wanted)
            continue;
        m_geographicPosition = Math::Point3D();
        const int count = m_format.fields.size();
        for (int i = 0; i < count; ++i) {
            // An empty text is left out along with its separator. If the last field is empty, the
            // line still ends in the separator of the field before it.
            const QString text = encodeField(beam, m_format.fields.at(i));
            if (text.isEmpty())
                continue;
            bytes += text.toLatin1();
            if (i + 1 < count)
                bytes += separator;
        }
        // Every record ends with the terminator, also after a left-out last field.
        bytes += m_terminatorBytes;
    }
}

int CodecASCII::decodePing(Data::PingResult &ping, const char *data, qint64 size)
{
    return decodePointsAsPing(ping, data, size);
}

bool CodecASCII::markPingContent(Data::PingResult &ping)
{
    // Bits are added, not cleared. 0x20, 0x40 and 0x100 equal the intensity, 16-bit value and
    // uncertainty flags of TvlResultRecords.h.
    if (m_hasIntensity)
        ping.flags |= 0x20;
    if (m_hasQuality)
        ping.flags |= 0x40;
    if (m_hasClassification)
        ping.flags |= 0x400;
    if (m_hasTpu)
        ping.flags |= 0x100;
    return true;
}

int CodecASCII::decodePoint(
    Data::PingBeam &beam, QString &systemName, qint64, const char *data, qint64 size)
{
    PointLabels labels;
    const int used = decodeBeam(beam, labels, data, size);
    systemName = labels.systemName;
    return used;
}

// Returns the bytes used up to the end of the first line that gives a record. Lines that do not
// fit are skipped but counted: a 12-byte heading before a 20-byte record returns 32. Data without
// a terminator, or without a usable line, returns 0.
int CodecASCII::decodeBeam(Data::PingBeam &beam, PointLabels &labels, const char *data, qint64 size)
{
    if (!data || size <= 0)
        return 0;
    // The last terminator byte is enough to find a line's end: with CR LF the CR stays on the line
    // and is trimmed.
    const char end = m_terminatorBytes.isEmpty() ? '\n' : m_terminatorBytes.back();
    qint64 start = 0;
    while (start < size) {
        const void *found = std::memchr(data + start, end, size_t(size - start));
        if (!found)
            return 0;
        const qint64 last = static_cast<const char *>(found) - data;
        const char *lineBegin = data + start;
        const char *lineEnd = data + last + 1;
        start = last + 1;
        // Chosen line by line, as bytes beyond ASCII need the UTF-8 route below even in a plain
        // format. A plain line that fails is not tried again there, since both routes split by the
        // same rules.
        if (m_plainNumbers && isPlainAscii(lineBegin, lineEnd)) {
            if (decodePlainLine(lineBegin, lineEnd, beam, labels))
                return int(std::min<qint64>(start, INT_MAX));
            continue;
        }
        const QString line = QString::fromUtf8(lineBegin, int(lineEnd - lineBegin)).trimmed();
        if (decodeLine(line, beam, labels))
            return int(std::min<qint64>(start, INT_MAX));
    }
    return 0;
}

bool CodecASCII::decodeLine(const QString &line, Data::PingBeam &beam, PointLabels &labels)
{
    // Cleared so that a date or time from an earlier line cannot carry over.
    m_recordDate = QDate();
    m_recordTime = QTime();
    labels = PointLabels();

    const QChar separator
        = m_format.Separator.isEmpty() ? QLatin1Char(',') : m_format.Separator.at(0);
    // With a comma an empty column counts, so 1,,3 has three parts; with a space, two blanks
    // between two values still give two parts.
    const Qt::SplitBehavior empties
        = separator == QLatin1Char(',') ? Qt::KeepEmptyParts : Qt::SkipEmptyParts;
    const QStringList parts = (m_format.Separator2Used || m_format.Separator3Used)
        ? line.split(Fmt::separatorRegExp(m_format), empties)
        : line.split(separator, empties, Qt::CaseSensitive);
    // Tested before a field is stored, so a short line leaves the beam alone; surplus parts are
    // ignored.
    if (parts.size() < m_format.fields.size())
        return false;

    bool decoded = false;
    // The |= does not stop at the first success, so the remaining fields are decoded too. One
    // converted field makes the line a record.
    for (int i = 0; i < m_format.fields.size(); ++i)
        decoded |= decodeField(parts.at(i), beam, labels, m_format.fields.at(i));
    if (!decoded)
        return false;
    completeRecord(beam);
    return true;
}

bool CodecASCII::decodePlainLine(
    const char *begin, const char *end, Data::PingBeam &beam, PointLabels &labels)
{
    m_recordDate = QDate();
    m_recordTime = QTime();
    labels = PointLabels();
    while (begin != end && isAsciiSpace(*begin))
        ++begin;
    while (end != begin && isAsciiSpace(end[-1]))
        --end;
    // QString::split's parts: empty ones kept for a comma only.
    const size_t wanted = size_t(m_format.fields.size());
    const bool keepEmpty = m_plainSeparator == ',';
    // The parts point into the caller's data and are good for this line alone.
    m_parts.clear();
    for (const char *p = begin; m_parts.size() < wanted;) {
        // After a closing comma p equals end, nothing is found and one more empty part is added:
        // 1,2, gives three parts, as split does.
        const void *found = std::memchr(p, m_plainSeparator, size_t(end - p));
        const char *q = found ? static_cast<const char *>(found) : end;
        if (keepEmpty || q != p)
            m_parts.emplace_back(p, q);
        if (q == end)
            break;
        p = q + 1;
    }
    if (m_parts.size() < wanted)
        return false;
    bool decoded = false;
    for (size_t i = 0; i < wanted; ++i) {
        const Fmt::FieldDef &field = m_format.fields.at(int(i));
        // Fields that are not numbers take up a part, but its text is not looked at.
        if (field.DataType != 2 && field.DataType != 6)
            continue;
        double read = 0.0;
        const bool converted = Util::scanDouble(m_parts[i].first, m_parts[i].second, read);
        // Stored even when the text is no number, then as 0 plus CmO, so a value from an earlier
        // line does not stay in the beam.
        setFieldValue(beam, field, (converted ? read : 0.0) * field.ScaleFactor + field.CmO);
        decoded |= converted;
    }
    if (!decoded)
        return false;
    completeRecord(beam);
    return true;
}

void CodecASCII::completeRecord(Data::PingBeam &beam)
{
    // Runs after the fields, as date and time may come in either order. With neither valid,
    // beam.time is left as it was; a date alone counts from midnight.
    if (m_recordDate.isValid() || m_recordTime.isValid()) {
        // A time of day without a date counts from 1970-01-01.
        const QDate date = m_recordDate.isValid() ? m_recordDate : QDate(1970, 1, 1);
        const QTime time = m_recordTime.isValid() ? m_recordTime : QTime(0, 0);
        beam.time = double(QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch()) / 1000.0;
    }
    if (m_usesGeographic && m_geoTransform) {
        // The three coordinates are transformed together. If that fails they stay as read, while
        // the correction is cleared either way.
        Math::Point3D point = Data::beamPosition(beam);
        if (m_geoTransform->transform(point)) {
            beam.easting = point.x;
            beam.northing = point.y;
            beam.height = point.z;
        }
        beam.verticalCorrection = 0.0f;
        beam.flags = quint8(beam.flags & ~correctionFlag);
    }
}

bool CodecASCII::decodeField(
    const QString &text, Data::PingBeam &beam, PointLabels &labels, const Fmt::FieldDef &field)
{
    // The result tells whether a date, time or number was read. Labels return false, so a line of
    // labels alone is not a record.
    switch (field.FieldType) {
    case 100:
        labels.systemName = text;
        return false;
    case 102:
        labels.name = text;
        return false;
    case 508: {
        const QTime time = Util::parseTime(text, field.FormatString);
        if (!time.isValid())
            return false;
        m_recordTime = time;
        return true;
    }
    case 509: {
        // Qt takes a two-digit year as 19xx, so 21 arrives as 1921; dateFromShortYear gets the
        // parts to settle the year, and its result is tested again.
        const QDate read = QDate::fromString(text, field.FormatString);
        if (!read.isValid())
            return false;
        const QDate date = Util::dateFromShortYear(read.year(), read.month(), read.day());
        if (!date.isValid())
            return false;
        m_recordDate = date;
        return true;
    }
    default:
        break;
    }
    if (field.DataType != 2 && field.DataType != 6)
        return false;

    bool converted = false;
    const double value = Fmt::readFieldNumber(text, field, converted) * field.ScaleFactor + field.CmO;
    setFieldValue(beam, field, value);
    return converted;
}

void CodecASCII::setFieldValue(Data::PingBeam &beam, const Fmt::FieldDef &field, double value)
{
    switch (field.FieldType) {
    case 503:
        beam.beamAngle = float(value);
        break;
    case 506:
        beam.intensity = float(value);
        break;
    // Cut toward zero and held to the qint16 range: 40000.7 becomes 32767 and -2.9 becomes -2.
    case 507:
        // The clamp lets NaN through; it reads as 0, like text that does not parse.
        beam.value16
            = Math::checkedInteger<qint16>(std::clamp(std::trunc(value), -32768.0, 32767.0))
                  .value_or(0);
        break;
    // Dropping the correction with each coordinate lets them come in whatever order, and a format
    // without a height column still leaves a plain point.
    case 603:
        takePosition(beam);
        beam.easting = value;
        break;
    case 604:
        takePosition(beam);
        beam.northing = value;
        break;
    case 605:
        takePosition(beam);
        beam.height = value;
        break;
    case 606:
        // NaN counts as set. Text that is no number reaches this point from decodePlainLine as 0
        // when CmO is 0, which accepts the beam under 606 but rejects it under 607.
        if (value != 0.0 || std::isnan(value))
            reject(beam);
        else
            accept(beam);
        break;
    case 607:
        if (value != 0.0 || std::isnan(value))
            accept(beam);
        else
            reject(beam);
        break;
    case 608:
        // Held to one byte: 300 becomes 255, -5 becomes 0, and NaN ends as 0 through value_or.
        beam.classification
            = Math::checkedInteger<quint8>(std::clamp(std::trunc(value), 0.0, 255.0)).value_or(0);
        break;
    case 616:
        beam.thu = float(value);
        break;
    case 617:
        beam.tvu = float(value);
        break;
    default:
        break;
    }
}

} // namespace Tvl::Decode
