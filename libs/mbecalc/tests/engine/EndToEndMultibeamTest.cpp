// A synthetic multibeam ping through calculator, navigator and engine,
// compared with data/e2e_multibeam.txt, which data/e2e_reference.py computes
// on its own (UTM by series, ray bending integrated numerically).

#include "NavFeed.h"
#include "TestSurvey.h"
#include "data/raw/RawDataMbe.h"
#include "data/results/PingResult.h"
#include "geodesy/GdalData.h"
#include "geodesy/GeoTransform.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "mbecalc/engine/PingNavigator.h"
#include "mbecalc/engine/PingResultFromRecord.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using EngineTest::SurveyPlan;
using EngineTest::TestSurvey;

namespace {

constexpr int launchAngleCalculatorReson7K = 4;

struct Fixture
{
    struct Fix
    {
        double time;
        double latitude;
        double longitude;
        double height;
    };
    struct Beam
    {
        float angle;
        double twoWayTime;
        double easting;
        double northing;
        double height;
    };

    double pingTime = 0.0;
    std::vector<Fix> fixes;
    double motionRate = 0.0;
    double motionFirst = 0.0;
    double motionLast = 0.0;
    std::map<QString, std::vector<double>> values;
    std::vector<Tvl::SurveyConfig::SvpEntry> profile;
    std::vector<Beam> beams;

    double value(const char *key, int index = 0) const { return values.at(key).at(index); }
    EngineTest::Lever lever(const char *key) const
    {
        return { value(key, 0), value(key, 1), value(key, 2) };
    }
};

bool readFixture(const QString &path, Fixture &f)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<double> numbers;
        for (int i = 1; i < parts.size(); ++i)
            numbers.push_back(parts[i].toDouble());
        const QString &key = parts.front();
        if (key == QLatin1String("ping_time")) {
            f.pingTime = numbers.at(0);
        } else if (key == QLatin1String("fix")) {
            f.fixes.push_back({ numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3) });
        } else if (key == QLatin1String("motion")) {
            f.motionRate = numbers.at(0);
            f.motionFirst = numbers.at(1);
            f.motionLast = numbers.at(2);
        } else if (key == QLatin1String("svp")) {
            f.profile.emplace_back(numbers.at(0), numbers.at(1));
        } else if (key == QLatin1String("beam")) {
            f.beams.push_back({ static_cast<float>(numbers.at(1)), numbers.at(2), numbers.at(3),
                numbers.at(4), numbers.at(5) });
        } else {
            f.values[key] = numbers;
        }
    }
    return true;
}

} // namespace

TEST(EndToEndMultibeamTest, SoundingsMatchIndependentComputation)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    Fixture f;
    ASSERT_TRUE(readFixture(QStringLiteral(TVL_TEST_DATA_DIR "/e2e_multibeam.txt"), f));
    ASSERT_EQ(512u, f.beams.size());

    SurveyPlan plan;
    plan.antenna = f.lever("antenna");
    plan.transducer = f.lever("transducer");
    plan.mounting.pitch = f.value("mounting", 0);
    plan.mounting.roll = f.value("mounting", 1);
    plan.mounting.heading = f.value("mounting", 2);
    plan.geographic = true;
    plan.draft = f.value("draft");
    TestSurvey survey = EngineTest::makeSurvey(plan);
    Tvl::SurveyConfig::EsProcessingSettings &settings = survey.settings(TestSurvey::multibeamId);
    settings.SvpUsage = 1;
    settings.BeamAngleCorrection = 1;
    settings.LaunchAngleCalculator = launchAngleCalculatorReson7K;
    const Tvl::SurveyConfig::SurveyConfiguration &config = survey.config;

    // Navigation: WGS 84 fixes into UTM zone 31N, steady attitude, offered
    // in time order as they would arrive (the grid convergence and scale
    // factors are then those of the first fix).
    const std::shared_ptr<Tvl::Math::IGeoTransform> transform
        = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 32631);
    ASSERT_NE(nullptr, transform);
    Tvl::MbeCalc::NavManagerCollection navigation;
    ASSERT_TRUE(navigation.init(config, transform, false));
    std::vector<Tvl::Data::IData_Ptr> items;
    for (const Fixture::Fix &fix : f.fixes)
        items.push_back(
            EngineTest::geographicFix(fix.time, fix.latitude, fix.longitude, fix.height));
    for (const Tvl::Data::IData_Ptr &motion : EngineTest::steadyMotion(f.motionFirst, f.motionLast,
             f.motionRate, f.value("attitude", 0), f.value("attitude", 1), f.value("attitude", 2)))
        items.push_back(motion);
    std::stable_sort(items.begin(), items.end(),
        [](const Tvl::Data::IData_Ptr &a, const Tvl::Data::IData_Ptr &b) {
            return a->getTime() < b->getTime();
        });
    for (const Tvl::Data::IData_Ptr &item : items)
        ASSERT_TRUE(navigation.addData(item));
    for (auto &entry : navigation.entries())
        entry.manager->update(30.0);

    Tvl::SurveyConfig::SvpProfile profile;
    profile.setEntries(f.profile);
    Tvl::MbeCalc::RayTracingModel tracer;
    ASSERT_GT(tracer.setSingleProfile(profile), 0);

    // The raw ping: one transmission, beams numbered from 1.
    Tvl::Data::RawDataMbe item(TestSurvey::multibeamId, survey.bathymetryId);
    item.setDecodedTime(f.pingTime);
    item.setPingNumber(1234);
    item.setSoundVelocity(f.value("sonar_velocity"));
    item.setTxFrequency(300000);
    for (size_t i = 0; i < f.beams.size(); ++i) {
        Tvl::Data::MbeBeam beam;
        beam.beamNumber = static_cast<qint32>(i + 1);
        beam.beamAngle = f.beams[i].angle;
        beam.travelTime = f.beams[i].twoWayTime;
        item.beams().push_back(beam);
    }

    Tvl::MbeCalc::PingRecord ping;
    ASSERT_TRUE(Tvl::MbeCalc::FootprintCalculator(config).calculate(ping, item));
    Tvl::MbeCalc::PingNavigator navigator(config, navigation);
    ASSERT_TRUE(navigator.attachNavigation(ping));
    EXPECT_EQ(1, navigator.transmitLookupCount());
    Tvl::MbeCalc::FootprintEngine engine(
        config.vehicles, tracer, config.esProcessingSettings, *transform);
    engine.compute({ &ping });
    ASSERT_EQ(1, ping.valid);

    Tvl::Data::PingResult result;
    ASSERT_TRUE(Tvl::MbeCalc::pingResultFromPingRecord(
        result, ping, 0, TestSurvey::multibeamId, static_cast<qint32>(ping.pingNumber)));
    ASSERT_EQ(f.beams.size(), result.beams.size());

    double worstHorizontal = 0.0;
    double worstVertical = 0.0;
    for (size_t i = 0; i < f.beams.size(); ++i) {
        const Tvl::Data::PingBeam &got = result.beams[i];
        const Fixture::Beam &want = f.beams[i];
        EXPECT_EQ(0, got.flags) << "beam " << i;
        const double horizontal
            = std::hypot(got.easting - want.easting, got.northing - want.northing);
        const double vertical = std::fabs(got.height - want.height);
        EXPECT_LE(horizontal, 1e-3)
            << "beam " << i << " easting " << got.easting << " expected " << want.easting
            << " northing " << got.northing << " expected " << want.northing;
        EXPECT_LE(vertical, 1e-3) << "beam " << i << " height " << got.height << " expected "
                                  << want.height;
        worstHorizontal = std::max(worstHorizontal, horizontal);
        worstVertical = std::max(worstVertical, vertical);
    }
    RecordProperty("worstHorizontalMm", std::to_string(worstHorizontal * 1000.0));
    RecordProperty("worstVerticalMm", std::to_string(worstVertical * 1000.0));
}
