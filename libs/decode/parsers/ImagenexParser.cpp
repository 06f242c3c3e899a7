#include "decode/parsers/ImagenexParser.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/SentenceFill.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDate>
#include <QTime>

#include <cstdio>
#include <cstring>
#include <string>

namespace Tvl::Decode {

namespace {

constexpr qint64 pingHeaderSize = 256;
constexpr qint32 headingOnlyChannel = 100;

// Bytes up to the first zero within a field of that width.
std::string fieldText(const char *bytes, qint64 at, qint64 width)
{
    const char *start = bytes + at;
    const void *zero = std::memchr(start, 0, size_t(width));
    return std::string(start, zero ? static_cast<const char *>(zero) - start : width);
}

double dateTime(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute, double seconds)
{
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, 0) || seconds < 0.0)
        return 0.0;
    return Util::secondsFromDateTime(year, month, day, hour, minute, seconds, Qt::UTC);
}

qint32 monthOf(const char letters[3])
{
    static const char *const months[]
        = { "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec" };
    const QByteArray given = QByteArray(letters, 3).toLower();
    for (qint32 m = 0; m < 12; ++m) {
        if (given == months[m])
            return m + 1;
    }
    return 0;
}

// "DD-MMM-YYYY", "HH:MM:SS" and the milliseconds as digits after an optional point.
double time83P(const char *bytes)
{
    int day = 0;
    int year = 0;
    char letters[3] = { 0, 0, 0 };
    const std::string date = fieldText(bytes, 8, 12);
    if (std::sscanf(
            date.c_str(), "%d-%c%c%c-%d", &day, &letters[0], &letters[1], &letters[2], &year)
        != 5)
        return 0.0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    const std::string time = fieldText(bytes, 20, 9);
    if (std::sscanf(time.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3)
        return 0.0;
    QByteArray fraction = QByteArray::fromStdString(fieldText(bytes, 112, 5));
    fraction.replace(".", "");
    const int milliseconds = fraction.toInt();
    return dateTime(year, monthOf(letters), day, hours, minutes, seconds + milliseconds / 1000.0);
}

std::shared_ptr<Data::RawDataMbe> pingItem(const ImagenexParser::PingHeader &ping,
    const ImagenexParser::SonarHeader &sonar, qint32 deviceId, double packetTime)
{
    auto item = std::make_shared<Data::RawDataMbe>(deviceId, ping.systemNumber);
    item->setDecodedTime(sonar.time + sonar.timeCorrection);
    item->setTimeTag(packetTime);
    item->setSoundVelocity(ping.soundVelocity);
    item->setPingNumber(sonar.pingNumber);
    item->setTxFrequency(truncatedToInt32(sonar.frequency));
    item->setPulseWidth(0.0);
    item->setPingFlag4(ping.pingFlag16);
    item->setPingFlag5(ping.pingFlag32);
    std::vector<Data::MbeBeam> &beams = item->beams();
    beams.resize(size_t(sonar.beamCount));
    for (qint32 i = 0; i < sonar.beamCount; ++i) {
        beams[size_t(i)].beamNumber = i + 1;
        beams[size_t(i)].beamAngle
            = float(-(i * sonar.angleIncrement + (sonar.startAngle - sonar.angleOffset)));
    }
    return item;
}

bool bit(quint8 byte, int n)
{
    return (byte >> n) & 1;
}

} // namespace

ImagenexParser::ImagenexParser(bool useMessageTimeTags)
    : m_useMessageTimeTags(useMessageTimeTags)
{ }

ImagenexParser::~ImagenexParser() = default;

qint32 ImagenexParser::formatOf(const char *bytes, qint64 size)
{
    if (!bytes || size < pingHeaderSize)
        return FormatNone;
    const QByteArray name(bytes, 3);
    if (name == "83P")
        return Format83P;
    if (name == "D1P")
        return FormatD1P;
    if (name == "83M")
        return Format83M;
    if (name == "P96")
        return FormatP96;
    return FormatNone;
}

double ImagenexParser::timeFromText(const QByteArray &text)
{
    if (text.size() < 18)
        return 0.0;
    const auto number = [&text](int at, int width) {
        bool ok = false;
        const int value = text.mid(at, width).toInt(&ok);
        return ok ? value : -1;
    };
    const int milliseconds = number(14, 3);
    const int tenths = number(17, 1);
    const int second = number(12, 2);
    if (milliseconds < 0 || tenths < 0 || second < 0)
        return 0.0;
    return dateTime(number(4, 4), number(2, 2), number(0, 2), number(8, 2), number(10, 2),
        second + milliseconds * 0.001 + tenths * 0.0001);
}

std::vector<Data::IData_Ptr> ImagenexParser::parse83P(
    const char *bytes, qint64 size, qint32 deviceId, double packetTime)
{
    std::vector<Data::IData_Ptr> items;
    if (formatOf(bytes, size) == FormatNone)
        return items;
    Util::ByteReader reader(bytes, size, QSysInfo::BigEndian);
    const auto u8At = [&reader](qint64 at) {
        reader.seek(at);
        return reader.u8();
    };
    const auto u16At = [&reader](qint64 at) {
        reader.seek(at);
        return reader.u16();
    };
    const auto f32At = [&reader](qint64 at) {
        reader.seek(at);
        return double(reader.f32());
    };

    m_pingHeader = PingHeader();
    m_pingHeader.totalBytes = u16At(4);
    m_pingHeader.pingFlag16 = bit(u8At(123), 0);
    if (bit(u8At(83), 7))
        m_pingHeader.soundVelocity = (u16At(83) & 0x7FFF) * 0.1;
    if (size < m_pingHeader.totalBytes)
        return items;

    m_sonarHeader = SonarHeader();
    m_sonarHeader.time = time83P(bytes);
    m_sonarHeader.timeCorrection = u16At(118) * 1e-4 - u16At(126) * 1e-4;
    m_sonarHeader.beamCount = u16At(70);
    m_sonarHeader.startAngle = u16At(76) * 0.01 - 180.0;
    m_sonarHeader.angleIncrement = u8At(78) * 0.01;
    m_sonarHeader.angleOffset = qint32(u16At(89)) - 180.0;
    m_sonarHeader.frequency = u16At(81) * 1000.0;
    m_sonarHeader.rangeResolution = u16At(85);
    reader.seek(93);
    m_sonarHeader.pingNumber = quint16(reader.i32());
    m_sonarHeader.intensities = u8At(117) != 0;
    m_sonarHeader.beamData = pingHeaderSize;

    const qint64 n = m_sonarHeader.beamCount;
    if (n > 0) {
        if (pingHeaderSize + (m_sonarHeader.intensities ? 4 : 2) * n > size)
            return items;
        auto ping = pingItem(m_pingHeader, m_sonarHeader, deviceId, packetTime);
        const double perCount = m_sonarHeader.rangeResolution * 0.001 / 750.0;
        for (qint64 i = 0; i < n; ++i) {
            Data::MbeBeam &beam = ping->beams()[size_t(i)];
            beam.travelTime = u16At(pingHeaderSize + 2 * i) * perCount;
            if (m_sonarHeader.intensities)
                beam.intensity = u16At(pingHeaderSize + 2 * n + 2 * i);
        }
        items.push_back(ping);
    }

    const bool pitchValid = bit(u8At(65), 7);
    const bool rollValid = bit(u8At(67), 7);
    const bool headingValid = bit(u8At(69), 7);
    const quint8 floats = u8At(137);
    const bool floatHeading = bit(floats, 0);
    const bool floatRoll = bit(floats, 1);
    const bool floatPitch = bit(floats, 2);
    if (pitchValid || rollValid || headingValid || floatHeading || floatRoll || floatPitch) {
        auto motion = std::make_shared<Data::RawDataMotion>();
        motion->getSource() = { deviceId, 0 };
        motion->setTimeTag(packetTime);
        motion->setDecodedTime(m_sonarHeader.time);
        if (floatHeading)
            motion->setHeading(f32At(146));
        else if (headingValid)
            motion->setHeading((u16At(68) & 0x7FFF) * 0.1);
        if (floatPitch || floatRoll) {
            motion->setPitch(f32At(138));
            motion->setRoll(f32At(142));
            motion->setHeave(f32At(128));
        } else if (pitchValid || rollValid) {
            motion->setPitch(((u16At(64) & 0x7FFF) - 900) * 0.1);
            motion->setRoll(((u16At(66) & 0x7FFF) - 900) * 0.1);
            motion->setHeave(0.0);
        }
        items.push_back(motion);
    }
    return items;
}

std::vector<Data::IData_Ptr> ImagenexParser::parseD1P(
    const char *bytes, qint64 size, qint32 deviceId, double packetTime)
{
    return parseLittleEndian(bytes, size, deviceId, packetTime, true);
}

std::vector<Data::IData_Ptr> ImagenexParser::parseP96(
    const char *bytes, qint64 size, qint32 deviceId, double packetTime)
{
    return parseLittleEndian(bytes, size, deviceId, packetTime, false);
}

std::vector<Data::IData_Ptr> ImagenexParser::parseLittleEndian(
    const char *bytes, qint64 size, qint32 deviceId, double packetTime, bool d1p)
{
    std::vector<Data::IData_Ptr> items;
    if (formatOf(bytes, size) == FormatNone)
        return items;
    Util::ByteReader reader(bytes, size, QSysInfo::LittleEndian);
    m_pingHeader = PingHeader();
    reader.seek(4);
    m_pingHeader.totalBytes = reader.i32();
    if (d1p) {
        reader.seek(3);
        m_pingHeader.systemNumber = reader.u8();
        reader.seek(64);
        const quint8 flags = reader.u8();
        m_pingHeader.pingFlag16 = bit(flags, 2);
        m_pingHeader.pingFlag32 = bit(flags, 1);
    }
    reader.seek(338);
    m_pingHeader.soundVelocity = reader.f32();
    if (!reader.ok() || size < m_pingHeader.totalBytes)
        return items;

    m_sonarHeader = SonarHeader();
    m_sonarHeader.time = timeFromText(QByteArray(bytes + 10, 18));
    reader.seek(351);
    m_sonarHeader.beamCount = reader.u16();
    reader.seek(361);
    m_sonarHeader.startAngle = reader.f32();
    m_sonarHeader.angleIncrement = reader.f32();
    if (d1p) {
        reader.seek(321);
        m_sonarHeader.angleOffset = reader.f32();
    }
    reader.seek(342);
    m_sonarHeader.frequency = reader.f32();
    reader.seek(377);
    m_sonarHeader.pingNumber = quint16(reader.i32());
    m_sonarHeader.intensities = true;
    reader.seek(87);
    m_sonarHeader.beamData = reader.u32();
    if (!reader.ok())
        return items;

    const qint64 n = m_sonarHeader.beamCount;
    const qint64 recordSize = d1p ? 10 : 8;
    if (n > 0) {
        if (m_sonarHeader.beamData > size || n > (size - m_sonarHeader.beamData) / recordSize)
            return items;
        auto ping = pingItem(m_pingHeader, m_sonarHeader, deviceId, packetTime);
        for (qint64 i = 0; i < n; ++i) {
            reader.seek(m_sonarHeader.beamData + i * recordSize);
            const double range = reader.f32();
            Data::MbeBeam &beam = ping->beams()[size_t(i)];
            beam.intensity = float(reader.u32());
            beam.travelTime = 2.0 * range / m_pingHeader.soundVelocity;
        }
        items.push_back(ping);
    }
    if (d1p)
        addNmeaItems(bytes, size, deviceId, packetTime, items);
    return items;
}

void ImagenexParser::addNmeaItems(const char *bytes, qint64 size, qint32 deviceId,
    double packetTime, std::vector<Data::IData_Ptr> &items)
{
    Util::ByteReader reader(bytes, size, QSysInfo::LittleEndian);
    reader.seek(103);
    const qint64 at = reader.u32();
    reader.seek(at + 24);
    const qint64 length = qint64(reader.i32()) - pingHeaderSize;
    const qint64 start = at + pingHeaderSize;
    // Lines outside the packet are not read.
    if (!reader.ok() || length <= 0 || start > size || length > size - start)
        return;

    const QByteArray text(bytes + start, int(length));
    qint64 lineStart = 0;
    for (qint64 end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', int(lineStart))) {
        const QByteArray line = text.mid(int(lineStart), int(end - lineStart + 1));
        lineStart = end + 1;
        if (line.size() <= 18)
            continue;
        const double lineTime = timeFromText(line.left(18));
        m_nmeaParser.setReferenceTime(lineTime);
        const ParsedSentence sentence = m_nmeaParser.parse(QString::fromLatin1(line.mid(18)));
        if (sentence.sentenceId == 0)
            continue;
        std::shared_ptr<Data::RawData> item;
        if (sentence.positionValid) {
            auto position = std::make_shared<Data::RawDataPos>();
            fillRawDataPos(*position, sentence, packetTime, 0, deviceId);
            item = position;
        } else if (sentence.attitudeValid || sentence.heaveValid || sentence.headingValid) {
            auto motion = std::make_shared<Data::RawDataMotion>();
            const bool headingOnly = sentence.headingValid && !sentence.attitudeValid;
            fillRawData(
                *motion, sentence, packetTime, headingOnly ? headingOnlyChannel : 0, deviceId);
            item = motion;
        } else {
            continue;
        }
        const bool ownTime = sentence.time.isValid() && m_useMessageTimeTags;
        item->setDecodedTime(ownTime ? sentence.time.seconds() : lineTime);
        items.push_back(item);
    }
}

} // namespace Tvl::Decode
