#include "platform/qpd_sdk/QpdKit.h"
#include "platform/qpd_sdk/QpdKitLibrary.h"
#include "platform/qpd_sdk/QpdKitSimulated.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Tvl::Platform;

namespace {

QpdFixture twoPingFixture()
{
    QpdFixture fixture;
    fixture.systems.push_back({ 3, std::string("SBES \xE9", 6), 1 });
    QpdPing ping;
    ping.systemId = 3;
    ping.seconds = 3506716801.25;
    ping.id = 17;
    ping.xyzValidated[0] = 500000.5;
    ping.xyzValidated[1] = 6000000.25;
    ping.xyzValidated[2] = 1.5;
    ping.footprints.push_back({ 500001.0, 6000001.0, -12.5, 7.5f, 0x800 });
    fixture.pings.push_back(ping);
    ping.id = 18;
    ping.footprints.clear();
    fixture.pings.push_back(ping);
    return fixture;
}

std::string writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QFile::encodeName(file.fileName()).toStdString();
}

} // namespace

TEST(QpdKitTest, FixtureSurvivesItsJsonText)
{
    const QpdFixture fixture = twoPingFixture();
    QpdFixture back;
    ASSERT_TRUE(QpdFixture::fromJson(fixture.toJson(), back));
    ASSERT_EQ(back.systems.size(), 1u);
    EXPECT_EQ(back.systems[0].name, std::string("SBES \xE9", 6));
    EXPECT_EQ(back.systems[0].type, 1);
    ASSERT_EQ(back.pings.size(), 2u);
    EXPECT_DOUBLE_EQ(back.pings[0].seconds, 3506716801.25);
    EXPECT_DOUBLE_EQ(back.pings[0].xyzValidated[1], 6000000.25);
    ASSERT_EQ(back.pings[0].footprintCount(), 1);
    QpdFootprint footprint;
    ASSERT_TRUE(back.pings[0].getFootprint(0, footprint));
    EXPECT_DOUBLE_EQ(footprint.z, -12.5);
    EXPECT_FLOAT_EQ(footprint.intensity, 7.5f);
    EXPECT_EQ(footprint.flags, 0x800u);
    EXPECT_FALSE(back.pings[0].getFootprint(1, footprint));
    EXPECT_EQ(back.pings[1].footprintCount(), 0);
    EXPECT_FALSE(back.hasPointCount);
    EXPECT_EQ(back.effectivePointCount(), 1u);
}

TEST(QpdKitTest, SimulatedKitReadsFixtureFilesAndRefusesOthers)
{
    QTemporaryDir dir;
    QpdFixture counted = twoPingFixture();
    counted.hasPointCount = true;
    counted.pointCount = 0;
    const std::string good = writeFile(dir, "a.qpd", twoPingFixture().toJson());
    const std::string empty = writeFile(dir, "b.qpd", counted.toJson());
    const std::string bad = writeFile(dir, "c.qpd", QByteArray("QPD\x01\x02", 5));

    QpdKitSimulated kit;
    ASSERT_NE(kit.open({ good }, 0, true), 0);
    EXPECT_EQ(kit.pointCount(), 1u);
    EXPECT_EQ(kit.systems().size(), 1u);
    auto iterator = kit.makePingIterator();
    QpdPing ping;
    int count = 0;
    while (iterator->readNext(ping))
        ++count;
    EXPECT_EQ(count, 2);

    ASSERT_NE(kit.open({ empty }, 0, true), 0);
    EXPECT_EQ(kit.pointCount(), 0u);

    EXPECT_EQ(kit.open({ bad }, 0, true), 0);
    EXPECT_FALSE(kit.errorString().isEmpty());
    EXPECT_EQ(kit.open({ QFile::encodeName(dir.filePath("missing.qpd")).toStdString() }, 0, true), 0);
    EXPECT_FALSE(kit.isOpen());
}

TEST(QpdKitTest, RealKitIsNotAvailableHere)
{
    QpdKitLibrary kit;
    EXPECT_EQ(kit.open({ "/tmp/x.qpd" }, 0, true), 0);
    EXPECT_EQ(kit.errorString(), QStringLiteral("QPD SDK not available on this system"));
}

TEST(QpdKitTest, EnvironmentPicksTheKit)
{
    qunsetenv(qpdKitVariable);
    EXPECT_NE(dynamic_cast<QpdKitLibrary *>(createQpdFileCollection().get()), nullptr);
    qputenv(qpdKitVariable, "simulated");
    EXPECT_NE(dynamic_cast<QpdKitSimulated *>(createQpdFileCollection().get()), nullptr);
    qunsetenv(qpdKitVariable);
}
