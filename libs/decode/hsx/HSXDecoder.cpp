/*
 * Turns one record group into data items, carrying nothing over from one group to the next. The
 * constructor fixes the day, unit and head count, and keeps only a reference to the header, which
 * must outlive the decoder. decode() indexes the records by keyword and reads the quality first,
 * because both kinds of position item take it. Multibeam and laser records go to their own
 * methods, which find their data lines by counting flag bits and parse them with lineValues().
 * Slot numbers are computed from the device number, so a change to that arithmetic must be matched
 * where the configuration is built.
 */
#include "decode/hsx/HSXDecoder.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/ItemValues.h"
#include "decode/parsers/WholeNumber.h"
#include "util/TimeConversion.h"
#include "util/TimeText.h"
#include "util/UnitCodes.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace Tvl::Decode::Hsx {

namespace {

constexpr int metreUnitCode = 100;

struct Quality
{
    int mode = 0;
    double errorX = 0.0;
    double errorY = 0.0;
};

// The lines of the record are joined with nothing between them, so a token at the end of one line
// runs into the first token of the next unless a space stands there. Splitting keeps empty fields:
// a doubled space shifts the index of the fields after it and changes the counts that decode()
// checks.
QStringList fieldsOf(const QStringList &record)
{
    return record.join(QString()).split(QLatin1Char(' '));
}

bool parseNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

// Without a quality the item keeps its own defaults. The third error is twice the larger of the
// two: 0.5 and 0.8 give 1.6.
void applyQuality(Data::RawDataPos &item, const std::optional<Quality> &quality)
{
    if (!quality)
        return;
    item.setPositionMode(quality->mode);
    item.setErrors(quality->errorX, quality->errorY,
        2.0 * std::max(quality->errorX, quality->errorY), metreUnitCode);
}

// Index of the data line of a flag bit: the first line after the record's first line,
// counted over the set bits below it.
int dataLine(int flags, int bit)
{
    int line = 1;
    for (int below = 1; below < bit; below <<= 1)
        if (flags & below)
            ++line;
    return line;
}

} // namespace

HSXDecoder::HSXDecoder(
    const QDate &fileDate, int unitCode, int headCount, bool companion, const HSXHeader &header)
    : m_unitCode(unitCode)
    , m_unitSize(Util::unitFactor(unitCode))
    , m_headCount(headCount)
    , m_companion(companion)
    , m_header(header)
{
    // Without a valid date the times count from 1970.
    if (fileDate.isValid())
        m_base = double(QDateTime(fileDate, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()) / 1000.0;
}

double HSXDecoder::unpackDegrees(double packed)
{
    const double v = packed / 100.0;
    const double degrees = std::trunc(v / 100.0);
    const double minutes = std::fmod(v, 100.0);
    return degrees + minutes / 60.0;
}

std::vector<double> HSXDecoder::lineValues(const QString &line)
{
    static const QRegularExpression exponent(
        QStringLiteral("^([+-]?[0-9]*\\.?[0-9]*)[eE]([+-]?)([0-9]+)$"));
    std::vector<double> values;
    // Empty parts are skipped here, unlike in fieldsOf(), so runs of spaces do not move the
    // values. A token that cannot be read still adds a 0, because callers find a beam by its
    // index.
    for (const QString &token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        double value = token.toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            // Exponents beyond the range of a double count as 308.
            const QRegularExpressionMatch match = exponent.match(token);
            value = 0.0;
            if (match.hasMatch()) {
                // "1e400" becomes "1e308" and is kept as a large finite value. "25e308" is still
                // too large after clamping and ends as 0.
                const int power = std::min(match.captured(3).toInt(), 308);
                const QString clamped = match.captured(1) + QLatin1Char('e') + match.captured(2)
                    + QString::number(power);
                value = clamped.toDouble(&ok);
                if (!ok || !std::isfinite(value))
                    value = 0.0;
            }
        }
        values.push_back(value);
    }
    return values;
}

std::vector<Data::IData_Ptr> HSXDecoder::decode(const HSXGroup &group) const
{
    std::vector<Data::IData_Ptr> items;
    std::map<QString, QStringList> records;
    // emplace keeps the first record of a keyword and ignores later ones. Records must hold at
    // least their keyword line.
    for (const QStringList &record : group.records)
        records.emplace(record.first().left(3), record);
    const auto recordOf = [&records](const char *keyword) -> const QStringList * {
        const auto found = records.find(QLatin1String(keyword));
        return found == records.end() ? nullptr : &found->second;
    };

    std::optional<Quality> quality;
    if (const QStringList *qua = recordOf("QUA")) {
        const QStringList f = fieldsOf(*qua);
        // A third field that is zero or does not parse leaves the quality unset, as does a line
        // with too few fields.
        if (f.size() >= 10 && f[2].toDouble() != 0.0) {
            Quality q;
            // A mode that is no int reads as 0, like text that does not parse.
            q.mode = truncatedToInt32(f[7].toDouble());
            q.errorX = f[8].toDouble();
            q.errorY = f[9].toDouble();
            quality = q;
        }
    }

    // Stays empty unless a RAW item is really made, so that a rejected record cannot lend its
    // height to POS.
    std::optional<double> rawHeight;
    if (const QStringList *raw = recordOf("RAW")) {
        const QStringList f = fieldsOf(*raw);
        double latitude = 0.0;
        double longitude = 0.0;
        // The field count is tested before f[7] is touched; too short a record gives an invalid
        // time and fails the check below.
        const auto [timeValid, seconds]
            = f.size() >= 8 ? Util::parseNmeaTime(f[7], true) : std::pair<bool, double>();
        if (f.size() >= 8 && f[3].toInt() >= 4 && parseNumber(f[4], latitude)
            && parseNumber(f[5], longitude) && timeValid) {
            const int device = f[1].toInt();
            const double recordTime = f[2].toDouble();
            double t = seconds;
            // A parsed time of exactly 0 is treated as no time: the record's own time plus the
            // device latency is used instead. Any other parsed time is aligned using the record
            // time as the reference.
            if (seconds != 0.0)
                Util::alignToReferenceHour(t, recordTime);
            else
                t = recordTime + m_header.latency(device);
            const double height = f[6].toDouble();
            auto item = std::make_shared<Data::RawDataPos>();
            item->setDecodedTime(t + m_base);
            item->getSource().second = device + 200;
            item->setGeographicPosition(unpackDegrees(latitude), unpackDegrees(longitude), height);
            applyQuality(*item, quality);
            rawHeight = height;
            items.push_back(item);
        }
    }

    if (const QStringList *pos = recordOf("POS")) {
        const QStringList f = fieldsOf(*pos);
        if (f.size() >= 5) {
            const int device = f[1].toInt();
            auto item = std::make_shared<Data::RawDataPos>();
            item->setDecodedTime(f[2].toDouble() + m_header.latency(device) + m_base);
            // Positions of the main file and of a companion get separate slots: device 1 gives 601
            // in the first case and 101 in the second.
            item->getSource().second = device + (m_companion ? 100 : 600);
            // The height of this group's RAW item takes precedence over the sixth field; with
            // neither, z is 0.
            const double z = rawHeight ? *rawHeight : (f.size() >= 6 ? f[5].toDouble() : 0.0);
            item->setPosition(f[3].toDouble(), f[4].toDouble(), z, m_unitCode);
            applyQuality(*item, quality);
            items.push_back(item);
        }
    }

    if (const QStringList *tid = recordOf("TID")) {
        const QStringList f = fieldsOf(*tid);
        // The count must match exactly here and for heading and motion, so a line with an extra
        // field is ignored rather than read in part.
        if (f.size() == 4) {
            const int device = f[1].toInt();
            auto item = std::make_shared<Data::RawDataAux>();
            // The header keeps latencies only for devices with the position flag, so for a tide
            // device without it this adds 0.
            item->setDecodedTime(f[2].toDouble() + m_header.latency(device) + m_base);
            item->getSource().second = device + 400;
            // The sign is reversed: a field of 1.2 is stored as a tide of -1.2.
            item->values().push_back(
                observationValue(SurveyConfig::ObsTide, m_unitCode, -f[3].toDouble()));
            items.push_back(item);
        }
    }

    if (const QStringList *gyr = recordOf("GYR")) {
        const QStringList f = fieldsOf(*gyr);
        if (f.size() == 4) {
            auto item = std::make_shared<Data::RawDataMotion>();
            item->setDecodedTime(f[2].toDouble() + m_base);
            item->getSource().second = f[1].toInt() + 300;
            item->setHeading(f[3].toDouble());
            items.push_back(item);
        }
    }

    if (const QStringList *hcp = recordOf("HCP")) {
        const QStringList f = fieldsOf(*hcp);
        if (f.size() == 6 && f[0].size() == 3) {
            auto item = std::make_shared<Data::RawDataMotion>();
            item->setDecodedTime(f[2].toDouble() + m_base);
            item->getSource().second = f[1].toInt() + 500;
            item->setHeave(f[3].toDouble());
            item->setRoll(f[4].toDouble());
            item->setPitch(f[5].toDouble());
            items.push_back(item);
        }
    }

    if (const QStringList *rmb = recordOf("RMB"))
        decodeMultibeam(*rmb, items);
    // A null result means the profile failed a check, and it must not get into the list.
    if (const QStringList *top = recordOf("TOP"))
        if (Data::IData_Ptr laser = decodeLaser(*top))
            items.push_back(laser);
    return items;
}

void HSXDecoder::decodeMultibeam(
    const QStringList &record, std::vector<Data::IData_Ptr> &items) const
{
    // Only the keyword line is split; the lines after it hold one kind of beam value each. Code
    // and flags are written in hexadecimal.
    const QStringList f = record.first().split(QLatin1Char(' '));
    if (f.size() < 9)
        return;
    const int device = f[1].toInt();
    const double time = f[2].toDouble();
    const int code = f[3].toInt(nullptr, 16);
    const int sonarFlags = f[4].toInt(nullptr, 16);
    const int dataFlags = f[5].toInt(nullptr, 16);
    const int beamField = f[6].toInt();
    const double soundVelocity = f[7].toDouble();
    const int pingNumber = f[8].toInt();
    const HSXMultibeam *setup = m_header.multibeam(device);
    // The beam angles may need the set-up, so a device without one gives no pings. Laser devices
    // are left to decodeLaser(), and a head count of 0 means that the header has no multibeam
    // sonar.
    if (!setup || (setup->sonarFlags & SonarLaser) || m_headCount < 1)
        return;

    // Each data line is parsed on first use and then shared by the heads. The pointers handed out
    // stay valid because a std::map does not move its entries on insertion; a vector here would
    // break them.
    std::map<int, std::vector<double>> lines;
    const auto valuesOf = [&](int bit) -> const std::vector<double> * {
        if (!(dataFlags & bit))
            return nullptr;
        // A line whose flag is set but which the record does not reach counts as absent.
        const int index = dataLine(dataFlags, bit);
        if (index >= record.size())
            return nullptr;
        auto found = lines.find(bit);
        if (found == lines.end())
            found = lines.emplace(bit, lineValues(record[index])).first;
        return &found->second;
    };
    // If both bits are set, 0x10 wins and the factor is 10.
    const double rangeFactor = (sonarFlags & 0x10) ? 10.0 : (sonarFlags & 0x20) ? 100.0 : 1.0;
    // With two heads, one data line holds the beams of both in turn. A field of 512 gives 256
    // beams per head, and head 1 starts at index 256.
    const int beams = std::max(0, m_headCount == 2 ? beamField / 2 : beamField);
    for (int head = 0; head < m_headCount; ++head) {
        const size_t skip = size_t(head) * size_t(beams);
        const auto value = [skip](const std::vector<double> *values, int i) {
            // A line shorter than the beam count gives 0 for the missing beams instead of reading
            // past its end.
            return values && skip + size_t(i) < values->size() ? (*values)[skip + size_t(i)] : 0.0;
        };
        auto ping = std::make_shared<Data::RawDataMbe>();
        // Ten slots are set aside per device: device 2 gives 1020 for head 0 and 1021 for head 1.
        ping->getSource().second = device * 10 + 1000 + head;
        ping->setDecodedTime(time + m_base);
        ping->setSoundVelocity(soundVelocity);
        ping->setPingNumber(quint32(pingNumber));
        ping->setPingFlag4((sonarFlags & 0x1) != 0);
        ping->setPingFlag5((sonarFlags & 0x2) != 0);
        ping->beams().assign(size_t(beams), Data::MbeBeam());
        const std::vector<double> *ranges = record.size() > 1 ? valuesOf(0x1) : nullptr;
        const std::vector<double> *intensities = valuesOf(0x800);
        const std::vector<double> *qualities = valuesOf(0x1000);
        const std::vector<double> *offsets = valuesOf(0x400);
        const std::vector<double> *across80 = valuesOf(0x80);
        const std::vector<double> *along40 = valuesOf(0x40);
        const std::vector<double> *angle100 = valuesOf(0x100);
        const std::vector<double> *side200 = valuesOf(0x200);
        for (int i = 0; i < beams; ++i) {
            Data::MbeBeam &beam = ping->beams()[size_t(i)];
            if (ranges) {
                beam.beamNumber = i + 1;
                // The range is doubled for the way out and back. A range of 750 at a velocity of
                // 1500, with factor and unit size 1, gives 1.0. A velocity of 0 would divide by
                // zero, so the time is then 0.
                beam.travelTime = soundVelocity != 0.0
                    ? value(ranges, i) * 2.0 * rangeFactor * m_unitSize / soundVelocity
                    : 0.0;
            }
            if (intensities)
                beam.intensity = float(value(intensities, i));
            if (qualities)
                beam.quality = float(value(qualities, i));
            if (offsets)
                beam.delay = value(offsets, i) * 0.001;
            // The angle source is chosen by the flags, not by the lines found: when 0x80 is set
            // but its line is missing, the angles are 0 and the later branches are not tried.
            if (dataFlags & 0x80) {
                beam.beamAngle = float(value(across80, i));
                beam.tiltAngle = float((dataFlags & 0x40) ? value(along40, i) : 0.0);
            } else if ((dataFlags & 0x100) && (dataFlags & 0x200)) {
                const double angle = value(angle100, i);
                // The angle line is combined with the sign of the 0x200 line: 30 with a negative
                // value there stays 30, otherwise it becomes -30.
                beam.beamAngle = float(value(side200, i) < 0.0 ? angle : -angle);
                beam.tiltAngle = 0.0f;
            } else if (code == 1) {
                // With no angle line the beams are spaced evenly: a first angle of -60 and an
                // increment of 0.5 put index 4 at -58.
                beam.beamAngle = float(setup->firstBeamAngle + i * setup->angleIncrement);
            }
        }
        items.push_back(ping);
    }
}

Data::IData_Ptr HSXDecoder::decodeLaser(const QStringList &record) const
{
    // The keyword line and three coordinate lines are needed before record[1] to record[3] may be
    // read.
    if (record.size() < 4)
        return nullptr;
    const QStringList f = record.first().split(QLatin1Char(' '));
    if (f.size() < 6)
        return nullptr;
    const int device = f[1].toInt();
    const int flags = f[4].toInt(nullptr, 16);
    const int count = std::max(0, f[5].toInt());
    const HSXMultibeam *setup = m_header.multibeam(device);
    if (!setup || !(setup->sonarFlags & SonarLaser))
        return nullptr;
    auto laser = std::make_shared<Data::RawDataLaser>();
    laser->setPolar(2);
    // This is the number head 0 of a multibeam device would get. The two cannot meet under one
    // set-up, because the laser flag sends a device either here or to decodeMultibeam().
    laser->getSource().second = device * 10 + 1000;
    laser->setDecodedTime(f[2].toDouble() + m_base);
    laser->points().assign(size_t(count), Data::LaserPoint());
    const std::vector<double> first = lineValues(record[1]);
    const std::vector<double> second = lineValues(record[2]);
    const std::vector<double> third = lineValues(record[3]);
    const auto lineFor = [&](int bit) -> std::optional<std::vector<double>> {
        if (!(flags & bit))
            return std::nullopt;
        const int index = dataLine(flags, bit) + 3;
        if (index >= record.size())
            return std::nullopt;
        return lineValues(record[index]);
    };
    const std::optional<std::vector<double>> times = lineFor(0x400);
    const std::optional<std::vector<double>> intensities = lineFor(0x800);
    const auto at = [](const std::vector<double> &values, int i) {
        return size_t(i) < values.size() ? values[size_t(i)] : 0.0;
    };
    for (int i = 0; i < count; ++i) {
        Data::LaserPoint &point = laser->points()[size_t(i)];
        point.beamNumber = i + 1;
        // The order is crossed on purpose of the layout: a comes from the second data line and b
        // from the first. Missing values count as 0, so the number of points always follows the
        // count field.
        point.a = float(at(second, i) * m_unitSize);
        point.b = float(at(first, i) * m_unitSize);
        point.c = float(at(third, i) * m_unitSize);
        if (times)
            point.delay = at(*times, i) * 0.001;
        if (intensities)
            point.intensity = float(at(*intensities, i));
    }
    return laser;
}

} // namespace Tvl::Decode::Hsx
