#include "decode/parsers/AISParser.h"

#include "decode/parsers/BitReader.h"
#include "util/TimeConversion.h"

#include <cmath>
#include <limits>

namespace Tvl::Decode {

namespace {

constexpr qint32 shortestSentence = 12;
constexpr int headerLength = 13;
constexpr int payloadComma = 5;
// A fragment count is one digit, so no message has more fragments than this; a list that
// reached it without completing holds only stale fragments.
constexpr int maxFragments = 9;

constexpr quint32 rateOfTurnNotAvailable = 128;
constexpr quint32 speedNotAvailable = 1023;
constexpr quint32 longitudeNotAvailable = 108600000; // 181 degrees in 1/10000 minute
constexpr quint32 latitudeNotAvailable = 54600000; // 91 degrees
constexpr quint32 courseNotAvailable = 3600;
constexpr quint32 headingNotAvailable = 511;
constexpr quint8 navigationStatusNotDefined = 15;
constexpr qint32 tenThousandthMinute = 2;

constexpr double notAvailable = std::numeric_limits<double>::max();
constexpr float notAvailableFloat = std::numeric_limits<float>::max();

// Index of the nth occurrence of c, -1 when there are fewer.
int indexOfNth(const QString &text, QChar c, int nth)
{
    int index = -1;
    for (int found = 0; found < nth; ++found) {
        index = text.indexOf(c, index + 1);
        if (index < 0)
            return -1;
    }
    return index;
}

// Six-bit value of a payload character (ITU-R M.1371 armouring).
quint32 dearmour(QChar character)
{
    const ushort code = character.unicode();
    const quint32 c = code > 255 ? 0u : code;
    return (c + 8 + (c < 89 ? 8 : 0)) % 64;
}

QString text(const BitReader &reader, quint64 offset, quint32 count)
{
    return QString::fromLatin1(reader.readSixBitText(offset, count));
}

float tenths(quint32 raw, quint32 notAvailableRaw)
{
    return raw == notAvailableRaw ? notAvailableFloat : static_cast<float>(raw * 0.1);
}

double longitudeOf(quint32 raw)
{
    return raw == longitudeNotAvailable ? notAvailable
                                        : toDegreesRounded(raw, 28, tenThousandthMinute);
}

double latitudeOf(quint32 raw)
{
    return raw == latitudeNotAvailable ? notAvailable
                                       : toDegreesRounded(raw, 27, tenThousandthMinute);
}

float headingOf(quint32 raw)
{
    return raw == headingNotAvailable ? notAvailableFloat : static_cast<float>(raw);
}

// Signed rate-of-turn indicator in degrees per minute.
float rateOfTurnOf(quint32 raw)
{
    if (raw == rateOfTurnNotAvailable)
        return notAvailableFloat;
    const double v = signExtend(raw, 8);
    const double magnitude = (v / 4.733) * (v / 4.733);
    return static_cast<float>(v < 0 ? -magnitude : magnitude);
}

// Dimensions to bow, stern, port and starboard from the bit offset of the bow field.
void readDimensions(const BitReader &reader, quint64 bowOffset, Data::TargetStatic &record)
{
    const double bow = reader.readOrZero(bowOffset, 9);
    const double stern = reader.readOrZero(bowOffset + 9, 9);
    const double port = reader.readOrZero(bowOffset + 18, 6);
    const double starboard = reader.readOrZero(bowOffset + 24, 6);
    record.width = static_cast<float>(port + starboard);
    record.length = static_cast<float>(bow + stern);
    record.antennaAcross = static_cast<float>(port - record.width / 2.0);
    record.antennaAlong = static_cast<float>(stern - record.length / 2.0);
}

} // namespace

AISReport AISParser::parseSentence(const char *bytes, qint32 length, double time)
{
    AISReport report;
    if (!bytes || length <= shortestSentence)
        return report;

    const QString line = QString::fromLatin1(bytes, length);
    const QString type = line.mid(3, 3).toUpper();
    const bool otherShip = type == QLatin1String("VDM");
    const bool ownShip = type == QLatin1String("VDO");
    if (!otherShip && !ownShip)
        return report;

    const QStringList header = line.left(headerLength).split(QLatin1Char(','));
    if (header.size() >= 4) {
        const int fragmentCount = header.at(1).toInt();
        const int fragmentNumber = header.at(2).toInt();
        const int sequentialId = header.at(3).toInt();
        if (fragmentCount == 1) {
            report = decodePayload(QStringList { line }, time);
        } else {
            report.incomplete = true;
            const auto entry = m_pendingFragments.find(sequentialId);
            if (entry == m_pendingFragments.end()) {
                m_pendingFragments.emplace(sequentialId, QStringList { line });
            } else {
                QStringList &fragments = entry->second;
                if (fragmentNumber == 1 || fragments.size() >= maxFragments)
                    fragments.clear();
                fragments.append(line);
                if (fragmentNumber == fragmentCount) {
                    report = decodePayload(fragments, time);
                    fragments.clear();
                    report.incomplete = false;
                }
            }
        }
    }

    report.otherShip = otherShip;
    report.ownShip = ownShip;
    report.staticData.flag = ownShip;
    report.positionData.flag = ownShip;
    return report;
}

AISReport AISParser::decodePayload(const QStringList &sentences, double time)
{
    AISReport report;
    m_bits.clear();
    for (const QString &sentence : sentences) {
        const int start = indexOfNth(sentence, QLatin1Char(','), payloadComma);
        if (start < 0)
            continue;
        const int end = sentence.indexOf(QLatin1Char(','), start + 1);
        if (end < 0)
            continue;
        for (int i = start + 1; i < end; ++i)
            m_bits.appendBits(dearmour(sentence.at(i)), 6);
    }

    const BitReader reader(m_bits);
    const quint32 type = reader.readOrZero(0, 6);
    const qint32 mmsi = static_cast<qint32>(reader.readOrZero(8, 30));
    switch (type) {
    case 1:
    case 2:
    case 3:
        decodePositionReport(reader, report);
        report.positionData.classB = 0;
        break;
    case 18:
        decodeClassBPositionReport(reader, report);
        report.positionData.classB = 1;
        break;
    case 5:
        decodeStaticVoyageData(reader, report);
        report.staticData.code = 0;
        break;
    case 24:
        decodeStaticDataReport(reader, report);
        report.staticData.code = 1;
        break;
    default:
        return report;
    }

    if (type == 5 || type == 24) {
        report.staticData.targetId = mmsi;
        report.staticData.time = time;
    } else {
        report.positionData.targetId = mmsi;
        report.positionData.time = time;
    }
    return report;
}

double AISParser::etaSeconds(
    qint32 month, qint32 day, qint32 hour, qint32 minute, const QDate &today)
{
    if (month == 0 || day == 0 || hour >= 24 || minute >= 60)
        return notAvailable;
    const qint32 year = month < today.month() ? today.year() + 1 : today.year();
    // Month 13 to 15 or 31 April would otherwise become an invalid date and a bogus time.
    if (!QDate::isValid(year, month, day))
        return notAvailable;
    return Util::secondsFromDateTime(year, month, day, hour, minute, 0.0, Qt::UTC);
}

void AISParser::decodePositionReport(const BitReader &reader, AISReport &report) const
{
    Data::TargetPosition &record = report.positionData;
    record.navStatus = static_cast<quint8>(reader.readOrZero(38, 4));
    record.value4 = rateOfTurnOf(reader.readOrZero(42, 8));
    record.speedOverGround = tenths(reader.readOrZero(50, 10), speedNotAvailable);
    record.extraIndex = static_cast<qint32>(reader.readOrZero(60, 1));
    record.longitude = longitudeOf(reader.readOrZero(61, 28));
    record.latitude = latitudeOf(reader.readOrZero(89, 27));
    record.courseOverGround = tenths(reader.readOrZero(116, 12), courseNotAvailable);
    record.heading = headingOf(reader.readOrZero(128, 9));
    record.code = static_cast<qint32>(reader.readOrZero(143, 2));
}

void AISParser::decodeClassBPositionReport(const BitReader &reader, AISReport &report) const
{
    Data::TargetPosition &record = report.positionData;
    record.speedOverGround = tenths(reader.readOrZero(46, 10), speedNotAvailable);
    record.longitude = longitudeOf(reader.readOrZero(57, 28));
    record.latitude = latitudeOf(reader.readOrZero(85, 27));
    record.courseOverGround = tenths(reader.readOrZero(112, 12), courseNotAvailable);
    record.heading = headingOf(reader.readOrZero(124, 9));
    record.navStatus = navigationStatusNotDefined;
    record.value4 = notAvailableFloat;
    record.code = 0;
}

void AISParser::decodeStaticVoyageData(const BitReader &reader, AISReport &report) const
{
    Data::TargetStatic &record = report.staticData;
    record.number = static_cast<qint32>(reader.readOrZero(40, 30));
    record.text2 = text(reader, 70, 7);
    record.name = text(reader, 112, 20);
    record.shipType = static_cast<quint8>(reader.readOrZero(232, 8));
    readDimensions(reader, 240, record);
    const auto month = static_cast<qint32>(reader.readOrZero(274, 4));
    const auto day = static_cast<qint32>(reader.readOrZero(278, 5));
    const auto hour = static_cast<qint32>(reader.readOrZero(283, 5));
    const auto minute = static_cast<qint32>(reader.readOrZero(288, 6));
    record.time2 = etaSeconds(month, day, hour, minute, QDate::currentDate());
    record.draught = static_cast<float>(reader.readOrZero(294, 8) * 0.1);
    record.destination = text(reader, 302, 20);
}

void AISParser::decodeStaticDataReport(const BitReader &reader, AISReport &report) const
{
    Data::TargetStatic &record = report.staticData;
    if (reader.readOrZero(38, 2) == 0) {
        record.name = text(reader, 40, 20);
        return;
    }
    record.shipType = static_cast<quint8>(reader.readOrZero(40, 8));
    record.text2 = text(reader, 90, 7);
    readDimensions(reader, 132, record);
    record.draught = 0.0f;
}

} // namespace Tvl::Decode
