// Decodes recorded receiver logs and compares the values with the GPSD project's decoding
// of the same logs (tests/data/gpsd, see its README).
#include "decode/decoders/DecoderNMEA.h"

#include "NmeaTestUtil.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataTime.h"
#include "decode/parsers/NMEAParser.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>

using namespace Tvl::Decode;
using Tvl::Decode::Testing::decodeLine;

namespace {

// A line of the .chk file is either a sentence repeated from the log or a JSON report. The report
// object stays empty for a sentence, and also for a line that starts like JSON but does not parse,
// which findReport() then passes over.
struct ChkLine
{
    QByteArray text;
    bool isReport = false;
    QJsonObject report;
};

// sentences and chkIndex run in parallel and have the same length. The indices that are present
// increase strictly, since each search starts behind the previous match.
struct RecordedLog
{
    std::vector<QByteArray> sentences;
    std::vector<ChkLine> chk;
    // Index in chk of each sentence; none for a line the reference cut differently (two
    // sentences run together).
    std::vector<std::optional<std::size_t>> chkIndex;
};

QByteArray dataPath(const QString &name)
{
    return QFile::encodeName(QStringLiteral(TVL_TEST_DATA_DIR "/gpsd/") + name);
}

// A file that cannot be opened gives an empty list, just like an empty file, so a caller has to
// check that it got lines.
std::vector<QByteArray> readLines(const QString &name)
{
    QFile file(QString::fromLocal8Bit(dataPath(name)));
    std::vector<QByteArray> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Both end characters go, in any number, so that a log with CR LF and a reference with LF
        // alone still compare equal.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
    }
    return lines;
}

RecordedLog loadLog(const QString &name)
{
    RecordedLog log;
    for (const QByteArray &line : readLines(name)) {
        // Only the log is filtered for comments and blank lines. The reference keeps all its
        // lines, because chkIndex counts positions in it.
        if (!line.startsWith('#') && !line.isEmpty())
            log.sentences.push_back(line);
    }
    for (const QByteArray &line : readLines(name + QStringLiteral(".chk"))) {
        ChkLine chkLine;
        chkLine.text = line;
        chkLine.isReport = line.startsWith('{');
        if (chkLine.isReport)
            chkLine.report = QJsonDocument::fromJson(line).object();
        log.chk.push_back(chkLine);
    }
    std::size_t next = 0;
    for (const QByteArray &sentence : log.sentences) {
        std::optional<std::size_t> found;
        // The search looks at eight reference lines at most, reports included: with next at 10 it
        // tries 10 to 17. A damaged sentence therefore cannot match an identical one far ahead and
        // drag the following sentences with it.
        for (std::size_t i = next; i < log.chk.size() && i < next + 8; ++i) {
            if (!log.chk[i].isReport && log.chk[i].text == sentence) {
                found = i;
                break;
            }
        }
        log.chkIndex.push_back(found);
        // Without a match next stays where it is, so the following sentence is searched from the
        // same place.
        if (found)
            next = *found + 1;
    }
    return log;
}

// The checksum is cut off first, or it would stick to the last field. Field 0 is the sentence name
// and empty fields are kept, so the indices match the field numbers of the NMEA sentence.
QList<QByteArray> fieldsOf(const QByteArray &sentence)
{
    const int star = sentence.indexOf('*');
    return (star < 0 ? sentence : sentence.left(star)).split(',');
}

// The two talker letters are skipped: $GPGGA and $GNGGA both give GGA. Text that has no leading $
// or is too short gives an empty type, which matches none of the types compared here.
QByteArray typeOf(const QByteArray &sentence)
{
    return sentence.startsWith('$') && sentence.size() >= 6 ? sentence.mid(3, 3) : QByteArray();
}

// Milliseconds of the day of an hhmmss.sss field, read here without the parser.
std::optional<qint64> timeOfDayMs(const QByteArray &field)
{
    if (field.size() < 6)
        return std::nullopt;
    // For example 181130.50 gives 64800 + 660 + 30.5 = 65490.5 s, hence 65490500 ms. Rounding to
    // whole milliseconds makes the result usable as an exact map key.
    const double seconds
        = field.left(2).toInt() * 3600.0 + field.mid(2, 2).toInt() * 60.0 + field.mid(4).toDouble();
    return qint64(std::llround(seconds * 1000.0));
}

qint64 timeOfDayMs(double epochSeconds)
{
    const qint64 ms = qint64(std::llround(epochSeconds * 1000.0));
    // The second modulo keeps times before 1970 in range: -1000 ms becomes 86399000 and not a
    // negative number. The result can be compared with that of the overload for a sentence field.
    return ((ms % 86400000) + 86400000) % 86400000;
}

std::optional<qint64> reportTimeOfDayMs(const QJsonObject &report)
{
    const QDateTime time
        = QDateTime::fromString(report.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toUTC().time().msecsSinceStartOfDay();
}

// Half a unit of the last digit written in the field.
double halfLastDigit(const QByteArray &field)
{
    // 4807.038 has three decimals and gives 0.0005. A field without a point, an empty one
    // included, gives 0.5.
    const int dot = field.indexOf('.');
    const int decimals = dot < 0 ? 0 : int(field.size()) - dot - 1;
    return 0.5 * std::pow(10.0, -decimals);
}

// The time field of the sentence types that carry one.
std::optional<qint64> sentenceTimeOfDay(const QByteArray &sentence)
{
    // The value is the field index: GLL has its time behind the coordinates, the others directly
    // behind the name. Types not listed, such as VTG or DBT, have no time to compare.
    static const std::map<QByteArray, int> timeField = { { "GGA", 1 }, { "RMC", 1 }, { "GST", 1 },
        { "GBS", 1 }, { "ZDA", 1 }, { "GNS", 1 }, { "GLL", 5 } };
    const auto it = timeField.find(typeOf(sentence));
    if (it == timeField.end())
        return std::nullopt;
    const QList<QByteArray> fields = fieldsOf(sentence);
    return it->second < fields.size() ? timeOfDayMs(fields[it->second]) : std::nullopt;
}

// The first report after the sentence that holds the key, unless a later sentence that
// also reports the quantity comes first. For times, only sentences of another time count.
std::optional<QJsonObject> findReport(const RecordedLog &log, std::size_t sentence,
    const QString &reportClass, const QString &key, const std::set<QByteArray> &reporters,
    bool byTime = false)
{
    // A sentence without a partner in the reference has no known place there, so no report can be
    // assigned to it.
    if (!log.chkIndex[sentence])
        return std::nullopt;
    const std::size_t from = *log.chkIndex[sentence];
    const std::optional<qint64> ownTime = sentenceTimeOfDay(log.chk[from].text);
    for (std::size_t i = from + 1; i < log.chk.size(); ++i) {
        const ChkLine &line = log.chk[i];
        if (line.isReport) {
            // Reports of another class, or without the key, do not end the search.
            if (line.report.value(QStringLiteral("class")).toString() == reportClass
                && line.report.contains(key))
                return line.report;
            continue;
        }
        // Sentences that do not report the quantity cannot have changed it, so the search goes on
        // past them.
        if (reporters.count(typeOf(line.text)) == 0)
            continue;
        if (!byTime)
            return std::nullopt;
        // A ZDA of 12:00:00 may be followed by a GGA of 12:00:00 and still take the report after
        // that; a GGA of 12:00:01 before the report ends the search. A reporter with an empty time
        // field is passed over.
        const std::optional<qint64> time = sentenceTimeOfDay(line.text);
        if (time && time != ownTime)
            return std::nullopt;
    }
    return std::nullopt;
}

// One log with its decoder setting and the least number of comparisons of each kind. The suite
// fills it by position, so a new or moved field means changing each entry there too.
struct LogCase
{
    const char *name;
    // Packet time tags: a time on the log's day.
    QDateTime day;
    // Zero leaves the decoder's setting untouched and compares GGA fixes; 10124 is handed to the
    // decoder and makes the test compare GLL fixes.
    qint32 posMessageId;
    // Comparisons the log must give at least.
    int positions;
    int heights;
    int gstErrors;
    int speeds;
    int dbtDepths;
    int dptDepths;
    int zdaTimes;
};

// Comparisons actually made, raised only after both a decoded value and its reference value were
// found.
struct Counts
{
    int positions = 0;
    int heights = 0;
    int gstErrors = 0;
    int speeds = 0;
    int dbtDepths = 0;
    int dptDepths = 0;
    int zdaTimes = 0;
};

// GoogleTest finds this function by the argument's type, so it must stay in the namespace of
// LogCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const LogCase &logCase, std::ostream *out)
{
    *out << logCase.name;
}

class GpsdLogTest : public ::testing::TestWithParam<LogCase>
{ };

} // namespace

// The log is decoded completely before anything is compared, because the position of a sentence
// may come out only with a later one. The second pass then finds positions by time of day and
// other items by sentence index.
TEST_P(GpsdLogTest, AgreesWithTheReferenceDecoding)
{
    const LogCase &param = GetParam();
    const RecordedLog log = loadLog(QString::fromLatin1(param.name));
    ASSERT_FALSE(log.sentences.empty()) << param.name;
    const auto matched = std::count_if(log.chkIndex.begin(), log.chkIndex.end(),
        [](const std::optional<std::size_t> &index) { return index.has_value(); });
    // At most two sentences may lack a partner: 100 sentences need 98 matches. More would mean
    // that log and reference have drifted apart.
    EXPECT_GE(matched + 2, qint64(log.sentences.size()));

    DecoderNMEA decoder;
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    if (param.posMessageId != 0)
        settings.detailedSettings.insert(QStringLiteral("PosMessageID"), param.posMessageId);
    decoder.configure(settings, {});

    // All sentences of the log get this one tag, in seconds since 1970.
    const double timeTag = param.day.toMSecsSinceEpoch() / 1000.0;
    std::map<qint64, std::shared_ptr<const Tvl::Data::RawDataPos>> positions;
    std::vector<std::vector<Tvl::Data::IData_Ptr>> itemsOf(log.sentences.size());
    for (std::size_t i = 0; i < log.sentences.size(); ++i) {
        // readLines() removed the line end, so it is put back here.
        const DecodeResult result = decodeLine(decoder, log.sentences[i] + '\n', timeTag);
        EXPECT_NE(result.status, 2);
        itemsOf[i] = result.items;
        for (const auto &item : result.items) {
            // emplace keeps the first position of a time of day; a later one with the same time
            // does not replace it.
            if (auto pos = std::dynamic_pointer_cast<const Tvl::Data::RawDataPos>(item))
                positions.emplace(timeOfDayMs(pos->getDecodedTime()), pos);
        }
    }

    const QByteArray positionType = param.posMessageId == 10124 ? "GLL" : "GGA";
    // Longitude comes two fields behind latitude in both types, with the hemisphere letter between
    // them, so one index serves for both coordinates.
    const int latIndex = positionType == "GLL" ? 1 : 2;
    const int timeIndex = positionType == "GLL" ? 5 : 1;
    Counts counts;
    int lastPositionSentence = -1;
    const bool hasRmc = std::any_of(log.sentences.begin(), log.sentences.end(),
        [](const QByteArray &sentence) { return typeOf(sentence) == "RMC"; });
    for (std::size_t i = 0; i < log.sentences.size(); ++i) {
        const QByteArray &sentence = log.sentences[i];
        const QByteArray type = typeOf(sentence);
        const QList<QByteArray> f = fieldsOf(sentence);

        if (type == positionType && f.size() > latIndex + 3 && !f[timeIndex].isEmpty()
            && !f[latIndex].isEmpty()) {
            const auto found = positions.find(*timeOfDayMs(f[timeIndex]));
            // Every fix becomes a position; only the newest may still wait for its errors.
            if (found == positions.end()) {
                // The first fix without a position is only noted; a second one fails here.
                EXPECT_EQ(lastPositionSentence, -1) << "lost: " << sentence.constData();
                lastPositionSentence = int(i);
                continue;
            }
            const Tvl::Data::RawDataPos &pos = *found->second;
            const auto latLon = findReport(log, i, QStringLiteral("TPV"), QStringLiteral("lat"),
                { "GGA", "GLL", "RMC", "GNS" });
            if (latLon) {
                // The last digit counts minutes and the comparison is in degrees, hence the
                // division by 60: 4807.038 allows 0.0005 / 60, about 0.0000083 degrees. The small
                // addend absorbs floating-point rounding.
                const double latTolerance = halfLastDigit(f[latIndex]) / 60.0 + 1e-9;
                const double lonTolerance = halfLastDigit(f[latIndex + 2]) / 60.0 + 1e-9;
                EXPECT_NEAR(pos.getLatitude(), latLon->value(QStringLiteral("lat")).toDouble(),
                    latTolerance)
                    << sentence.constData();
                EXPECT_NEAR(pos.getLongitude(), latLon->value(QStringLiteral("lon")).toDouble(),
                    lonTolerance)
                    << sentence.constData();
                ++counts.positions;
            }
            if (type == "GGA" && !f[9].isEmpty()) {
                // Without a separation in the sentence the reference adds a model of its own.
                const QString key
                    = f[11].isEmpty() ? QStringLiteral("altMSL") : QStringLiteral("altHAE");
                const auto height
                    = findReport(log, i, QStringLiteral("TPV"), key, { "GGA", "GNS" });
                if (height) {
                    // With a separation the height is the sum of two rounded fields, so their
                    // errors add up: 12.3 and 45.6 allow 0.05 + 0.05 + 0.0005 = 0.1005 m.
                    const double tolerance = halfLastDigit(f[9]) + halfLastDigit(f[11]) + 0.0005;
                    EXPECT_NEAR(pos.getZ(), height->value(key).toDouble(), tolerance)
                        << sentence.constData();
                    ++counts.heights;
                }
            }
        }

        if (type == "GST") {
            const auto errors
                = findReport(log, i, QStringLiteral("GST"), QStringLiteral("lat"), { "GST" });
            // The errors belong to the fix of the same time, so the position is looked up by the
            // time of the GST and not by its place in the log.
            const auto found = positions.find(*timeOfDayMs(f[1]));
            if (errors && found != positions.end() && found->second->hasErrors()) {
                const Tvl::Data::RawDataPos &pos = *found->second;
                // Y is north and takes the latitude error, X is east and takes the longitude
                // error.
                EXPECT_NEAR(pos.getErrorY(), errors->value(QStringLiteral("lat")).toDouble(),
                    halfLastDigit(f[6]))
                    << sentence.constData();
                EXPECT_NEAR(pos.getErrorX(), errors->value(QStringLiteral("lon")).toDouble(),
                    halfLastDigit(f[7]))
                    << sentence.constData();
                EXPECT_NEAR(pos.getErrorZ(), errors->value(QStringLiteral("alt")).toDouble(),
                    halfLastDigit(f[8]))
                    << sentence.constData();
                ++counts.gstErrors;
            }
        }

        if (type == "VTG") {
            // No item carries the speed: the parser's reading. The reference reports the
            // speed over ground of RMC, which these receivers give equal to that of the VTG of
            // the same epoch; without RMC it derives a speed from successive fixes instead.
            const ParsedSentence parsed = NMEAParser().parse(QString::fromLatin1(sentence));
            const auto speed = findReport(
                log, i, QStringLiteral("TPV"), QStringLiteral("speed"), { "VTG", "RMC" });
            if (parsed.speedValid && speed && hasRmc) {
                // Field 5 is in knots and the parsed speed in m/s, so the tolerance is converted
                // too: one decimal allows 0.05 * 0.5144 + 0.0005, about 0.026 m/s.
                EXPECT_NEAR(parsed.speed, speed->value(QStringLiteral("speed")).toDouble(),
                    halfLastDigit(f[5]) * 0.5144444444444445 + 0.0005)
                    << sentence.constData();
                ++counts.speeds;
            }
        }

        if (type == "DBT" || type == "DPT") {
            // This has to be an ASSERT, since the next line reads the first item.
            ASSERT_EQ(itemsOf[i].size(), 1u) << sentence.constData();
            const auto *sbe = dynamic_cast<const Tvl::Data::RawDataSbe *>(itemsOf[i][0].get());
            ASSERT_NE(sbe, nullptr);
            if (type == "DBT") {
                const auto depth = findReport(
                    log, i, QStringLiteral("TPV"), QStringLiteral("depth"), { "DBT", "DPT" });
                if (depth) {
                    // Field 3 of DBT is the depth in metres; field 1 gives it in feet.
                    EXPECT_NEAR(sbe->getDepth(), depth->value(QStringLiteral("depth")).toDouble(),
                        halfLastDigit(f[3]) + 0.0005)
                        << sentence.constData();
                    ++counts.dbtDepths;
                }
            } else {
                // The reference has no DPT depths: the sentence's own fields.
                EXPECT_EQ(sbe->getDepth(), f[1].toDouble()) << sentence.constData();
                // The offset is expected as the draft, unchanged and not added to the depth. Exact
                // equality holds because both sides read the same text without converting units.
                EXPECT_EQ(sbe->getDraft(), f[2].toDouble()) << sentence.constData();
                ++counts.dptDepths;
            }
        }

        if (type == "ZDA") {
            ASSERT_EQ(itemsOf[i].size(), 1u) << sentence.constData();
            const auto *time = dynamic_cast<const Tvl::Data::RawDataTime *>(itemsOf[i][0].get());
            ASSERT_NE(time, nullptr);
            const QDateTime decoded = QDateTime::fromMSecsSinceEpoch(
                qint64(std::llround(time->getDecodedTime() * 1000.0)), Qt::UTC);
            // ZDA has day, month and year in fields 2 to 4, the reverse of the QDate arguments.
            // The date must come from the sentence itself.
            EXPECT_EQ(decoded.date(), QDate(f[4].toInt(), f[3].toInt(), f[2].toInt()));
            // Searching by time lets the other sentences of the same epoch stand between the ZDA
            // and its report.
            const auto report = findReport(log, i, QStringLiteral("TPV"), QStringLiteral("time"),
                { "GGA", "RMC", "GLL", "GST", "GBS", "ZDA", "GNS" }, true);
            if (report) {
                EXPECT_EQ(decoded.time().msecsSinceStartOfDay(), *reportTimeOfDayMs(*report))
                    << sentence.constData();
                ++counts.zdaTimes;
            }
        }
    }

    // Without these minimums the test would also pass if no report were found and nothing
    // compared.
    EXPECT_GE(counts.positions, param.positions);
    EXPECT_GE(counts.heights, param.heights);
    EXPECT_GE(counts.gstErrors, param.gstErrors);
    EXPECT_GE(counts.speeds, param.speeds);
    EXPECT_GE(counts.dbtDepths, param.dbtDepths);
    EXPECT_GE(counts.dptDepths, param.dptDepths);
    EXPECT_GE(counts.zdaTimes, param.zdaTimes);
}

// The log holds a line into which the receiver injected another sentence.
TEST(GpsdLogChecksumTest, CollidedLineFailsItsChecksum)
{
    const RecordedLog log = loadLog(QStringLiteral("isync.log"));
    DecoderNMEA decoder;
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.useCheckSum = 2;
    decoder.configure(settings, {});
    int failed = 0;
    for (std::size_t i = 0; i < log.sentences.size(); ++i) {
        const QByteArray &line = log.sentences[i];
        // The collision leaves two broken lines: one with the foreign sentence inside it, and the
        // rest of the interrupted sentence.
        const bool collided = line.contains("0$PTNTA") || line.startsWith("5,34,060");
        const DecodeResult result = decodeLine(decoder, line + '\n', 0.0);
        // The comparison works both ways: broken lines must fail and all other lines must pass.
        EXPECT_EQ(result.status == 2, collided) << line.constData();
        if (collided) {
            EXPECT_TRUE(result.items.empty());
            ++failed;
        }
    }
    // Also fails when the log could not be read, as the loop then never runs.
    EXPECT_EQ(failed, 2);
}

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

// The numbers follow the field order of LogCase: sounder.log needs at least 121 positions and 121
// DBT depths, and none of the other kinds.
INSTANTIATE_TEST_SUITE_P(Logs, GpsdLogTest,
    ::testing::Values(LogCase { "gr8013-w.log", utc(2015, 6, 19, 18, 11), 0, 1, 3, 2, 3, 0, 0, 2 },
        LogCase { "hemi.log", utc(2018, 9, 7, 19, 39), 0, 6, 6, 0, 0, 0, 0, 97 },
        LogCase { "humminbird-M37.log", utc(2006, 9, 16, 19, 41), 0, 7, 7, 0, 0, 0, 33, 0 },
        LogCase { "isync.log", utc(2016, 2, 3, 13, 15), 0, 11, 11, 10, 11, 0, 0, 10 },
        LogCase { "rst39.log", utc(2014, 2, 19, 20, 41), 0, 39, 39, 0, 0, 0, 0, 3 },
        LogCase { "sounder.log", utc(2012, 1, 19, 16, 43), 10124, 121, 0, 0, 0, 121, 0, 0 }),
    [](const ::testing::TestParamInfo<LogCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so gr8013-w.log
        // becomes gr8013_w_log. Names must also stay distinct after the replacement.
        std::string name = info.param.name;
        for (char &c : name) {
            // isalnum is undefined for negative values, which a plain char can have.
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });
