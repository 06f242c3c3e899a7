#include "util/WorldFile.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestFileBytes.h"
#include "testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Util;
using namespace Tvl::Util::Testing;

TEST(WorldFileTest, WritesSixFixedLinesWithCrLf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("map.tfw"));
    ASSERT_TRUE(writeWorldFile(path, 1000.0, 2000.0, 0.5, 0.5, 0.0));
    EXPECT_EQ(readBytes(path),
        QByteArray("0.5000000000\r\n0.0000000000\r\n0.0000000000\r\n-0.5000000000\r\n"
                   "1000.0000000000\r\n2000.0000000000\r\n"));
}

TEST(WorldFileTest, ReadsBackNegativeHeight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("map.tfw"));
    ASSERT_TRUE(writeWorldFile(path, 1000.0, 2000.0, 0.5, 0.5, 0.0));
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0, angle = -1.0;
    ASSERT_TRUE(readWorldFile(path, x, y, w, h, angle));
    EXPECT_DOUBLE_EQ(x, 1000.0);
    EXPECT_DOUBLE_EQ(y, 2000.0);
    EXPECT_DOUBLE_EQ(w, 0.5);
    EXPECT_DOUBLE_EQ(h, -0.5);
    EXPECT_DOUBLE_EQ(angle, 0.0);
}

TEST(WorldFileTest, RotatedTermsRoundTrip)
{
    // Terms by hand: w 2, h 3, 30 degrees.
    double a = 0.0, d = 0.0, b = 0.0, e = 0.0;
    rotationTerms(2.0, 3.0, 30.0, a, d, b, e);
    EXPECT_NEAR(a, 1.7320508075688772, 1e-12);
    EXPECT_NEAR(d, -1.0, 1e-12);
    EXPECT_NEAR(b, -1.5, 1e-12);
    EXPECT_NEAR(e, -2.598076211353316, 1e-12);
    double w = 0.0, h = 0.0, angle = 0.0;
    decomposeTransform(a, d, b, e, w, h, angle);
    EXPECT_NEAR(w, 2.0, 1e-12);
    EXPECT_NEAR(h, -3.0, 1e-12);
    EXPECT_NEAR(angle, 30.0, 1e-12);
}

TEST(WorldFileTest, DecomposesKnownTerms)
{
    const struct
    {
        double a, d, b, e, w, h, angle;
    } cases[] = {
        { 0.0, -1.0, -1.0, 0.0, 1.0, -1.0, 90.0 },
        { 1.0, 1.0, 1.0, -1.0, std::sqrt(2.0), -std::sqrt(2.0), 315.0 },
        { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 },
    };
    for (const auto &c : cases) {
        double w = -9.0, h = -9.0, angle = -9.0;
        decomposeTransform(c.a, c.d, c.b, c.e, w, h, angle);
        EXPECT_NEAR(w, c.w, 1e-12);
        EXPECT_NEAR(h, c.h, 1e-12);
        EXPECT_NEAR(angle, c.angle, 1e-12);
    }
}

TEST(WorldFileTest, ImageTransformKeepsOriginAndTerms)
{
    ImageTransform t;
    makeImageTransform(t, 10.0, 20.0, 0.25, 0.5, 90.0);
    EXPECT_DOUBLE_EQ(t.originX, 10.0);
    EXPECT_DOUBLE_EQ(t.originY, 20.0);
    EXPECT_NEAR(t.termA, 0.0, 1e-15);
    EXPECT_NEAR(t.termD, -0.25, 1e-15);
    EXPECT_NEAR(t.termB, -0.5, 1e-15);
    EXPECT_NEAR(t.termE, 0.0, 1e-15);
    double w = 0.0, h = 0.0, angle = 0.0, x = 0.0, y = 0.0;
    t.decompose(w, h, angle, x, y);
    EXPECT_NEAR(w, 0.25, 1e-15);
    EXPECT_NEAR(h, -0.5, 1e-15);
    EXPECT_NEAR(angle, 90.0, 1e-12);
    EXPECT_DOUBLE_EQ(x, 10.0);
    EXPECT_DOUBLE_EQ(y, 20.0);
}

TEST(WorldFileTest, ShortFileSetsOriginOnlyAndFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("short.tfw"));
    writeBytes(path, "0.5\r\n0\r\n0\r\n-0.5\r\n1000\r\n");
    double x = -1.0, y = -1.0, w = 7.0, h = 7.0, angle = 7.0;
    EXPECT_FALSE(readWorldFile(path, x, y, w, h, angle));
    EXPECT_DOUBLE_EQ(x, 1000.0);
    EXPECT_DOUBLE_EQ(y, -1.0);
    EXPECT_DOUBLE_EQ(w, 7.0);
    EXPECT_DOUBLE_EQ(h, 7.0);
    EXPECT_DOUBLE_EQ(angle, 7.0);
}

TEST(WorldFileTest, MissingFileZeroesEverything)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    double x = 1.0, y = 1.0, w = 1.0, h = 1.0, angle = 1.0;
    EXPECT_FALSE(readWorldFile(dir.filePath(QStringLiteral("none.tfw")), x, y, w, h, angle));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_FALSE(
        writeWorldFile(dir.filePath(QStringLiteral("no/such/folder/a.tfw")), 0, 0, 1, 1, 0));
}

TEST(WorldFileTest, GdalPlacesPixelCornerHalfAPixelOut)
{
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (gdalinfo.isEmpty())
        TVL_MISSING_TOOL("gdalinfo is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("grid.png"));
    QImage pixels(4, 2, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    ASSERT_TRUE(pixels.save(image, "PNG"));
    ASSERT_TRUE(
        writeWorldFile(dir.filePath(QStringLiteral("grid.wld")), 1000.0, 2000.0, 0.5, 0.5, 0.0));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GDAL_HTTP_TIMEOUT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(gdalinfo, { QStringLiteral("-nomd"), image });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString report = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression number(QStringLiteral("\\(([-0-9.]+),([-0-9.]+)\\)"));
    const QRegularExpressionMatch origin
        = QRegularExpression(QStringLiteral("Origin = ") + number.pattern()).match(report);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Pixel Size = ") + number.pattern()).match(report);
    ASSERT_TRUE(origin.hasMatch()) << report.toStdString();
    ASSERT_TRUE(size.hasMatch()) << report.toStdString();
    EXPECT_DOUBLE_EQ(origin.captured(1).toDouble(), 999.75);
    EXPECT_DOUBLE_EQ(origin.captured(2).toDouble(), 2000.25);
    EXPECT_DOUBLE_EQ(size.captured(1).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(size.captured(2).toDouble(), -0.5);
}
