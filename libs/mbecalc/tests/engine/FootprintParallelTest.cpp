#include "mbecalc/engine/FootprintCalculateTask.h"
#include "mbecalc/engine/FootprintEngine.h"

#include "TestSurvey.h"
#include "math/GeoTransformDummy.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/ping/PingRecord.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <cstring>

using EngineTest::TestSurvey;
using Tvl::Math::Point3D;
using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::FootprintEngine;
using Tvl::MbeCalc::PingRecord;

namespace {

// Pings of varied beams and positions; every fifth of an observation that has no entry.
std::vector<PingRecord> pings(int count, int observationId)
{
    std::vector<PingRecord> list(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p) {
        PingRecord &ping = list[static_cast<std::size_t>(p)];
        ping.observationId = p % 5 == 4 ? 9999 : observationId;
        ping.soundVelocity = 1480.0 + p;
        ping.resizeBeams(40);
        for (int b = 0; b < 40; ++b) {
            BeamEntry &beam = ping.beams[static_cast<std::size_t>(b)];
            beam.beamNumber = static_cast<std::uint16_t>(b + 1);
            beam.beamAngle = -60.0f + 3.0f * static_cast<float>(b);
            beam.oneWayTravelTime = 0.02 + 0.0005 * b + 0.001 * p;
            beam.txTime = 100.0 + p;
            beam.txPosition = beam.rxPosition = Point3D(1000.0 + p, 2000.0 - p, 0.0);
        }
    }
    return list;
}

std::vector<PingRecord *> pointers(std::vector<PingRecord> &list)
{
    std::vector<PingRecord *> out;
    for (PingRecord &ping : list)
        out.push_back(&ping);
    return out;
}

class TextProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    void setText(const QString &value) override { text = value; }
    bool isCancelled() override { return false; }
    QString text;
};

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(FootprintParallelTest, PingsAreCutIntoOneChunkPerThread)
{
    const struct
    {
        int pings;
        int threads;
        std::vector<int> chunks;
    } cases[] = { { 10, 4, { 3, 3, 3, 1 } }, { 3, 8, { 1, 1, 1 } }, { 8, 4, { 2, 2, 2, 2 } },
        { 0, 4, {} }, { 5, 1, { 5 } } };
    for (const auto &c : cases)
        EXPECT_EQ(Tvl::MbeCalc::footprintChunkSizes(c.pings, c.threads), c.chunks)
            << c.pings << " on " << c.threads;
}

TEST(FootprintParallelTest, ParallelResultsEqualTheSerialOnesToTheBit)
{
    EngineTest::SurveyPlan plan;
    plan.mounting.roll = 1.5;
    plan.transducer = { 2.0, 0.5, 1.2 };
    TestSurvey survey = EngineTest::makeSurvey(plan);
    survey.settings(TestSurvey::multibeamId).SvpUsage = 0;
    Tvl::MbeCalc::RayTracingModel tracer;
    Tvl::Math::GeoTransformDummy transform(0.5, 0.9996);
    FootprintEngine engine(survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);

    std::vector<PingRecord> serial = pings(23, survey.bathymetryId);
    std::vector<PingRecord> parallel = serial;
    engine.compute(pointers(serial));
    const int threadsBefore = QThreadPool::globalInstance()->maxThreadCount();
    TextProgress progress;
    engine.computeParallel(pointers(parallel), QStringLiteral("Parallel"), &progress);
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), threadsBefore);
    EXPECT_EQ(progress.text, "Parallel");

    int valid = 0;
    for (std::size_t p = 0; p < serial.size(); ++p) {
        EXPECT_EQ(serial[p].valid, parallel[p].valid) << p;
        valid += serial[p].valid == 1 ? 1 : 0;
        for (std::size_t b = 0; b < serial[p].beams.size(); ++b) {
            const BeamEntry &s = serial[p].beams[b];
            const BeamEntry &q = parallel[p].beams[b];
            EXPECT_TRUE(sameBits(s.offsetE, q.offsetE) && sameBits(s.offsetN, q.offsetN)
                && sameBits(s.offsetU, q.offsetU) && sameBits(s.launchAngle, q.launchAngle)
                && sameBits(s.azimuth, q.azimuth) && s.flags == q.flags)
                << "ping " << p << " beam " << b;
        }
    }
    EXPECT_GT(valid, 10);
}

TEST(FootprintParallelTest, AnEmptyListDoesNothing)
{
    TestSurvey survey = EngineTest::makeSurvey(EngineTest::SurveyPlan());
    Tvl::MbeCalc::RayTracingModel tracer;
    Tvl::Math::GeoTransformDummy transform(0.0, 1.0);
    FootprintEngine engine(survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);
    TextProgress progress;
    engine.computeParallel({}, QStringLiteral("Parallel"), &progress);
    EXPECT_TRUE(progress.text.isEmpty());
}
