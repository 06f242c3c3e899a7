#include "drivers/WireCranePos/WireCraneCalculator.h"
#include "drivers/WireCranePos/WireCraneDriverWorker.h"
#include "drivers/WireCranePos/WireCraneOnlineWidget.h"
#include "drivers/WireCranePos/WireCraneSettings.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawDataAux.h"
#include "data/results/DetectedObject.h"
#include "data/results/VehiclePosResult.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "testing/ReferenceTool.h"
#include "testing/SteppedClock.h"
#include "widgets/forms/QLineEditEx.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::OrvixMessage;

namespace {

// 2024-03-05 12:00:00 UTC.
constexpr double noon = 1709640000.0;
constexpr int topLocation = 31;

OrvixMessage topMessage(int location, double e, double n, double h)
{
    auto result = std::make_shared<Tvl::Data::VehiclePosResult>();
    Tvl::Data::VehicleOffsetPosition entry;
    entry.offsetId = location;
    entry.easting = e;
    entry.northing = n;
    entry.height = h;
    result->offsetPositions.push_back(entry);
    return OrvixMessage(1, result);
}

// One auxiliary value per (sub key, value).
OrvixMessage wireMessage(const std::vector<std::pair<QByteArray, double>> &values)
{
    auto item = std::make_shared<Tvl::Data::RawDataAux>();
    for (const auto &[subKey, value] : values) {
        Tvl::Data::ItemValue record(subKey, 26, 100, 0);
        record.setDouble(value);
        item->values().push_back(record);
    }
    return OrvixMessage(1, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(item));
}

OrvixMessage cableMessage(double time, double e, double n, double h)
{
    auto object = std::make_shared<Tvl::Data::DetectedObject>();
    object->time = time;
    object->centerEasting = e;
    object->centerNorthing = n;
    object->centerHeight = h;
    object->detectionEasting = e;
    object->detectionNorthing = n;
    // The detecting ping's reference position.
    object->values[0] = e - 10.0;
    object->values[1] = n - 10.0;
    return OrvixMessage(1, object);
}

struct CraneFixture : ::testing::Test
{
    void configure(int wireObservation)
    {
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        WireCraneSettings crane;
        crane.topLocationId = topLocation;
        crane.wireLengthObservationId = wireObservation;
        settings.detailedSettings = crane.toMap();
        Tvl::OrvixShared::DriverWorkerSetup setup;
        setup.deviceId = 8;
        setup.driverSettings = &settings;
        setup.surveyConfiguration = &configuration;
        worker.configure(setup);
    }

    QString lastSentence() const
    {
        return output.isEmpty() ? QString()
                                : QString::fromLatin1(output.last().at(1).toByteArray());
    }

    Tvl::SurveyConfig::SurveyConfiguration configuration;
    WireCraneDriverWorker worker;
    QSignalSpy output { &worker, &WireCraneDriverWorker::sendOutputMessage };
    QSignalSpy panel { &worker, &WireCraneDriverWorker::sendGuiMessage };
};

// Runs the Debian NMEA reader on the line; empty when it accepts it.
QString pynmeaVerdict(const QString &line, bool &available)
{
    available = false;
    for (const QString &python :
        { QStringLiteral("/usr/bin/python3"), QStringLiteral("python3") }) {
        QProcess process;
        process.start(python,
            { QStringLiteral("-c"),
                QStringLiteral("import sys, pynmea2\n"
                               "pynmea2.parse(sys.argv[1], check=True)\n"),
                line.trimmed() });
        if (!process.waitForFinished(20000))
            continue;
        const QString error = QString::fromUtf8(process.readAllStandardError());
        if (error.contains(QStringLiteral("No module named")))
            continue;
        available = true;
        return process.exitCode() == 0 ? QString() : error;
    }
    return {};
}

} // namespace

TEST(WireCraneSettingsTest, MissingKeysReadZeroAndAMapReadsBack)
{
    WireCraneSettings settings;
    settings.fromMap({ { QStringLiteral("TopLocationID"), 5 } });
    EXPECT_EQ(settings.laserSystemId, 0);
    EXPECT_EQ(settings.topLocationId, 5);
    EXPECT_EQ(settings.wireLengthObservationId, 0);
    settings.laserSystemId = 3;
    settings.wireLengthObservationId = 12;
    WireCraneSettings back;
    back.fromMap(settings.toMap());
    EXPECT_EQ(back.toMap(), settings.toMap());
    EXPECT_EQ(back.toMap().value(QStringLiteral("WireLengthObsID")).type(), QVariant::Int);
}

TEST(WireCraneCalculatorTest, OffsetReachesTheWireLengthTowardsTheCable)
{
    WireCraneCalculator calculator;
    const auto offset = calculator.wireEndOffset({ 10, 20, 30 }, { 13, 20, 26 }, 5.0);
    EXPECT_DOUBLE_EQ(offset.x, 3.0);
    EXPECT_DOUBLE_EQ(offset.y, 0.0);
    EXPECT_DOUBLE_EQ(offset.z, -4.0);
    // 12 along a 3-4-12 box of length 13.
    const auto longer = calculator.wireEndOffset({ 0, 0, 0 }, { 3, 4, -12 }, 26.0);
    EXPECT_DOUBLE_EQ(longer.x, 6.0);
    EXPECT_DOUBLE_EQ(longer.y, 8.0);
    EXPECT_DOUBLE_EQ(longer.z, -24.0);
    // No direction: no offset rather than a division by zero.
    const auto same = calculator.wireEndOffset({ 1, 2, 3 }, { 1, 2, 3 }, 5.0);
    EXPECT_EQ(same.x, 0.0);
    EXPECT_EQ(same.y, 0.0);
    EXPECT_EQ(same.z, 0.0);
}

TEST(WireCraneSentenceTest, HundredthsAreCutAndTheChecksumCoversPToTheLastComma)
{
    const QString sentence
        = WireCraneDriverWorker::formatSentence(noon + 0.999, { 3.0, 0.0, -4.0 });
    EXPECT_EQ(sentence,
        QStringLiteral("$PSIMSSB,120000.99,B01,A,,C,E,M,3.000,0.000,4.000,0.01,N,,*59\r\n"));
    bool available = false;
    const QString verdict = pynmeaVerdict(sentence, available);
    if (!available)
        TVL_MISSING_TOOL("python3-nmea2 is not installed");
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
}

TEST_F(CraneFixture, WireFiveWithTheCableThreeEastFourBelowTheTop)
{
    configure(12);
    worker.onMessage(topMessage(topLocation, 1000.0, 2000.0, 10.0));
    worker.onMessage(wireMessage({ { "O11", 99.0 }, { "O12", 5.0 } }));
    EXPECT_EQ(worker.wireLength(), 5.0);
    worker.onMessage(cableMessage(noon + 0.999, 1003.0, 2000.0, 6.0));
    ASSERT_EQ(output.size(), 1);
    EXPECT_EQ(output[0][0].toInt(), 8);
    EXPECT_EQ(lastSentence(),
        QStringLiteral("$PSIMSSB,120000.99,B01,A,,C,E,M,3.000,0.000,4.000,0.01,N,,*59\r\n"));
    ASSERT_EQ(panel.size(), 1);
    const QVariantMap payload = panel[0][0].value<DriverMessage>().payload();
    EXPECT_EQ(payload.value(QStringLiteral("TopX")).toDouble(), 1000.0);
    EXPECT_EQ(payload.value(QStringLiteral("CableX")).toDouble(), 1003.0);
    EXPECT_EQ(payload.value(QStringLiteral("CableZ")).toDouble(), 6.0);
    EXPECT_EQ(payload.value(QStringLiteral("WL")).toDouble(), 5.0);
    // From (993, 1990) to (1003, 2000): north-east.
    EXPECT_DOUBLE_EQ(payload.value(QStringLiteral("BearingToCable")).toDouble(), 45.0);
    EXPECT_GT(payload.value(QStringLiteral("TopTime")).toDouble(), 0.0);
    EXPECT_EQ(payload.value(QStringLiteral("OutputMessage")).toString(), lastSentence());
}

TEST_F(CraneFixture, ScaleAndOffsetOfTheObservationApplyOffsetFirst)
{
    Tvl::SurveyConfig::Vehicle vehicle;
    vehicle.setId(1);
    Tvl::SurveyConfig::SystemAuxiliary winch;
    winch.setId(3);
    Tvl::SurveyConfig::ObservationDef wire(true, 26, 100, 0);
    wire.setCMinusO(0.5);
    wire.setScaleFactor(2.0);
    winch.addObservation(wire);
    winch.renumberObservations();
    const int id = winch.getObservations().first().getId();
    vehicle.getSystems().append(winch.clone());
    configuration.vehicles.append(vehicle);
    configure(id);
    worker.onMessage(wireMessage({ { "O" + QByteArray::number(id), 2.0 } }));
    // (2 + 0.5) x 2.
    EXPECT_EQ(worker.wireLength(), 5.0);
}

TEST_F(CraneFixture, NoWireLengthObservationChosenMatchesNoValue)
{
    configure(0);
    // An empty sub key reads as observation 0, the "none chosen" id.
    worker.onMessage(wireMessage({ { "", 7.0 }, { "O0", 8.0 } }));
    EXPECT_EQ(worker.wireLength(), 0.0);
    worker.onMessage(cableMessage(noon, 3.0, 0.0, -4.0));
    EXPECT_EQ(lastSentence(), WireCraneDriverWorker::formatSentence(noon, { 0.0, 0.0, 0.0 }));
}

TEST_F(CraneFixture, AnotherVehiclesPositionLeavesTheTopAlone)
{
    configure(12);
    worker.onMessage(topMessage(topLocation, 1.0, 2.0, 3.0));
    worker.onMessage(topMessage(topLocation + 1, 7.0, 8.0, 9.0));
    EXPECT_EQ(worker.topPosition().x, 1.0);
    EXPECT_EQ(worker.topPosition().z, 3.0);
    // Values of other observations leave the wire length.
    worker.onMessage(wireMessage({ { "O13", 4.0 } }));
    EXPECT_EQ(worker.wireLength(), 0.0);
}

// The system time steps back an hour, or forward a day, between the top position and the
// detected cable: the panel shows the top's age as the time that passed.
TEST_F(CraneFixture, TheTopsAgeOnThePanelIsTheTimeThatPassedAcrossAStepOfTheSystemTime)
{
    configure(12);
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        Tvl::Testing::SteppedClock clock;
        worker.onMessage(topMessage(topLocation, 1000.0, 2000.0, 10.0));
        clock.stepWall(step);
        clock.pass(2.5);
        panel.clear();
        worker.onMessage(cableMessage(Tvl::OrvixShared::currentClockTime(), 1003.0, 2000.0, 6.0));
        ASSERT_EQ(panel.size(), 1);
        WireCraneOnlineWidget widget;
        widget.applyConfiguration(8, {}, {}, configuration);
        widget.receiveWorkerMessage(panel[0][0].value<DriverMessage>());
        EXPECT_EQ(
            widget.findChild<Tvl::Widgets::QLineEditEx *>(QStringLiteral("edtTopAge"))->text(),
            QStringLiteral("2.5 sec"));
        EXPECT_EQ(
            widget.findChild<Tvl::Widgets::QLineEditEx *>(QStringLiteral("edtCableAge"))->text(),
            QStringLiteral("0.0 sec"));
    }
}
