#include "project/MbeFile.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <memory>

namespace {

std::shared_ptr<Tvl::Data::RawDataPos> position(double x, double y, double z, int unit, int key = 2)
{
    auto item = std::make_shared<Tvl::Data::RawDataPos>();
    item->setPosition(x, y, z, unit);
    item->getSource() = { key, 0 };
    return item;
}

TEST(MbeFileTest, PositionsInFeetBecomeMetresOthersStay)
{
    MbeFile file;
    auto feet = position(1000.0, 2000.0, 10.0, 102);
    auto unitless = position(1000.0, 2000.0, 10.0, 0);
    auto metres = position(1000.0, 2000.0, 10.0, 100);
    auto geographic = std::make_shared<Tvl::Data::RawDataPos>();
    geographic->setGeographicPosition(52.0, 4.0, 10.0);
    for (const auto &item : { feet, unitless, metres, geographic })
        EXPECT_TRUE(file.addRecord(item));
    EXPECT_DOUBLE_EQ(feet->getX(), 304.8);
    EXPECT_DOUBLE_EQ(feet->getY(), 609.6);
    EXPECT_DOUBLE_EQ(feet->getZ(), 3.048);
    EXPECT_EQ(feet->values().front().unitCode, 102);
    EXPECT_DOUBLE_EQ(unitless->getX(), 1000.0);
    EXPECT_DOUBLE_EQ(metres->getX(), 1000.0);
    EXPECT_DOUBLE_EQ(geographic->getLatitude(), 52.0);
    EXPECT_DOUBLE_EQ(geographic->getLongitude(), 4.0);
    EXPECT_EQ(file.records.size(), 4u);
}

TEST(MbeFileTest, AuxiliaryAndSingleBeamItems)
{
    MbeFile file;
    EXPECT_FALSE(file.addRecord(std::make_shared<Tvl::Data::RawDataAux>()));
    auto inMetres = std::make_shared<Tvl::Data::RawDataAux>(1);
    inMetres->values().front().unitCode = 100;
    inMetres->values().front().value = 2.5;
    EXPECT_TRUE(file.addRecord(inMetres));
    EXPECT_DOUBLE_EQ(inMetres->values().front().value.toDouble(), 2.5);
    auto inFeet = std::make_shared<Tvl::Data::RawDataAux>(1);
    inFeet->values().front().unitCode = 102;
    inFeet->values().front().value = 10.0;
    EXPECT_TRUE(file.addRecord(inFeet));
    EXPECT_DOUBLE_EQ(inFeet->values().front().value.toDouble(), 3.048);

    EXPECT_FALSE(file.addRecord(std::make_shared<Tvl::Data::RawDataSbe>()));
    EXPECT_TRUE(file.addRecord(std::make_shared<Tvl::Data::RawDataMotion>()));
    EXPECT_EQ(file.records.size(), 3u);
    file.traceRecords(Tvl::SurveyConfig::SurveyConfiguration(), file.records.size());
    EXPECT_TRUE(file.pings.empty());
}

TEST(MbeFileTest, PositionTimesAndMeansPerSystem)
{
    MbeFile file;
    auto a = position(10.0, 20.0, 1.0, 100, 2);
    a->setDecodedTime(100.0);
    auto b = position(20.0, 40.0, 3.0, 100, 2);
    b->setDecodedTime(50.0);
    auto c = position(5.0, 5.0, 5.0, 100, 7);
    for (const auto &item : { a, b, c })
        file.addRecord(item);
    EXPECT_DOUBLE_EQ(file.positionTimeMin, 50.0);
    EXPECT_DOUBLE_EQ(file.positionTimeMax, 100.0);

    // Nothing from that index on: only sorting and the means.
    file.traceRecords(Tvl::SurveyConfig::SurveyConfiguration(), file.records.size());
    EXPECT_EQ(file.positionCount(2), 2);
    EXPECT_DOUBLE_EQ(file.meanPosition(2).x, 15.0);
    EXPECT_DOUBLE_EQ(file.meanPosition(2).y, 30.0);
    EXPECT_DOUBLE_EQ(file.meanPosition(2).z, 2.0);
    EXPECT_EQ(file.positionCount(7), 1);
    EXPECT_EQ(file.positionCount(9), 0);
    EXPECT_EQ(file.meanPosition(9).x, 0.0);
    EXPECT_EQ(file.meanPosition(9).z, 0.0);
    EXPECT_EQ(file.records.front()->getTime(), 0.0);
}

QStringList debugLines;
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    debugLines << text;
}

TEST(MbeFileTest, TracingAgainstAConfigurationWithoutSystemsRemovesEverything)
{
    MbeFile file("/data/line 1.tvlraw");
    for (int i = 0; i < 3; ++i)
        file.addRecord(position(i, i, 0.0, 100));
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const int removed = file.traceRecords(Tvl::SurveyConfig::SurveyConfiguration(), 0);
    qInstallMessageHandler(previous);
    EXPECT_EQ(removed, 3);
    EXPECT_TRUE(file.records.empty());
    EXPECT_TRUE(debugLines.contains(
        "Removed 3 records, these could not be traced to an observation"));
    EXPECT_EQ(file.fileName(), "line 1.tvlraw");
}

TEST(MbeFileTest, WithoutNavigationCourseAndSpeedAreZero)
{
    MbeFile file;
    file.setupNavigation(nullptr);
    EXPECT_EQ(file.courseOverGround, 0.0);
    EXPECT_EQ(file.speedOverGround, 0.0);
    EXPECT_FALSE(file.navigationStart().isValid());
}

} // namespace
