/*
 * Drives the chart layer for AIS targets with synthetic mouse events, settings maps and renders,
 * against a target store holding one known target. Store and layer share a fixed clock, so the age
 * of a report is exact and does not depend on how long a test runs. Rendering finishes later than
 * the call that starts it, so tests wait for the layer to be idle before they look at an image,
 * the report panel or a selection that a render may change. The last test needs no layer and
 * checks the symbol geometry directly.
 */
#include "chartview/TargetLayer.h"
#include "chartview/TargetPainter.h"
#include "modules/targets/TargetAccess.h"

#include "data/raw/RawDataTarget.h"
#include "math/CRSDef.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr qint32 kMmsi = 244123456;
// The time both clocks return. The fixture's report is stamped 10 earlier, at 4990, so its age is
// 10 in every test.
constexpr double kNow = 5000.0;

class TargetLayerTest : public testing::Test
{
protected:
    TargetLayerTest()
        : store([] { return kNow; })
        , layer(nullptr, &store, [] { return kNow; })
    {
        store.setCachePath(QString());
        // The projection is in place before the first report arrives. Longitude 3.0 is the central
        // meridian of this UTM zone, 31 north.
        store.setProjection(Tvl::Math::CRSDef(32631));
        addTarget(kMmsi, 3.0, 52.0, kNow - 10.0);
        // The list is a reference into the store and is used only between lock and unlock; the
        // position is copied out before the lock is released.
        const AisTargetList &list = store.lockTargets();
        position = list.targets().at(kMmsi).reference;
        store.unlockTargets();
        // 1000 m across 500 pixels gives 2 m a pixel, with the target in the middle of the view.
        layer.updateViewPort(Tvl::Util::ViewPortInfo(
            Tvl::Math::OrientedBox2D(position, 1000.0, 1000.0, 0.0), QSize(500, 500)));
        // Records the addresses instead of opening them, so a test can check which page was asked
        // for.
        layer.setUrlOpener([this](const QString &url) { opened.append(url); });
    }

    void addTarget(qint32 mmsi, double lon, double lat, double time)
    {
        Tvl::Data::RawDataTarget item;
        Tvl::Data::TargetPosition report;
        report.targetId = mmsi;
        report.longitude = lon;
        report.latitude = lat;
        report.time = time;
        report.heading = 45.0f;
        item.positionReports().push_back(report);
        store.update(item);
    }

    // Rounds to whole pixels, so the result can be half a pixel, or 1 m in this view, off along
    // each axis.
    QPoint screenOf(const Tvl::Math::Point3D &world) const
    {
        return layer.viewPort().worldToScreen().map(QPointF(world.x, world.y)).toPoint();
    }

    // Returns whether the layer took the click. A new QMouseEvent starts out accepted, so false
    // means that the layer ignored it explicitly.
    bool release(Qt::MouseButton button, const QPoint &at)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, at, button, button, Qt::NoModifier);
        layer.mouseReleaseEvent(&event);
        return event.isAccepted();
    }

    bool waitForRender()
    {
        // Waiting this way keeps the event loop running, so queued signals are still delivered.
        // After 5000 ms it gives up and returns false.
        return QTest::qWaitFor([this] { return !layer.renderBusy(); }, 5000);
    }

    // Has to stand before the layer, which is given its address: members are constructed in this
    // order and destroyed in reverse.
    TargetAccess store;
    TargetLayer layer;
    Tvl::Math::Point3D position;
    QStringList opened;
};

} // namespace

TEST_F(TargetLayerTest, ItsOwnSettingsAreThoseOfTheReadOnlyTargetKind)
{
    const auto &own = layer.layerSettings();
    EXPECT_EQ(own.Type, 11);
    EXPECT_TRUE(own.Visible);
    EXPECT_TRUE(own.ReadOnly);
    EXPECT_EQ(own.properties.value("MarkLostTargetAge").toInt(), 360);
    EXPECT_EQ(own.properties.value("HideLostTargetAge").toInt(), 480);
    EXPECT_EQ(own.properties.value("Opacity").toInt(), 200);
    // The rectangle is null even though the store already holds a target, so it says nothing about
    // where targets lie.
    EXPECT_TRUE(layer.boundingRect().isNull());
    EXPECT_EQ(layer.paintPass(), 1);
}

// MarkLostTargetAge decides whether a map is read at all. The first map lacks it, so its 100 and
// 50 are ignored and 480 and 200 remain.
TEST_F(TargetLayerTest, SettingsAreReadOnlyWithTheMarkAge)
{
    QVariantMap map { { "HideLostTargetAge", 100 }, { "OverruleStatusOnSOG", true },
        { "OverruleSOG", 1.5 }, { "Opacity", 50 } };
    layer.applySettings(map);
    EXPECT_EQ(layer.drawSettings().hideLostAge, 480.0);
    EXPECT_EQ(layer.drawSettings().opacity, 200);

    layer.applySettings(QVariantMap { { "MarkLostTargetAge", 90 } });
    EXPECT_EQ(layer.drawSettings().opacity, 200);
    // Once the map is read, a missing hide age becomes 0, while the opacity that is missing as
    // well keeps its 200.
    EXPECT_EQ(layer.drawSettings().hideLostAge, 0.0);
    const QVariant mark = layer.settings().value("MarkLostTargetAge");
    EXPECT_EQ(mark.userType(), QMetaType::Int);
    EXPECT_EQ(mark.toInt(), 90);
}

TEST_F(TargetLayerTest, OnlyTheRightButtonSelects)
{
    // Both clicks land exactly on the target, so it is the button and not the place that makes the
    // layer ignore them.
    EXPECT_FALSE(release(Qt::LeftButton, screenOf(position)));
    EXPECT_FALSE(release(Qt::MiddleButton, screenOf(position)));
    EXPECT_EQ(layer.selectedMmsi(), 0);
}

TEST_F(TargetLayerTest, ARightClickOnATargetSelectsItAndOnTheReportOpensItsPage)
{
    // Nothing is selected and nothing lies in this corner, so the click is left for others to
    // handle.
    EXPECT_FALSE(release(Qt::RightButton, QPoint(5, 495)));
    EXPECT_TRUE(release(Qt::RightButton, screenOf(position)));
    EXPECT_EQ(layer.selectedMmsi(), kMmsi);
    // Lets any render already under way finish before the next one is started.
    ASSERT_TRUE(waitForRender());
    // A render for the selection gives the report panel at the top left.
    layer.startRender();
    ASSERT_TRUE(waitForRender());
    EXPECT_TRUE(release(Qt::RightButton, QPoint(3, 3)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), TargetLayer::shipPagePrefix() + QString::number(kMmsi));
    EXPECT_TRUE(opened.first().contains("/en/ais/details/ships/mmsi:"));
    // A click on the panel opens the page without counting as a click on empty sea, so the
    // selection stays.
    EXPECT_EQ(layer.selectedMmsi(), kMmsi);

    // Empty sea clears the selection, and then is no longer taken.
    EXPECT_TRUE(release(Qt::RightButton, QPoint(495, 5)));
    EXPECT_EQ(layer.selectedMmsi(), 0);
    ASSERT_TRUE(waitForRender());
    EXPECT_FALSE(release(Qt::RightButton, QPoint(495, 5)));
}

TEST_F(TargetLayerTest, TheNearestTargetWinsWhereSymbolsOverlap)
{
    const qint32 other = 244000001;
    // At 52 degrees north 0.00003 degrees of longitude is about 2 m, roughly one pixel here, so
    // both symbols cover the clicked point.
    addTarget(other, 3.00003, 52.0, kNow - 10.0);
    const AisTargetList &list = store.lockTargets();
    const Tvl::Math::Point3D second = list.targets().at(other).reference;
    store.unlockTargets();
    ASSERT_LT(std::hypot(second.x - position.x, second.y - position.y), 5.0);
    // The point lies three tenths of the way to the second target, so the first is nearer and has
    // to win although the other was added later.
    const Tvl::Math::Point3D nearFirst(
        position.x + 0.3 * (second.x - position.x), position.y + 0.3 * (second.y - position.y));
    EXPECT_TRUE(release(Qt::RightButton, screenOf(nearFirst)));
    EXPECT_EQ(layer.selectedMmsi(), kMmsi);
}

TEST_F(TargetLayerTest, ARenderPaintsTheTargetWhereItLies)
{
    // The signal is overloaded, so the variant with a rectangle has to be named. One render is
    // expected to emit it once.
    QSignalSpy updates(&layer, qOverload<Tvl::Math::Rect2D>(&TargetLayer::HasUpdate));
    layer.startRender();
    ASSERT_TRUE(waitForRender());
    EXPECT_EQ(updates.size(), 1);
    QImage image(500, 500, QImage::Format_ARGB32_Premultiplied);
    // Starting from full transparency, an alpha above 0 means that the layer painted that pixel.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.paint(&painter);
    painter.end();
    const QPoint at = screenOf(position);
    EXPECT_GT(qAlpha(image.pixel(at)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);

    // Panned by 100 m before the next render, the old image moves with the chart.
    layer.updateViewPort(Tvl::Util::ViewPortInfo(
        Tvl::Math::OrientedBox2D(
            Tvl::Math::Point3D(position.x + 100.0, position.y), 1000.0, 1000.0, 0.0),
        QSize(500, 500)));
    // Wiped so that pixels from the first paint cannot satisfy the check. No render was started
    // since the pan, and 100 m moves the target 50 pixels to the left.
    image.fill(Qt::transparent);
    QPainter moved(&image);
    layer.paint(&moved);
    moved.end();
    EXPECT_GT(qAlpha(image.pixel(screenOf(position))), 0);
    EXPECT_NE(screenOf(position), at);
}

// The report has age 10 and the hide age becomes 5, so the next render drops the target and the
// selection falls back to 0.
TEST_F(TargetLayerTest, ASelectedTargetPastTheHideAgeIsDropped)
{
    ASSERT_TRUE(release(Qt::RightButton, screenOf(position)));
    ASSERT_TRUE(waitForRender());
    // The mark age has to be in the map too, as the hide age would otherwise not be read.
    layer.applySettings(QVariantMap { { "MarkLostTargetAge", 1 }, { "HideLostTargetAge", 5 } });
    layer.startRender();
    ASSERT_TRUE(waitForRender());
    EXPECT_EQ(layer.selectedMmsi(), 0);
}

TEST(TargetPainter, AUnnamedTargetIsAnEightByFourMillimetreTriangle)
{
    const Tvl::Util::ViewPortInfo viewPort(
        Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(0.0, 0.0), 1000.0, 1000.0, 0.0),
        QSize(500, 500));
    AisTarget target = AisTarget::made(1);
    const TargetSymbol symbol = TargetPainter::targetSymbolOutline(viewPort, target);
    ASSERT_EQ(symbol.outline.count(), 3u);
    EXPECT_FALSE(symbol.toScale);
    // 2 m a pixel: 8 mm of screen are 2 m times the pixels in 8 mm.
    const double metres = 2.0 * viewPort.pixelsPerMeter() * 0.008;
    // Points 0 and 1 span the length along x. At 4000 pixels per metre of screen, for example, 8
    // mm are 32 pixels and so 64 m in the chart.
    EXPECT_NEAR(symbol.outline.at(1).x - symbol.outline.at(0).x, metres, 1e-9);
    // With a name and dimensions the symbol changes from a fixed screen size to a five point hull
    // in true size.
    target.staticPart.name = QStringLiteral("Alpha");
    target.staticPart.length = 100.0f;
    target.staticPart.width = 20.0f;
    const TargetSymbol ship = TargetPainter::targetSymbolOutline(viewPort, target);
    ASSERT_EQ(ship.outline.count(), 5u);
    EXPECT_TRUE(ship.toScale);
    // The hull is centred on the target along x: a length of 100 puts the bow at 50, and the
    // neighbouring point lies 20 m behind it at 30.
    EXPECT_DOUBLE_EQ(ship.outline.at(2).x, 50.0);
    EXPECT_DOUBLE_EQ(ship.outline.at(1).x, 30.0);
}
