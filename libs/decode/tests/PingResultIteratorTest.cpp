#include "decode/sp/PingResultIterator.h"

#include "decode/sp/PointFileCache.h"

#include "PointFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Sp;

TEST(PingResultIterator, EmptyQueryEndsAtOnce)
{
    const PingQuery query;
    PointFileCache cache;
    PingResultIterator it(query, cache);
    EXPECT_EQ(it.progress(), 100);
    EXPECT_FALSE(it.next());
    EXPECT_EQ(it.progress(), 100);
}

TEST(PingResultIterator, FileThatCannotBeOpenedIsSkipped)
{
    QTemporaryDir dir;
    PingQuery query;
    for (int f = 0; f < 3; ++f) {
        const QString path = dir.filePath(QStringLiteral("p%1.tvlres").arg(f));
        const auto written = PointFiles::build(path, 10 + f,
            { PointFiles::makePing(100 * f + 1, 3), PointFiles::makePing(100 * f + 2, 4) });
        if (f != 1) { // the second file is never written
            ASSERT_TRUE(PointFiles::writeFile(path, written.bytes));
        }
        query.push_back(written.file);
    }
    query.push_back(
        PingQueryFile { dir.filePath(QStringLiteral("p0.tvlres")).toStdWString(), 10, {} });

    PointFileCache cache;
    PingResultIterator it(query, cache);
    EXPECT_EQ(it.progress(), 0);
    std::vector<int> numbers;
    while (it.next()) {
        const Tvl::Data::PingResult &ping = it.ping();
        numbers.push_back(ping.pingNumber);
        const PingQueryRecord &r = query[ping.fileId - 10].records[numbers.size() % 2 == 1 ? 0 : 1];
        EXPECT_EQ(ping.recordPosition, r.recordPosition);
        EXPECT_EQ(ping.recordLength, r.recordLength);
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            EXPECT_EQ(beam.ping, &ping);
            EXPECT_EQ(beam.fileId, ping.fileId);
        }
    }
    EXPECT_EQ(numbers, (std::vector<int> { 1, 2, 201, 202 }));
    EXPECT_EQ(it.progress(), 66); // 4 of 6 selected records
    EXPECT_FALSE(it.next());
}

TEST(PingResultIterator, RecordsOfLengthZeroOrAnotherKindAreSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.tvlres"));
    auto written
        = PointFiles::build(path, 1, { PointFiles::makePing(1, 2), PointFiles::makePing(2, 2) });
    ASSERT_TRUE(PointFiles::writeFile(path, written.bytes));
    PingQuery query { written.file };
    query[0].records[0].recordLength = 0;
    PingQueryRecord header; // the zeros of the file header hold no ping
    header.recordPosition = 0;
    header.recordLength = 200;
    query[0].records.push_back(header);

    PointFileCache cache;
    PingResultIterator it(query, cache);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.ping().pingNumber, 2);
    EXPECT_FALSE(it.next());
    EXPECT_EQ(it.progress(), 33);
}

TEST(PingResultIterator, CurrentArea)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.tvlres"));
    auto written = PointFiles::build(path, 1, { PointFiles::makePing(1, 2) });
    ASSERT_TRUE(PointFiles::writeFile(path, written.bytes));
    PingQuery query { written.file };
    PingQueryRecord &r = query[0].records[0];
    r.minX = 100.0;
    r.maxX = 110.0;
    r.minY = 200.0;
    r.maxY = 204.0;
    // First axis along 30 degrees from x; second axis turned a quarter against it.
    r.f1 = static_cast<float>(std::cos(M_PI / 6));
    r.f2 = 0.5f;
    r.f3 = 2.0f;
    r.f4 = 6.0f;
    r.g1 = true;

    PointFileCache cache;
    PingResultIterator it(query, cache);
    ASSERT_TRUE(it.next());
    const Tvl::Math::OrientedBox2D box = it.currentArea();
    EXPECT_EQ(box.center().x, 105.0);
    EXPECT_EQ(box.center().y, 202.0);
    const Tvl::Math::OrientedBoxCore2D core = box.toGteBox();
    EXPECT_EQ(core.axis[0][0], r.f1);
    EXPECT_EQ(core.axis[0][1], 0.5);
    EXPECT_EQ(core.axis[1][0], -0.5);
    EXPECT_EQ(core.axis[1][1], r.f1);
    EXPECT_EQ(core.extent[0], 6.0);
    EXPECT_EQ(core.extent[1], 2.0);
    EXPECT_EQ(box.width(), 12.0);
    EXPECT_EQ(box.length(), 4.0);
    // Axis 1 (-0.5, cos 30) points 30 degrees west of grid north.
    EXPECT_NEAR(box.heading(), 330.0, 1e-5);
}
