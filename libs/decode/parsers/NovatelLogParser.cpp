#include "decode/parsers/NovatelLogParser.h"

#include "decode/parsers/NMEAParser.h"
#include "decode/parsers/NmeaText.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace Tvl::Decode {

namespace {

constexpr int bodyStart = 10;
constexpr qint64 binaryHeaderMinimum = 28;
constexpr qint64 crcSize = 4;

struct NamedCode
{
    const char *name;
    qint32 code;
};

constexpr NamedCode extraPositionTypes[] = {
    { "INS_SBAS", 52 },
    { "PPP_CONVERGING", 68 },
    { "PPP", 69 },
    { "OPERATIONAL", 70 },
    { "WARNING", 71 },
    { "OUT_OF_BOUNDS", 72 },
    { "INS_PPP_CONVERGING", 73 },
    { "INS_PPP", 74 },
    { "PPP_BASIC_CONVERGING", 77 },
    { "PPP_BASIC", 78 },
    { "INS_PPP_BASIC_CONVERGING", 79 },
    { "INS_PPP_BASIC", 80 },
};

constexpr NamedCode insStatuses[] = {
    { "INS_INACTIVE", 0 },
    { "INS_ALIGNING", 1 },
    { "INS_HIGH_VARIANCE", 2 },
    { "INS_SOLUTION_GOOD", 3 },
    { "INS_SOLUTION_FREE", 6 },
    { "INS_ALIGNMENT_COMPLETE", 7 },
    { "DETERMINING_ORIENTATION", 8 },
    { "WAITING_INITIALPOS", 9 },
    { "WAITING_AZIMUTH", 10 },
    { "INITIALIZING_BIASES", 11 },
    { "MOTION_DETECT", 12 },
};

// Bytes from the log's start that each binary routine reads.
constexpr qint64 insPvaxSize = 148;
constexpr qint64 bestGnssPosSize = 80;
constexpr qint64 heaveSize = 48;
constexpr qint64 timeSize = 56;

// Leap seconds from the receiver's UTC offset (GPS - UTC is its negative); offsets that are
// no plausible number give 0, i.e. the built-in table.
qint32 leapSecondsOf(double utcOffset, bool rounded)
{
    const double leap = rounded ? std::round(-utcOffset) : std::trunc(-utcOffset);
    return std::isfinite(leap) && std::fabs(leap) < 1000.0 ? qint32(leap) : 0;
}

} // namespace

ParsedSentence NovatelLogParser::parse(const char *bytes, qint64 length)
{
    m_current.clear();
    if (!bytes || length <= 0)
        return m_current;
    const bool ok = bytes[0] == '#'
        ? parseAscii(QString::fromLatin1(bytes, int(qMin<qint64>(length, INT_MAX))))
        : parseBinary(reinterpret_cast<const quint8 *>(bytes), length);
    if (!ok)
        m_current.clear();
    return m_current;
}

qint32 NovatelLogParser::logId(const QString &text)
{
    if (text.isEmpty() || !text.startsWith(QLatin1Char('#')) || text.indexOf(QLatin1Char(',')) <= 0)
        return 0;
    const QString head = text.left(20);
    const NamedCode logs[] = {
        { "BESTGPSPOSA", BestGpsPosAscii },
        { "BESTGNSSPOSA", BestGnssPosAscii },
        { "INSPVAA", InsPvaAscii },
        { "INSSTDEVA", InsStdDevAscii },
        { "TIMEA", TimeAscii },
        { "HEAVEA", HeaveAscii },
        { "INSCOVA", InsCovAscii },
    };
    for (const NamedCode &log : logs)
        if (head.contains(QLatin1String(log.name)))
            return log.code;
    return 0;
}

bool NovatelLogParser::isBinaryLogId(qint32 id)
{
    return id == InsPvaxBinary || id == BestGnssPosBinary || id == HeaveBinary || id == TimeBinary;
}

qint32 NovatelLogParser::positionTypeCode(const QString &name)
{
    for (const NamedCode &type : extraPositionTypes)
        if (name == QLatin1String(type.name))
            return type.code;
    return NMEAParser::solutionTypeCode(name);
}

qint32 NovatelLogParser::insStatusCode(const QString &name)
{
    for (const NamedCode &status : insStatuses)
        if (name == QLatin1String(status.name))
            return status.code;
    return 0;
}

double NovatelLogParser::logTime(qint32 week, double secondsOfWeek) const
{
    return m_leapSeconds != 0 ? Util::gpsWeekToSecondsLeap(week, secondsOfWeek, m_leapSeconds)
                              : Util::gpsWeekToSeconds(week, secondsOfWeek);
}

double NovatelLogParser::asciiLogTime() const
{
    return logTime(m_fields.value(5).toInt(), number(6));
}

double NovatelLogParser::number(int index) const
{
    // C-locale conversion; a field that does not convert reads as 0.
    return m_fields.value(index).toDouble();
}

bool NovatelLogParser::parseAscii(const QString &text)
{
    const qint32 id = logId(text);
    if (id == 0)
        return false;
    static const QRegularExpression separators(QStringLiteral("[,;']"));
    m_fields = text.split(separators, Qt::KeepEmptyParts);
    simplifyFields(m_fields);

    bool ok = false;
    switch (id) {
    case BestGpsPosAscii:
    case BestGnssPosAscii:
        ok = asciiBestPosition();
        break;
    case TimeAscii:
        ok = asciiTime();
        break;
    case InsPvaAscii:
        ok = asciiInsPva();
        break;
    case InsStdDevAscii:
        ok = asciiInsStdDev();
        break;
    case InsCovAscii:
        ok = asciiInsCov();
        break;
    case HeaveAscii:
        ok = asciiHeave();
        break;
    default:
        break;
    }
    if (ok)
        m_current.sentenceId = id;
    return ok;
}

bool NovatelLogParser::asciiBestPosition()
{
    if (m_fields.size() < 26)
        return false;
    ParsedSentence &s = m_current;
    s.positionValid = true;
    s.isGeographic = true;
    s.time.set(asciiLogTime());
    s.y = number(12);
    s.x = number(13);
    s.height = number(14) + number(15);
    s.heightValid = true;
    s.quality = positionTypeCode(m_fields.at(11));
    s.satellites = m_fields.at(23).toInt();
    s.errorsValid = true;
    s.errorY = number(17);
    s.errorX = number(18);
    s.errorZ = number(19);
    return true;
}

bool NovatelLogParser::asciiTime()
{
    if (m_fields.size() < 20 || !m_fields.at(bodyStart).contains(QLatin1String("VALID")))
        return false;
    m_leapSeconds = leapSecondsOf(number(13), false);
    ParsedSentence &s = m_current;
    s.time.set(asciiLogTime());
    s.timeMessageValid = true;
    s.timeMessageSeconds = s.time.seconds();
    s.timeMessageText = QStringLiteral("TIMEA ") + m_fields.at(5) + QLatin1Char(' ')
        + m_fields.at(6) + QLatin1Char(' ') + QString::number(m_leapSeconds);
    return true;
}

bool NovatelLogParser::asciiInsPva()
{
    if (m_fields.size() < 22)
        return false;
    ParsedSentence &s = m_current;
    s.positionValid = true;
    s.isGeographic = true;
    s.time.set(asciiLogTime());
    s.y = number(12);
    s.x = number(13);
    s.height = number(14);
    s.heightValid = true;
    s.quality = insStatusCode(m_fields.at(21));
    s.attitudeValid = true;
    s.headingValid = true;
    s.roll = number(18);
    s.pitch = number(19);
    s.heading = number(20);
    return true;
}

bool NovatelLogParser::asciiInsStdDev()
{
    if (m_fields.size() < 23)
        return false;
    ParsedSentence &s = m_current;
    s.errorsValid = true;
    s.time.set(asciiLogTime());
    s.errorY = number(10);
    s.errorX = number(11);
    s.errorZ = number(12);
    s.accuraciesValid = true;
    s.rollError = number(16);
    s.pitchError = number(17);
    s.headingError = number(18);
    return true;
}

bool NovatelLogParser::asciiInsCov()
{
    if (m_fields.size() < 30)
        return false;
    ParsedSentence &s = m_current;
    s.time.set(asciiLogTime());
    s.errorsValid = true;
    s.errorX = std::sqrt(number(12));
    s.errorY = std::sqrt(number(16));
    s.errorZ = std::sqrt(number(20));
    s.accuraciesValid = true;
    s.pitchError = std::sqrt(number(21));
    s.rollError = std::sqrt(number(25));
    s.headingError = std::sqrt(number(29));
    return true;
}

bool NovatelLogParser::asciiHeave()
{
    if (m_fields.size() < 13)
        return false;
    m_current.heaveValid = true;
    m_current.heave = number(12);
    return true;
}

bool NovatelLogParser::parseBinary(const quint8 *bytes, qint64 length)
{
    if (length < binaryHeaderMinimum || bytes[0] != 0xAA || bytes[1] != 0x44 || bytes[2] != 0x12)
        return false;
    Util::ByteReader reader(reinterpret_cast<const char *>(bytes), length);
    const auto at = [&reader](qint64 offset) -> Util::ByteReader & {
        reader.seek(offset);
        return reader;
    };
    const qint64 headerLength = bytes[3];
    const qint64 messageLength = at(8).u16();
    if (length < headerLength + messageLength + crcSize)
        return false;
    const quint16 messageId = at(4).u16();
    const qint32 week = at(14).u16();
    const quint32 milliseconds = at(16).u32();
    const double secondsOfWeek = milliseconds * 0.001;
    ParsedSentence &s = m_current;
    // The body offsets are fixed; a log too short for them is refused.
    switch (messageId) {
    case 1465:
        if (length < insPvaxSize)
            return false;
        s.sentenceId = InsPvaxBinary;
        s.positionValid = true;
        s.isGeographic = true;
        s.time.set(logTime(week, secondsOfWeek));
        s.quality = qint32(at(28).u32());
        s.y = at(36).f64();
        s.x = reader.f64();
        s.height = reader.f64();
        s.height += reader.f32();
        s.heightValid = true;
        s.roll = at(88).f64();
        s.pitch = reader.f64();
        s.heading = reader.f64();
        s.errorsValid = true;
        s.errorY = reader.f32();
        s.errorX = reader.f32();
        s.errorZ = reader.f32();
        s.attitudeValid = true;
        s.headingValid = true;
        s.accuraciesValid = true;
        s.rollError = at(136).f32();
        s.pitchError = reader.f32();
        s.headingError = reader.f32();
        break;
    case 1429:
        if (length < bestGnssPosSize)
            return false;
        s.sentenceId = BestGnssPosBinary;
        s.positionValid = true;
        s.isGeographic = true;
        s.time.set(logTime(week, secondsOfWeek));
        s.quality = qint32(at(32).u32());
        s.y = reader.f64();
        s.x = reader.f64();
        s.height = reader.f64();
        s.height += reader.f32();
        s.heightValid = true;
        s.errorsValid = true;
        s.errorY = at(68).f32();
        s.errorX = reader.f32();
        s.errorZ = reader.f32();
        break;
    case 1382: {
        if (length < heaveSize)
            return false;
        s.sentenceId = HeaveBinary;
        const qint32 heaveWeek = qint32(at(28).u32());
        const double heaveSeconds = reader.f64();
        s.time.set(logTime(heaveWeek, heaveSeconds));
        s.heaveValid = true;
        s.heave = reader.f64();
        break;
    }
    case 101:
        if (length < timeSize)
            return false;
        s.sentenceId = TimeBinary;
        m_leapSeconds = leapSecondsOf(at(48).f64(), true);
        s.time.set(logTime(week, secondsOfWeek));
        s.timeMessageValid = true;
        s.timeMessageSeconds = s.time.seconds();
        s.timeMessageText
            = QStringLiteral("TIMEB %1 %2 %3").arg(week).arg(milliseconds).arg(m_leapSeconds);
        break;
    default:
        return false;
    }
    return reader.ok();
}

} // namespace Tvl::Decode
