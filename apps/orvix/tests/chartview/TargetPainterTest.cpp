#include "chartview/TargetPainter.h"
#include "modules/targets/TargetAccess.h"

#include "data/raw/RawDataTarget.h"
#include "math/CRSDef.h"
#include "util/ViewPortInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kNow = 10000.0;
constexpr float kNoFloat = std::numeric_limits<float>::max();

AisTarget namedTarget(qint32 mmsi, float length, float width)
{
    AisTarget target = AisTarget::made(static_cast<quint32>(mmsi));
    target.staticPart.name = QStringLiteral("Noorder Zon");
    target.staticPart.length = length;
    target.staticPart.width = width;
    target.dynamicPart.longitude = 3.0;
    target.dynamicPart.latitude = 52.0;
    target.dynamicPart.heading = 0.0f;
    target.reference = Tvl::Math::Point3D(1000.0, 2000.0, 1.0);
    target.projectedAntenna = target.reference;
    return target;
}

QString valueOf(const TargetPainter::ReportRows &rows, const QString &label)
{
    for (const auto &row : rows) {
        if (row.first == label)
            return row.second;
    }
    return QStringLiteral("<none>");
}

// Paints one target, timed age seconds before now, at 1 m per pixel.
QImage paintAged(double age, bool &drawn)
{
    AisTarget target = namedTarget(244123456, 120.0f, 20.0f);
    target.dynamicPart.time = kNow - age;
    const Tvl::Util::ViewPortInfo viewPort(
        Tvl::Math::OrientedBox2D(target.reference, 400.0, 400.0, 0.0), QSize(400, 400));
    QImage image(viewPort.screenSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setWorldTransform(viewPort.worldToScreen());
    drawn = TargetPainter(TargetDrawSettings(), 0, kNow).paintTarget(painter, target, viewPort);
    painter.end();
    return image;
}

bool hasLostMarkColour(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 150 && c.red() > 150 && c.green() < 60 && c.blue() < 90)
                return true;
        }
    }
    return false;
}

bool isEmpty(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(TargetPainter, LostTargetsGetTheCrossAndOlderOnesAreNotDrawn)
{
    bool drawn = false;
    const QImage young = paintAged(100.0, drawn);
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(hasLostMarkColour(young));
    const QImage lost = paintAged(400.0, drawn); // over 360 s: marked lost
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(hasLostMarkColour(lost));
    const QImage gone = paintAged(500.0, drawn); // over 480 s: hidden
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(isEmpty(gone));
}

TEST(TargetPainter, OutsizedDimensionsGiveNoHullAndNoDimensionsLine)
{
    const Tvl::Util::ViewPortInfo viewPort(
        Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(1000.0, 2000.0, 0.0), 4000.0, 4000.0, 0.0),
        QSize(400, 400));
    struct Case
    {
        float length;
        float width;
        bool usable;
    };
    for (const Case &c : { Case { 120.0f, 20.0f, true }, Case { 120.0f, 250.0f, false },
             Case { 800.0f, 20.0f, false }, Case { 0.5f, 20.0f, false } }) {
        const AisTarget target = namedTarget(244123456, c.length, c.width);
        EXPECT_EQ(TargetPainter::hasUsableDimensions(target), c.usable) << c.length;
        const TargetPainter::ReportRows rows = TargetPainter::reportRows(target, kNow);
        EXPECT_EQ(valueOf(rows, "Dimensions:") != "<none>", c.usable) << c.length;
        if (!c.usable) {
            EXPECT_FALSE(TargetPainter::targetSymbolOutline(viewPort, target).toScale);
        }
    }
}

TEST(TargetPainter, TheReportReadsAsTheOperatorExpects)
{
    AisTarget target = namedTarget(244123456, 120.0f, 20.0f);
    target.dynamicPart.speedOverGround = 10.25f;
    target.dynamicPart.heading = kNoFloat;
    target.dynamicPart.courseOverGround = 90.0f;
    target.dynamicPart.navStatus = 5;
    target.dynamicPart.time = kNow - 30.0;
    target.staticPart.antennaAcross = 3.0f;
    target.staticPart.antennaAlong = -20.0f;
    target.staticPart.shipType = 70;
    TargetPainter::ReportRows rows = TargetPainter::reportRows(target, kNow);
    EXPECT_EQ(valueOf(rows, "Name:"), "Noorder Zon");
    EXPECT_EQ(valueOf(rows, "Country:"), "Netherlands");
    EXPECT_EQ(valueOf(rows, "MMSI:"), "244123456");
    EXPECT_TRUE(valueOf(rows, "Type:").endsWith("(A)"));
    EXPECT_EQ(valueOf(rows, "Speed:"), "10.25 kts");
    EXPECT_EQ(valueOf(rows, "Heading:"), "??? deg");
    EXPECT_EQ(valueOf(rows, "CoG:"), "90 deg");
    EXPECT_EQ(valueOf(rows, "Dimensions:"), "120m x 20m");
    EXPECT_EQ(valueOf(rows, "Antenna Offset:"), "stb 3m, aft 20m");
    EXPECT_EQ(valueOf(rows, "Destination:"), "<none>");
    EXPECT_EQ(rows.back().first, "Age:");

    target.staticPart.draught = 7.5f;
    rows = TargetPainter::reportRows(target, kNow);
    EXPECT_EQ(valueOf(rows, "Dimensions:"), "120m x 20m x7.5m");

    // A selected MMSI missing from the store reports from a fresh state.
    rows = TargetPainter::reportRows(AisTarget(), kNow);
    EXPECT_EQ(valueOf(rows, "Name:"), "???");
    EXPECT_EQ(valueOf(rows, "Type:"), "?\?\?(A)");
    EXPECT_EQ(valueOf(rows, "Country:"), "??");
    EXPECT_EQ(valueOf(rows, "MMSI:"), "0");
    EXPECT_EQ(valueOf(rows, "Speed:"), "0 kts");
    EXPECT_EQ(valueOf(rows, "Heading:"), "0 deg");
}

TEST(TargetPainter, AMooredTargetMovingAtOneKnotLosesItsBallOnlyWithTheOverrule)
{
    AisTarget target = namedTarget(244123456, 120.0f, 20.0f);
    target.dynamicPart.time = kNow - 10.0;
    target.dynamicPart.navStatus = 5;
    target.dynamicPart.speedOverGround = 1.0f;
    const Tvl::Util::ViewPortInfo viewPort(
        Tvl::Math::OrientedBox2D(target.reference, 400.0, 400.0, 0.0), QSize(400, 400));
    // Heading north: the ball lies a quarter of the hull behind the middle, 30 m south.
    const QPoint ballPixel = viewPort.worldToScreen()
                                 .map(QPointF(target.reference.x, target.reference.y - 30.0))
                                 .toPoint();
    for (const bool overrule : { false, true }) {
        TargetDrawSettings settings;
        settings.overruleStatusOnSog = overrule;
        QImage image(viewPort.screenSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setWorldTransform(viewPort.worldToScreen());
        TargetPainter(settings, 0, kNow).paintTarget(painter, target, viewPort);
        painter.end();
        const QColor at = QColor::fromRgba(image.pixel(ballPixel));
        const bool black = at.alpha() == 255 && at.red() < 40 && at.green() < 40 && at.blue() < 40;
        EXPECT_EQ(black, !overrule) << overrule;
    }
}
