#include "decode/parsers/NMEAParser.h"

#include "decode/parsers/NmeaText.h"
#include "util/NumberScan.h"
#include "util/TimeConversion.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Tvl::Decode {

namespace {

constexpr double knotsToMetresPerSecond = 0.5144444444444445;
constexpr double degreesToRadians = 0.017453292519943295;

struct SentenceKey
{
    std::string_view key;
    qint32 id;
};

// Searched in this order in the first 12 characters; the first key found wins.
constexpr SentenceKey sentenceKeys[] = {
    { "GGA", 10100 },
    { "ZDA", 10115 },
    { "HDT", 10105 },
    { "PHOCT", 10109 },
    { "VTG", 10112 },
    { "PTNL,GGK", 10102 },
    { "GGK", 10103 },
    { "LLQ", 10122 },
    { "AAS90", 10104 },
    { "GST", 10111 },
    { "GLL", 10124 },
    { "DBT", 10108 },
    { "DPT", 10107 },
    { "PASHR", 10113 },
    { "PTNL,AVR", 10116 },
    { "VNYCM", 10114 },
    { "BESTGPSPOSA", 10117 },
    { "PSIMSSB", 10118 },
    { "PTSAX", 10119 },
    { "PRDID", 10120 },
    { "$PFEC,GPatt", 10125 },
    { "$PFEC,GPhve", 10126 },
};

constexpr qint32 idTss1 = 10110;

struct SolutionType
{
    const char *name;
    qint32 code;
};

constexpr SolutionType solutionTypes[] = {
    { "NONE", 0 },
    { "FIXEDPOS", 1 },
    { "FIXEDHEIGHT", 2 },
    { "FLOATCONV", 4 },
    { "WIDELANE", 5 },
    { "NARROWLANE", 6 },
    { "DOPPLER_VELOCITY", 8 },
    { "SINGLE", 16 },
    { "PSRDIFF", 17 },
    { "WAAS", 18 },
    { "PROPOGATED", 19 },
    { "OMNISTAR", 20 },
    { "L1_FLOAT", 32 },
    { "IONOFREE_FLOAT", 33 },
    { "NARROW_FLOAT", 34 },
    { "L1_INT", 48 },
    { "WIDE_INT", 49 },
    { "NARROW_INT", 50 },
    { "RTK_DIRECT_INS", 51 },
    { "INS", 52 },
    { "INS_PSRSP", 53 },
    { "INS_PSRDIFF", 54 },
    { "INS_RTKFLOAT", 55 },
    { "INS_RTKFIXED", 56 },
    { "INS_OMNISTAR", 57 },
    { "INS_OMNISTAR_HP", 58 },
    { "INS_OMNISTAR_XP", 59 },
    { "OMNISTAR_HP", 64 },
    { "OMNISTAR_XP", 65 },
    { "CDGPS", 66 },
};

// Latitude or longitude text dddmm.mmm; 0 when the "." stands too early.
double latLonValue(const QStringRef &value, const QStringRef &hemisphere)
{
    const int dot = value.indexOf(QLatin1Char('.'));
    if (dot < 3)
        return 0.0;
    const double degrees = value.left(dot - 2).toDouble();
    const double minutes = value.mid(dot - 2).toDouble();
    const double result = degrees + minutes / 60.0;
    return hemisphere == QLatin1String("S") || hemisphere == QLatin1String("W") ? -result : result;
}

// Two decimal digits at a position of a text, or -1.
int twoDigits(const QString &text, int at)
{
    if (text.size() < at + 2 || !text.at(at).isDigit() || !text.at(at + 1).isDigit())
        return -1;
    return text.at(at).digitValue() * 10 + text.at(at + 1).digitValue();
}

} // namespace

NMEAParser::NMEAParser(const QDateTime &referenceTime)
{
    setReferenceTime(referenceTime);
}

NMEAParser::NMEAParser(const Util::TimeStamp &referenceTime)
    : m_referenceTime(referenceTime)
{ }

void NMEAParser::setReferenceTime(double seconds)
{
    m_referenceTime.set(seconds);
}

void NMEAParser::setReferenceTime(const QDateTime &referenceTime)
{
    if (referenceTime.isValid())
        m_referenceTime.setFromQDateTime(referenceTime);
    else
        m_referenceTime.clear();
}

qint32 NMEAParser::sentenceId(const QString &sentence)
{
    if (sentence.indexOf(QLatin1Char(','), 1) > 0) {
        // The first 12 characters as bytes; one beyond Latin-1 matches no key character.
        char head[12];
        const int length = std::min(int(sizeof head), int(sentence.size()));
        for (int i = 0; i < length; ++i) {
            const ushort c = sentence.at(i).unicode();
            head[i] = c > 0xff ? '\0' : char(c);
        }
        const std::string_view text(head, size_t(length));
        for (const SentenceKey &key : sentenceKeys) {
            if (text.find(key.key) != std::string_view::npos)
                return key.id;
        }
        return 0;
    }
    return sentence.startsWith(QLatin1Char(':')) ? idTss1 : 0;
}

bool NMEAParser::hasTime(qint32 id)
{
    switch (id) {
    case 10105:
    case 10106:
    case 10107:
    case 10108:
    case 10110:
    case 10112:
    case 10114:
    case 10120:
    case 10125:
    case 10126:
        return false;
    default:
        return true;
    }
}

bool NMEAParser::isGll(qint32 id)
{
    return id == 10124;
}

bool NMEAParser::carriesHeading(qint32 id)
{
    return id == 10105 || id == 10106 || id == 10112 || id == 10116 || id == 10121;
}

bool NMEAParser::isDelimitedSentence(qint32 id)
{
    return id != idTss1;
}

bool NMEAParser::motionSignConvention(
    qint32 id, bool &pitchPositiveBowUp, bool &rollPositiveStarboardDown, bool &heavePositiveUp)
{
    pitchPositiveBowUp = id != 10109;
    rollPositiveStarboardDown = true;
    heavePositiveUp = true;
    return pitchPositiveBowUp;
}

QString NMEAParser::motionSignText(qint32 id)
{
    return QStringLiteral("Pitch: Positive = Bow ")
        + (id == 10109 ? QStringLiteral("Down") : QStringLiteral("Up"))
        + QStringLiteral(", Roll: Positive = Starboard Down, Heave: Positive = Up");
}

qint32 NMEAParser::solutionTypeCode(const QString &name)
{
    for (const SolutionType &type : solutionTypes) {
        if (name == QLatin1String(type.name))
            return type.code;
    }
    return 0;
}

ParsedSentence NMEAParser::parse(const QString &sentence)
{
    const qint32 id = sentenceId(sentence);
    m_current.clear();
    if (id == 0)
        return m_current;

    m_text = sentence;
    m_fields.clear();
    if (id == idTss1) {
        m_fields.emplace_back(0, int(m_text.size()));
    } else {
        int start = 0;
        for (int i = 0; i <= m_text.size(); ++i) {
            if (i == m_text.size() || m_text.at(i) == QLatin1Char(',')) {
                m_fields.emplace_back(start, i - start);
                start = i + 1;
            }
        }
        std::pair<int, int> &last = m_fields.back();
        const int star = m_text.indexOf(QLatin1Char('*'), last.first);
        if (star >= 0 && star < last.first + last.second)
            last.second = star - last.first;
    }

    const bool parsed = parseFields(id);
    // Not held past the call, so that the caller can refill the same text buffer.
    m_text.clear();
    if (!parsed) {
        m_current.clear();
        return m_current;
    }
    m_current.sentenceId = id;
    return m_current;
}

bool NMEAParser::parseFields(qint32 id)
{
    switch (id) {
    case 10100:
        return parseGga();
    case 10102:
        return parsePtnlGgk();
    case 10103:
        return parseGgk();
    case 10104:
        return parseAas90();
    case 10105:
        return parseHdt();
    case 10107:
        return parseDpt();
    case 10108:
        return parseDbt();
    case 10109:
        return parsePhoct();
    case 10110:
        return parseTss1();
    case 10111:
        return parseGst();
    case 10112:
        return parseVtg();
    case 10113:
        return parsePashr();
    case 10114:
        return parseVnycm();
    case 10115:
        return parseZda();
    case 10116:
        return parsePtnlAvr();
    case 10117:
        return parseBestGpsPos();
    case 10118:
        return parsePsimssb();
    case 10119:
        return parsePtsax();
    case 10120:
        return parsePrdid();
    case 10122:
        return parseLlq();
    case 10124:
        return parseGll();
    case 10125:
        return parsePfecAttitude();
    case 10126:
        return parsePfecHeave();
    default:
        return false;
    }
}

QStringRef NMEAParser::fieldRef(int index) const
{
    if (index < 0 || index >= fieldCount())
        return QStringRef();
    const std::pair<int, int> &f = m_fields[std::size_t(index)];
    return QStringRef(&m_text, f.first, f.second).trimmed();
}

QString NMEAParser::field(int index) const
{
    return fieldRef(index).toString().simplified();
}

QStringRef NMEAParser::simplifiedField(int index, QString &spare) const
{
    const QStringRef ref = fieldRef(index);
    // Trimmed already; without whitespace inside, simplifying would change nothing.
    if (std::none_of(ref.begin(), ref.end(), [](QChar c) { return c.isSpace(); }))
        return ref;
    spare = ref.toString().simplified();
    return QStringRef(&spare);
}

bool NMEAParser::isEmpty(int index) const
{
    return fieldRef(index).isEmpty();
}

bool NMEAParser::fieldIs(int index, const char *text) const
{
    return fieldRef(index) == QLatin1String(text);
}

std::optional<double> NMEAParser::number(int index) const
{
    const QStringRef ref = fieldRef(index);
    if (ref.isEmpty())
        return std::nullopt;
    // Short fields from a byte copy, read by the same rules; others as Qt reads them.
    char bytes[64];
    if (ref.size() <= int(sizeof bytes)) {
        bool latin1 = true;
        for (int i = 0; i < ref.size() && latin1; ++i) {
            const ushort c = ref.at(i).unicode();
            latin1 = c < 0x80;
            bytes[i] = char(c);
        }
        if (latin1) {
            double value = 0.0;
            return Util::scanDouble(bytes, bytes + ref.size(), value) ? value : 0.0;
        }
    }
    bool ok = false;
    const double value = ref.toDouble(&ok);
    return ok ? value : 0.0;
}

double NMEAParser::numberOrZero(int index) const
{
    return number(index).value_or(0.0);
}

std::optional<qint32> NMEAParser::integer(int index) const
{
    const QStringRef ref = fieldRef(index);
    if (ref.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint32 value = ref.toInt(&ok);
    return ok ? value : 0;
}

std::optional<double> NMEAParser::latLon(int valueIndex, int hemisphereIndex) const
{
    if (isEmpty(valueIndex))
        return std::nullopt;
    QString spareValue;
    QString spareHemisphere;
    return latLonValue(
        simplifiedField(valueIndex, spareValue), simplifiedField(hemisphereIndex, spareHemisphere));
}

bool NMEAParser::setTimeOfDay(int index)
{
    double secondsOfDay = 0.0;
    QString spare;
    if (!parseNmeaTime(simplifiedField(index, spare), false, secondsOfDay))
        return false;
    if (m_referenceTime.isValid())
        m_current.time = m_referenceTime.withTimeOfDay(secondsOfDay);
    else
        m_current.time.set(secondsOfDay);
    return true;
}

bool NMEAParser::setTimeWithDate(int timeIndex, qint32 year, qint32 month, qint32 day)
{
    if (!QDate::isValid(year, month, day))
        return setTimeOfDay(timeIndex);
    double secondsOfDay = 0.0;
    QString spare;
    if (!parseNmeaTime(simplifiedField(timeIndex, spare), false, secondsOfDay))
        return false;
    m_current.time.fromDateAndSeconds(year, month, day, secondsOfDay);
    return true;
}

// $--GGA,time,lat,N,lon,E,quality,satellites,hdop,altitude,M,separation,M,age,station
bool NMEAParser::parseGga()
{
    if (fieldCount() < 14 || !setTimeOfDay(1))
        return false;
    const std::optional<double> latitude = latLon(2, 3);
    const std::optional<double> longitude = latLon(4, 5);
    m_current.positionValid = latitude && longitude;
    m_current.isGeographic = true;
    m_current.y = latitude.value_or(0.0);
    m_current.x = longitude.value_or(0.0);
    m_current.quality = integer(6).value_or(0);
    m_current.satellites = integer(7).value_or(0);
    const std::optional<double> altitude = number(9);
    m_current.heightValid = altitude.has_value();
    m_current.height = altitude.value_or(0.0) + numberOrZero(11);
    m_current.diffAge = numberOrZero(13);
    return true;
}

// $--GGK,time,date,lat,N,lon,E,quality,satellites,dop,EHTheight,M
bool NMEAParser::parseGgk()
{
    if (fieldCount() < 11 || !setTimeOfDay(1))
        return false;
    const std::optional<double> latitude = latLon(3, 4);
    const std::optional<double> longitude = latLon(5, 6);
    m_current.positionValid = latitude && longitude;
    m_current.isGeographic = true;
    m_current.y = latitude.value_or(0.0);
    m_current.x = longitude.value_or(0.0);
    m_current.quality = integer(7).value_or(0);
    m_current.satellites = integer(8).value_or(0);
    const QString heightField = field(10);
    const int t = heightField.indexOf(QLatin1Char('T'));
    if (t >= 0) {
        const QString value = heightField.mid(t + 1).trimmed();
        m_current.heightValid = !value.isEmpty();
        m_current.height = value.toDouble();
    }
    return true;
}

// $PTNL,GGK,time,date,lat,N,lon,E,quality,satellites,dop,EHTheight,M
bool NMEAParser::parsePtnlGgk()
{
    if (fieldCount() < 12 || !setTimeOfDay(2))
        return false;
    const std::optional<double> latitude = latLon(4, 5);
    const std::optional<double> longitude = latLon(6, 7);
    m_current.positionValid = latitude && longitude;
    m_current.isGeographic = true;
    m_current.y = latitude.value_or(0.0);
    m_current.x = longitude.value_or(0.0);
    m_current.quality = integer(8).value_or(0);
    m_current.satellites = integer(9).value_or(0);
    QString heightField = field(11);
    const int eht = heightField.indexOf(QLatin1String("EHT"));
    if (eht >= 0)
        heightField.remove(0, eht + 3);
    heightField = heightField.trimmed();
    m_current.heightValid = !heightField.isEmpty();
    m_current.height = heightField.toDouble();
    return true;
}

// $--GLL,lat,N,lon,E,time,status,mode
bool NMEAParser::parseGll()
{
    if (fieldCount() < 7 || !setTimeOfDay(5))
        return false;
    const std::optional<double> latitude = latLon(1, 2);
    const std::optional<double> longitude = latLon(3, 4);
    m_current.positionValid = latitude && longitude;
    m_current.isGeographic = true;
    m_current.y = latitude.value_or(0.0);
    m_current.x = longitude.value_or(0.0);
    m_current.quality = 0;
    if (fieldIs(6, "A")) {
        m_current.quality = 1;
        if (fieldCount() > 7 && fieldIs(7, "D"))
            m_current.quality = 2;
    }
    // The sentence has no height; it is given as 0.
    m_current.height = 0.0;
    m_current.heightValid = true;
    return true;
}

// $--LLQ,time,mmddyy,easting,M,northing,M,quality,satellites,error,height,M
bool NMEAParser::parseLlq()
{
    if (fieldCount() < 12 || (isEmpty(3) && isEmpty(5)))
        return false;
    const QString date = field(2);
    const int month = twoDigits(date, 0);
    const int day = twoDigits(date, 2);
    const int year = twoDigits(date, 4);
    if (!setTimeWithDate(1, year < 0 ? 0 : 2000 + year, month, day))
        return false;
    const std::optional<double> easting = number(3);
    const std::optional<double> northing = number(5);
    m_current.positionValid = easting && northing;
    m_current.isGeographic = false;
    m_current.x = easting.value_or(0.0);
    m_current.y = northing.value_or(0.0);
    m_current.quality = integer(7).value_or(0);
    m_current.satellites = integer(8).value_or(0);
    const std::optional<double> error = number(9);
    m_current.errorsValid = error.has_value();
    m_current.errorX = m_current.errorY = m_current.errorZ = error.value_or(0.0);
    const std::optional<double> height = number(10);
    m_current.heightValid = height.has_value();
    m_current.height = height.value_or(0.0);
    return true;
}

// $AAS90,ddmmyy,hhmmsscc,latitude+hemisphere,longitude+hemisphere,northing,easting or height,
// ..., kind, correction flag
bool NMEAParser::parseAas90()
{
    if (fieldCount() < 10)
        return false;

    const QString date = field(1);
    const int day = twoDigits(date, 0);
    const int month = twoDigits(date, 2);
    const int shortYear = twoDigits(date, 4);
    const int century = m_referenceTime.isValid() ? m_referenceTime.date().year() / 100 * 100 : 0;
    const QString clock = field(2);
    const int hours = twoDigits(clock, 0);
    const int minutes = twoDigits(clock, 2);
    const int seconds = twoDigits(clock, 4);
    const int hundredths = twoDigits(clock, 6);
    if (hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 61
        && hundredths >= 0) {
        const double secondsOfDay = hours * 3600.0 + minutes * 60.0 + seconds + hundredths * 0.01;
        if (shortYear >= 0 && QDate::isValid(century + shortYear, month, day))
            m_current.time.fromDateAndSeconds(century + shortYear, month, day, secondsOfDay);
        else if (m_referenceTime.isValid())
            m_current.time = m_referenceTime.withTimeOfDay(secondsOfDay);
        else
            m_current.time.set(secondsOfDay);
    }

    // The last character of the latitude and longitude fields is the hemisphere.
    const auto splitLatLon = [this](int index) -> std::optional<double> {
        QString spare;
        const QStringRef text = simplifiedField(index, spare);
        if (text.size() < 2)
            return std::nullopt;
        return latLonValue(text.left(text.size() - 1), text.right(1));
    };

    const std::optional<qint32> kind = integer(9);
    m_current.positionValid = kind.has_value();
    const qint32 k = kind.value_or(0);
    if (k == 0 || k == 3) {
        const std::optional<double> latitude = splitLatLon(3);
        const std::optional<double> longitude = splitLatLon(4);
        m_current.positionValid = m_current.positionValid && latitude && longitude;
        m_current.x = longitude.value_or(0.0);
        m_current.y = latitude.value_or(0.0);
        m_current.isGeographic = true;
        m_current.heightValid = k == 0 || !isEmpty(6);
        m_current.height = k == 3 ? -numberOrZero(6) : 0.0;
    } else if (k == 1 || k == 2 || k == 4 || k == 5) {
        const std::optional<double> northing = number(5);
        const std::optional<double> easting = number(6);
        m_current.positionValid = m_current.positionValid && northing && easting;
        m_current.x = easting.value_or(0.0);
        m_current.y = northing.value_or(0.0);
        m_current.isGeographic = false;
        m_current.heightValid = true;
        m_current.height = 0.0;
        if (k == 4 || k == 5) {
            const std::optional<double> value = splitLatLon(4);
            m_current.heightValid = value.has_value();
            m_current.height = -value.value_or(0.0);
        }
    } else {
        m_current.heightValid = true;
    }
    const bool corrected
        = fieldIs(10, "C") || fieldIs(9, "D") || fieldIs(9, "E") || fieldIs(9, "F");
    m_current.quality = corrected ? 3 : 1;
    return true;
}

// #BESTGPSPOSA,port,sequence,idle,status,week,seconds,...;solution status,position type,
// lat,lon,height,undulation,datum,lat sigma,lon sigma,height sigma,station,age,solution age,
// satellites,...
bool NMEAParser::parseBestGpsPos()
{
    if (fieldCount() < 25)
        return false;
    const std::optional<qint32> week = integer(5);
    const std::optional<double> secondsOfWeek = number(6);
    if (!week || !secondsOfWeek || *week < 0 || *week > 100000
        || !(*secondsOfWeek >= 0.0 && *secondsOfWeek <= 604800.0))
        return false;
    m_current.time.set(Util::gpsWeekToSeconds(*week, *secondsOfWeek));

    const std::optional<double> latitude = number(11);
    const std::optional<double> longitude = number(12);
    m_current.positionValid = latitude && longitude;
    m_current.isGeographic = true;
    m_current.y = latitude.value_or(0.0);
    m_current.x = longitude.value_or(0.0);
    const std::optional<double> height = number(13);
    m_current.heightValid = height.has_value();
    m_current.height = height.value_or(0.0) + numberOrZero(14);
    m_current.quality = solutionTypeCode(field(10));
    m_current.satellites = integer(22).value_or(0);
    const std::optional<double> sigmaY = number(16);
    const std::optional<double> sigmaX = number(17);
    const std::optional<double> sigmaZ = number(18);
    m_current.errorsValid = sigmaY && sigmaX && sigmaZ;
    m_current.errorY = sigmaY.value_or(0.0);
    m_current.errorX = sigmaX.value_or(0.0);
    m_current.errorZ = sigmaZ.value_or(0.0);
    return true;
}

// $--GST,time,rms,major,minor,orientation,lat sigma,lon sigma,height sigma
bool NMEAParser::parseGst()
{
    if (fieldCount() < 9 || !setTimeOfDay(1))
        return false;
    bool okY = false;
    bool okX = false;
    bool okZ = false;
    m_current.errorY = fieldRef(6).toDouble(&okY);
    m_current.errorX = fieldRef(7).toDouble(&okX);
    m_current.errorZ = fieldRef(8).toDouble(&okZ);
    m_current.errorsValid = okX && okY && okZ;
    return m_current.errorsValid;
}

// $--HDT,heading,T
bool NMEAParser::parseHdt()
{
    if (fieldCount() < 2)
        return false;
    const std::optional<double> heading = number(1);
    m_current.headingValid = heading.has_value();
    m_current.heading = heading.value_or(0.0);
    return true;
}

// $--VTG,course,T,course,M,knots,N,km/h,K,mode
bool NMEAParser::parseVtg()
{
    if (fieldCount() < 8)
        return false;
    const std::optional<double> course = number(1);
    m_current.courseValid = course.has_value();
    m_current.course = course.value_or(0.0);
    const std::optional<double> knots = number(5);
    m_current.speedValid = knots.has_value();
    m_current.speed = knots.value_or(0.0) * knotsToMetresPerSecond;
    return true;
}

// $--DBT,feet,f,metres,M,fathoms,F
bool NMEAParser::parseDbt()
{
    if (fieldCount() < 6)
        return false;
    const std::optional<double> depth = number(3);
    m_current.depthValid = depth.has_value();
    m_current.depth = depth.value_or(0.0);
    return true;
}

// $--DPT,depth,offset
bool NMEAParser::parseDpt()
{
    if (fieldCount() < 3)
        return false;
    const std::optional<double> depth = number(1);
    const std::optional<double> draft = number(2);
    m_current.depthValid = depth.has_value();
    m_current.depth = depth.value_or(0.0);
    m_current.draftValid = draft.has_value();
    m_current.draft = draft.value_or(0.0);
    return true;
}

// $PHOCT,version,time,status,latency,heading,status,roll,status,pitch,status,heave,status
bool NMEAParser::parsePhoct()
{
    if (fieldCount() < 13 || !setTimeOfDay(2))
        return false;
    const auto accuracy = [this](int index) {
        if (fieldIs(index, "E"))
            return -1.0;
        if (fieldIs(index, "I"))
            return -2.0;
        return 0.001;
    };
    m_current.latency = numberOrZero(4) * 0.001;
    const std::optional<double> heading = number(5);
    const std::optional<double> roll = number(7);
    const std::optional<double> pitch = number(9);
    const std::optional<double> heave = number(11);
    m_current.headingValid = heading.has_value();
    m_current.attitudeValid = roll && pitch;
    m_current.heaveValid = heave.has_value();
    m_current.heading = heading.value_or(0.0);
    m_current.roll = roll.value_or(0.0);
    m_current.pitch = pitch.value_or(0.0);
    m_current.heave = heave.value_or(0.0);
    m_current.accuraciesValid = true;
    m_current.headingError = accuracy(6);
    m_current.rollError = accuracy(8);
    m_current.pitchError = accuracy(10);
    m_current.heaveError = accuracy(12);
    return true;
}

// :XXAAAA MHHHHQMRRRR MPPPP (fixed columns, no commas)
bool NMEAParser::parseTss1()
{
    if (fieldCount() != 1 || m_text.size() < 25)
        return false;
    const auto column = [this](int from) -> std::optional<double> {
        const QStringRef text = m_text.midRef(from, 5).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return text.toDouble() * 0.01;
    };
    const std::optional<double> heave = column(8);
    const std::optional<double> roll = column(14);
    const std::optional<double> pitch = column(20);
    m_current.heaveValid = heave.has_value();
    m_current.attitudeValid = roll && pitch;
    m_current.heave = heave.value_or(0.0);
    m_current.roll = roll.value_or(0.0);
    m_current.pitch = pitch.value_or(0.0);
    m_current.accuraciesValid = true;
    const double accuracy = m_text.at(13) == QLatin1Char('h') ? -2.0 : 0.001;
    m_current.pitchError = m_current.rollError = m_current.headingError = m_current.heaveError
        = accuracy;
    return true;
}

// $PASHR,time,heading,T,roll,pitch,heave,roll sigma,pitch sigma,heading sigma,...
bool NMEAParser::parsePashr()
{
    if (fieldCount() < 10)
        return false;
    if (!setTimeOfDay(1))
        m_current.time.clear();
    const std::optional<double> heading = number(2);
    const std::optional<double> roll = number(4);
    const std::optional<double> pitch = number(5);
    const std::optional<double> heave = number(6);
    const std::optional<double> rollError = number(7);
    const std::optional<double> pitchError = number(8);
    const std::optional<double> headingError = number(9);
    m_current.headingValid = heading.has_value();
    m_current.attitudeValid = roll && pitch;
    m_current.heaveValid = heave.has_value();
    m_current.accuraciesValid = rollError && pitchError && headingError;
    m_current.heading = heading.value_or(0.0);
    m_current.roll = roll.value_or(0.0);
    m_current.pitch = pitch.value_or(0.0);
    m_current.heave = heave.value_or(0.0);
    m_current.rollError = rollError.value_or(0.0);
    m_current.pitchError = pitchError.value_or(0.0);
    m_current.headingError = headingError.value_or(0.0);
    m_current.heaveError = 0.0;
    return true;
}

// $VNYCM,heading,pitch,roll,... (exactly 14 fields)
bool NMEAParser::parseVnycm()
{
    if (fieldCount() != 14)
        return false;
    const std::optional<double> heading = number(1);
    const std::optional<double> pitch = number(2);
    const std::optional<double> roll = number(3);
    m_current.headingValid = heading.has_value();
    m_current.attitudeValid = pitch && roll;
    m_current.heaveValid = true;
    m_current.heading = heading.value_or(0.0);
    m_current.pitch = pitch.value_or(0.0);
    m_current.roll = roll.value_or(0.0);
    return true;
}

// $PRDID,pitch,roll,heading
bool NMEAParser::parsePrdid()
{
    if (fieldCount() < 4)
        return false;
    const std::optional<double> pitch = number(1);
    const std::optional<double> roll = number(2);
    const std::optional<double> heading = number(3);
    m_current.attitudeValid = pitch && roll;
    m_current.headingValid = heading.has_value();
    m_current.heaveValid = true;
    m_current.pitch = pitch.value_or(0.0);
    m_current.roll = roll.value_or(0.0);
    m_current.heading = heading.value_or(0.0);
    m_current.heave = 0.0;
    return true;
}

// $PFEC,GPatt,heading,pitch,roll
bool NMEAParser::parsePfecAttitude()
{
    if (fieldCount() < 5)
        return false;
    const std::optional<double> heading = number(2);
    const std::optional<double> pitch = number(3);
    const std::optional<double> roll = number(4);
    m_current.headingValid = heading.has_value();
    m_current.attitudeValid = pitch && roll;
    m_current.heading = heading.value_or(0.0);
    m_current.pitch = pitch.value_or(0.0);
    m_current.roll = roll.value_or(0.0);
    m_current.heave = 0.0;
    return true;
}

// $PFEC,GPhve,heave,status
bool NMEAParser::parsePfecHeave()
{
    if (fieldCount() < 4)
        return false;
    const std::optional<double> heave = number(2);
    m_current.heaveValid = heave.has_value();
    m_current.heave = heave.value_or(0.0);
    m_current.heaveError = fieldIs(3, "A") ? 0.001 : -1.0;
    return true;
}

// $PTNL,AVR,time,yaw,Yaw,tilt,Tilt,roll,Roll,range,...
bool NMEAParser::parsePtnlAvr()
{
    if (fieldCount() < 10 || !setTimeOfDay(2))
        return false;
    const std::optional<double> yaw = number(3);
    const std::optional<double> tilt = number(5);
    const std::optional<double> range = number(9);
    m_current.headingValid = yaw.has_value();
    m_current.heading = yaw.value_or(0.0);
    m_current.baselineValid = tilt && range;
    m_current.tilt = tilt.value_or(0.0);
    m_current.range = range.value_or(0.0);
    return true;
}

// $--ZDA,time,day,month,year,zone hours,zone minutes
bool NMEAParser::parseZda()
{
    if (fieldCount() < 7)
        return false;
    const std::optional<qint32> day = integer(2);
    const std::optional<qint32> month = integer(3);
    const std::optional<qint32> year = integer(4);
    if (!setTimeWithDate(1, year.value_or(0), month.value_or(0), day.value_or(0)))
        return false;
    m_current.timeMessageValid = true;
    // The fields joined again; never longer than the sentence.
    QString &text = m_current.timeMessageText;
    text.reserve(m_text.size());
    QString spare;
    for (int i = 0; i < fieldCount(); ++i) {
        if (i > 0)
            text.append(QLatin1Char(','));
        text.append(simplifiedField(i, spare));
    }
    return true;
}

// $PSIMSSB,time,beacon,status,error code,coordinate system,orientation,SW filter,x,y,depth,
// expected accuracy,...
bool NMEAParser::parsePsimssb()
{
    if (fieldCount() < 15)
        return false;
    if (fieldIs(5, "U") || isEmpty(8) || isEmpty(9) || isEmpty(10) || isEmpty(11))
        return false;
    if (!setTimeOfDay(1))
        m_current.time.clear();
    m_current.usblValid = true;
    m_current.usblMarkedFlag = true;
    QString beacon;
    for (const QChar c : fieldRef(2)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            beacon.append(c);
    }
    m_current.beaconNumber = beacon.toInt();
    m_current.usblFixGood = fieldIs(3, "A");
    m_current.usblNotVesselOriented = !fieldIs(6, "H");
    const double first = numberOrZero(8);
    const double second = numberOrZero(9);
    if (fieldIs(5, "P")) {
        const double bearing = second * degreesToRadians;
        m_current.usblStarboard = first * std::sin(bearing);
        m_current.usblForward = first * std::cos(bearing);
    } else if (fieldIs(6, "N")) {
        m_current.usblStarboard = second;
        m_current.usblForward = first;
    } else {
        m_current.usblStarboard = first;
        m_current.usblForward = second;
    }
    m_current.usblDown = numberOrZero(10);
    m_current.usblError = numberOrZero(11);
    return true;
}

// $PTSAX,?,time,day,month,year,beacon,forward,starboard,status,down,...
bool NMEAParser::parsePtsax()
{
    if (fieldCount() < 13)
        return false;
    const std::optional<qint32> day = integer(3);
    const std::optional<qint32> month = integer(4);
    const std::optional<qint32> year = integer(5);
    if (!setTimeWithDate(2, year.value_or(0), month.value_or(0), day.value_or(0)))
        return false;
    const std::optional<double> forward = number(7);
    const std::optional<double> starboard = number(8);
    const std::optional<double> down = number(10);
    m_current.usblValid = forward && starboard && down;
    m_current.beaconNumber = integer(6).value_or(0);
    m_current.usblForward = forward.value_or(0.0);
    m_current.usblStarboard = starboard.value_or(0.0);
    m_current.usblFixGood = fieldIs(9, "F");
    m_current.usblDown = down.value_or(0.0);
    return true;
}

} // namespace Tvl::Decode
