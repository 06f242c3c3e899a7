#include "surveyconfig/records/DelayedHeaveSource.h"
#include "surveyconfig/records/TimeValueSeries.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

std::vector<double> timesAfterDrop(double t)
{
    TimeValueSeries series;
    for (const double time : { 1.0, 2.0, 3.0 })
        series.append(time, time * 10.0);
    series.dropBefore(t);
    std::vector<double> times;
    for (const auto &sample : series.samples())
        times.push_back(sample.first);
    return times;
}

TEST(TimeValueSeriesTest, DropBeforeKeepsTheNewestOlderSample)
{
    EXPECT_EQ(timesAfterDrop(2.5), (std::vector<double> { 2, 3 }));
    EXPECT_EQ(timesAfterDrop(2.0), (std::vector<double> { 1, 2, 3 }));
    EXPECT_EQ(timesAfterDrop(10.0), (std::vector<double> { 3 }));
    EXPECT_EQ(timesAfterDrop(0.0), (std::vector<double> { 1, 2, 3 }));
    TimeValueSeries empty;
    empty.dropBefore(5.0);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(DelayedHeaveSourceTest, ConstructorCopiesAndStartsEmpty)
{
    SystemAuxiliary auxiliary;
    auxiliary.setName(QStringLiteral("Aux"));
    SystemMotion motion;
    motion.setName(QStringLiteral("Mru"));
    ObservationDef delayed(true, 43, 0, 5);
    ObservationDef heave(true, 4, 0, 6);
    const DelayedHeaveSource source(auxiliary, delayed, motion, heave);
    EXPECT_EQ(source.time, 0.0);
    EXPECT_EQ(source.latency, 0.0);
    EXPECT_TRUE(source.samples.isEmpty());
    EXPECT_EQ(source.realTimeHeaveObs, ObservationDef());
    EXPECT_EQ(source.delayedHeaveObs, delayed);
    EXPECT_EQ(source.motionHeaveObs, heave);
    EXPECT_EQ(source.auxSystem.getName(), QStringLiteral("Aux"));
    EXPECT_EQ(source.motionSystem.getName(), QStringLiteral("Mru"));
}

} // namespace
