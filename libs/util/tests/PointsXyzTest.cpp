#include "util/PointsXyz.h"

#include "math/PolyLine3D.h"

#include <QFile>
#include <QTemporaryDir>

#include "TestFileBytes.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;
using namespace Tvl::Util::Testing;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

TEST(PointsXyzTest, WritesVerticesWithTheDecimalsAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PolyLine3D line;
    line.addPoint(Point3D(1.0, 2.5, -3.0));
    line.addPoint(Point3D(10.126, -0.75, 0.0));
    const struct
    {
        int decimals;
        QByteArray text;
    } cases[] = {
        { 2, "1.00,2.50,-3.00\r\n10.13,-0.75,0.00\r\n" },
        { 0, "1,2,-3\r\n10,-1,0\r\n" },
        { -1, "1,2,-3\r\n10,-1,0\r\n" },
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("points.xyz"));
        ASSERT_TRUE(writePointsXyz(path, line, c.decimals));
        EXPECT_EQ(readBytes(path), c.text) << c.decimals;
    }
}

TEST(PointsXyzTest, EmptyLineGivesEmptyFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("points.xyz"));
    ASSERT_TRUE(writePointsXyz(path, PolyLine3D(), 3));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(readBytes(path).isEmpty());
    EXPECT_FALSE(writePointsXyz(dir.filePath(QStringLiteral("no/such/p.xyz")), PolyLine3D(), 3));
}
