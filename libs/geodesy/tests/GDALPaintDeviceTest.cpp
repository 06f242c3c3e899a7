#include "geodesy/export/GDALPaintDevice.h"
#include "geodesy/export/CadDrawingWriter.h"
#include "geodesy/export/PathFlattener.h"

#include "geodesy/GdalData.h"
#include "testing/OgrInfo.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;
using Tvl::Math::Point3D;
using Tvl::Util::ViewPortInfo;

namespace {

// 100 x 100 pixels over 1000 x 1000 m with its centre at (5000, 5000): a pixel is 10 m, the
// device's (0, 0) is the world's (4500, 5500).
ViewPortInfo testViewPort()
{
    return ViewPortInfo(Point3D(5000.0, 5000.0), 1000.0, 1000.0, 0.0, QSize(100, 100));
}

int vertexCount(const QString &geometry)
{
    return geometry.count(QLatin1Char(',')) + 1;
}

} // namespace

TEST(GDALPaintDeviceTest, DeviceMetrics)
{
    GDALPaintDevice device(testViewPort());
    EXPECT_EQ(device.width(), -1);
    EXPECT_EQ(device.height(), -1);
    EXPECT_EQ(device.logicalDpiX(), 96);
    EXPECT_EQ(device.physicalDpiY(), 96);
    EXPECT_EQ(device.depth(), 32);
    EXPECT_EQ(device.paintEngine()->type(), QPaintEngine::User);
}

TEST(GDALPaintDeviceTest, LinesMoveWithThePainterTextDoesNot)
{
    GDALPaintDevice device(testViewPort());
    {
        QPainter painter(&device);
        painter.setPen(QColor(255, 0, 0));
        painter.translate(10, 0);
        painter.drawLine(QPointF(0, 0), QPointF(0, 50));
        QFont font;
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QPointF(0, 50), QStringLiteral("Buoy"));
    }
    const auto &objects = device.objects().objects;
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(objects[0].lines.size(), 1u);
    const auto &line = objects[0].lines[0];
    ASSERT_EQ(line.count(), 2);
    EXPECT_NEAR(line.at(0).x, 4600.0, 1e-6);
    EXPECT_NEAR(line.at(0).y, 5500.0, 1e-6);
    EXPECT_NEAR(line.at(1).x, 4600.0, 1e-6);
    EXPECT_NEAR(line.at(1).y, 5000.0, 1e-6);
    EXPECT_EQ(objects[0].style.penColor, QColor(255, 0, 0));
    EXPECT_TRUE(objects[0].name.isEmpty());

    const auto &text = objects[1];
    EXPECT_EQ(text.name, QStringLiteral("Buoy"));
    ASSERT_EQ(text.vertexCount(), 1u);
    EXPECT_NEAR(text.lines[0].at(0).x, 4500.0, 1e-6);
    EXPECT_NEAR(text.lines[0].at(0).y, 5000.0, 1e-6);
    // 20 pixels at 0.1 pixels a metre
    EXPECT_NEAR(text.style.labelSize, 200.0, 1e-9);
    EXPECT_EQ(text.style.labelPlacement, 2);
}

TEST(GDALPaintDeviceTest, PrimitivesAndPaths)
{
    GDALPaintDevice device(testViewPort());
    {
        QPainter painter(&device);
        painter.setPen(Qt::blue);
        const QPointF three[] = { { 0, 0 }, { 10, 0 }, { 20, 10 } };
        painter.drawPoints(three, 3);
        painter.drawPoint(QPointF(5, 5));
        QPainterPath cubic(QPointF(0, 0));
        cubic.cubicTo(QPointF(10, 0), QPointF(20, 10), QPointF(30, 30));
        painter.drawPath(cubic);
        QPainterPath two;
        two.moveTo(0, 0);
        two.lineTo(10, 10);
        two.moveTo(50, 50);
        two.lineTo(60, 50);
        two.lineTo(70, 60);
        painter.drawPath(two);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        QPainterPath filled;
        filled.addRect(10, 10, 20, 20);
        painter.drawPath(filled);
        painter.drawImage(QPointF(0, 0), QImage(4, 4, QImage::Format_ARGB32));
    }
    const auto &objects = device.objects().objects;
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0].lines[0].count(), 3);
    EXPECT_EQ(objects[1].lines[0].count(), 1);
    EXPECT_TRUE(objects[1].name.isEmpty());
    // the start and 20 points of the curve, the last its end
    ASSERT_EQ(objects[2].lines[0].count(), 21);
    EXPECT_NEAR(objects[2].lines[0].at(20).x, 4800.0, 1e-9);
    EXPECT_NEAR(objects[2].lines[0].at(20).y, 5200.0, 1e-9);
    EXPECT_EQ(objects[3].lines[0].count(), 2);
    EXPECT_EQ(objects[4].lines[0].count(), 3);
}

TEST(GDALPaintDeviceTest, BezierOfControlPoints)
{
    // B(0.5) of (0,0) (10,0) (20,10) (30,30): (0 + 3*10 + 3*20 + 30) / 8, (0 + 0 + 30 + 30) / 8
    const QPointF mid = bezierPoint({ { 0, 0 }, { 10, 0 }, { 20, 10 }, { 30, 30 } }, 0.5);
    EXPECT_DOUBLE_EQ(mid.x(), 15.0);
    EXPECT_DOUBLE_EQ(mid.y(), 7.5);
    EXPECT_EQ(binomial(3, 1), 3.0);
    EXPECT_EQ(binomial(3, 4), 0.0);
    EXPECT_EQ(binomial(3, -1), 0.0);
    EXPECT_EQ(integerPower(2.0, 0), 1.0);
    EXPECT_EQ(integerPower(0.5, 3), 0.125);
}

TEST(GDALPaintDeviceTest, TextWithPointSizedFontGetsNegativeSize)
{
    GDALPaintDevice device(testViewPort());
    {
        QPainter painter(&device);
        QFont font;
        font.setPointSize(12);
        painter.setFont(font);
        painter.drawText(QPointF(1, 1), QStringLiteral("A"));
    }
    ASSERT_EQ(device.objects().objects.size(), 1u);
    EXPECT_LT(device.objects().objects[0].style.labelSize, 0.0);
}

TEST(GDALPaintDeviceTest, DxfOfPaintedObjectsByOgrinfo)
{
    ASSERT_TRUE(initGdalData());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GDALPaintDevice device(testViewPort());
    {
        QPainter painter(&device);
        painter.setPen(Qt::red);
        const QPointF three[] = { { 0, 0 }, { 10, 0 }, { 20, 10 } };
        painter.drawPoints(three, 3);
        QPainterPath cubic(QPointF(0, 0));
        cubic.cubicTo(QPointF(10, 0), QPointF(20, 10), QPointF(30, 30));
        painter.drawPath(cubic);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        QPainterPath filled;
        filled.addEllipse(QPointF(50, 50), 10, 10);
        painter.drawPath(filled);
        painter.setPen(Qt::black);
        QFont font;
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(QPointF(50, 50), QStringLiteral("Wreck"));
    }
    const QString file = dir.filePath(QStringLiteral("view.dxf"));
    ASSERT_TRUE(
        writeCadDrawing(file, QStringLiteral("DXF"), Tvl::Math::CRSDef(), device.objects()));
    const QString listing = Testing::ogrInfo(file);
    const QStringList lines = Testing::ogrGeometries(listing).filter(QStringLiteral("LINESTRING"));
    // the three points as one line, the curve as 21 vertices; the fill left nothing
    ASSERT_EQ(lines.size(), 2) << listing.toStdString();
    EXPECT_EQ(vertexCount(lines[0]), 3);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("LINESTRING Z (4500 5500 0,4600 5500 0,4700 5400 0")))
        << lines[0].toStdString();
    EXPECT_EQ(vertexCount(lines[1]), 21);
    const QStringList styles = Testing::ogrValues(listing, QStringLiteral("Style"));
    EXPECT_TRUE(styles.filter(QStringLiteral("t:\"Wreck\"")).size() == 1) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("POINT Z (5000 5000 0)")));
}
