// Records of a GGA stream over a vehicle position, checked against the format writer and,
// where gpsd's tools are installed, decoded back by gpsd through gpsfake.
#include "acquisition/output/GenericOutCore.h"

#include "OutputTestItems.h"
#include "acquisition/bus/OrvixMessage.h"
#include "decode/formats/FormatWriter.h"
#include "decode/tests/GgaTestFormat.h"
#include "testing/ReferenceTool.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace Tvl::Decode::Fmt;
using GgaTestFormat::ggaFormat;
using OutputTestItems::vehicleKey;
using OutputTestItems::vehiclePosition;

namespace {

constexpr qint32 latitudeType = 713;
constexpr qint32 longitudeType = 714;
constexpr qint32 heightType = 715;
// The first latitude field of the GGA format.
constexpr int latitudeField = 1;

// Each position field linked to the vehicle's offset location; the latitude triggers.
StreamDef ggaStream()
{
    StreamDef stream;
    stream.setFormat(ggaFormat());
    QStringList ids;
    for (const FieldDef &f : stream.format().fields) {
        const bool linked = f.FieldType == latitudeType || f.FieldType == longitudeType
            || f.FieldType == heightType;
        ids.append(linked ? vehicleKey(f.FieldType) : QString());
    }
    stream.setIds(ids);
    stream.trigger() = StreamTrigger { StreamTrigger::OnItem, latitudeField, 0.5 };
    return stream;
}

struct Position
{
    double time;
    double latitude;
    double longitude;
    double height;
};

// The values the writer reads, one per field, as the stream's links give them.
std::vector<QVariant> valuesOf(const Position &p)
{
    std::vector<QVariant> values;
    for (const FieldDef &f : ggaFormat().fields) {
        if (f.FieldType == latitudeType)
            values.emplace_back(p.latitude);
        else if (f.FieldType == longitudeType)
            values.emplace_back(p.longitude);
        else if (f.FieldType == heightType)
            values.emplace_back(p.height);
        else
            values.emplace_back();
    }
    return values;
}

std::vector<QByteArray> recordsOf(const std::vector<Position> &positions)
{
    GenericOutCore core(false);
    std::vector<QByteArray> records;
    QObject::connect(&core, &GenericOutCore::outputData,
        [&](int, const QByteArray &bytes, double) { records.push_back(bytes); });
    EXPECT_TRUE(core.applySetup({ ggaStream() }));
    for (const Position &p : positions)
        core.processMessage(
            OrvixMessage(1, vehiclePosition(p.time, p.latitude, p.longitude, p.height)));
    return records;
}

// 2021-03-17 12:34:56.789 UTC and the next seconds.
const std::vector<Position> track = { { 1615984496.789, 52.5, 4.25, 43.21 },
    { 1615984497.789, 52.25, -4.5, 12.5 }, { 1615984498.789, -33.75, 151.125, 3.0 } };

} // namespace

TEST(GenericOutCoreRecordTest, GgaRecordIsTheWritersLineOfTheStreamValues)
{
    const std::vector<QByteArray> records = recordsOf(track);
    ASSERT_EQ(records.size(), track.size());
    EXPECT_EQ(records[0],
        QByteArray("$GPGGA,123456.789,5230.00000000,N,00415.00000000,E,4,20,1.00,43.210,M,"
                   "0.00,M,0,0*5B\r\n"));
    for (size_t i = 0; i < track.size(); ++i) {
        FormatWriter writer(ggaFormat());
        EXPECT_EQ(records[i], writer.encodeLine(valuesOf(track[i]), track[i].time)) << i;
    }
}

TEST(GenericOutCoreRecordTest, GpsdDecodesTheRecordsBackToThePositions)
{
    const QString gpsfake = QStandardPaths::findExecutable(QStringLiteral("gpsfake"));
    const QStringList daemonPaths = { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
        QStringLiteral("/usr/local/sbin") };
    const QString gpsd = QStandardPaths::findExecutable(QStringLiteral("gpsd"), daemonPaths);
    if (gpsfake.isEmpty() || gpsd.isEmpty())
        TVL_MISSING_TOOL("gpsfake (gpsd-clients) or gpsd is not installed");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString log = folder.filePath(QStringLiteral("records.nmea"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QByteArray &record : recordsOf(track))
            file.write(record);
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
        daemonPaths.join(QLatin1Char(':')) + QLatin1Char(':')
            + environment.value(QStringLiteral("PATH")));
    process.setProcessEnvironment(environment);
    // Once through the log, in watcher mode, the reports on standard output.
    process.start(
        gpsfake, { QStringLiteral("-1"), QStringLiteral("-p"), QStringLiteral("-q"), log });
    ASSERT_TRUE(process.waitForStarted(30000));
    ASSERT_TRUE(process.waitForFinished(120000)) << process.readAllStandardError().toStdString();

    std::vector<QJsonObject> reports;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        if (report.value(QStringLiteral("class")).toString() == QLatin1String("TPV")
            && report.contains(QStringLiteral("lat")))
            reports.push_back(report);
    }
    ASSERT_FALSE(reports.empty()) << process.readAllStandardError().toStdString();
    // gpsd reports each position it decoded; the last one sent is among them.
    size_t next = 0;
    for (const QJsonObject &report : reports) {
        const double latitude = report.value(QStringLiteral("lat")).toDouble();
        while (next < track.size() && std::fabs(track[next].latitude - latitude) > 1e-9)
            ++next;
        ASSERT_LT(next, track.size()) << "unexpected latitude " << latitude;
        EXPECT_NEAR(report.value(QStringLiteral("lon")).toDouble(), track[next].longitude, 1e-9);
        EXPECT_NEAR(report.value(QStringLiteral("altHAE")).toDouble(), track[next].height, 1e-4);
    }
    EXPECT_EQ(next, track.size() - 1);
}
