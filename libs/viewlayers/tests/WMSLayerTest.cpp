#include "viewlayers/WMSLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>

using Tvl::Math::CRSDef;
using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::WMSLayer;

namespace {

// Stands in for the service: a red image of the view's size over the view's rectangle.
struct FakeService
{
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    int delayMs = 0;

    WMSLayer::BuildFunction function() const
    {
        return [calls = calls, delay = delayMs](int, int alpha, CRSDef, ViewPortInfo vp, Rect2D *) {
            ++*calls;
            if (delay > 0)
                QThread::msleep(static_cast<unsigned long>(delay));
            auto result = std::make_shared<WMSLayer::Result>();
            result->image = QImage(vp.screenSize(), QImage::Format_ARGB32);
            result->image.fill(QColor(255, 0, 0, alpha));
            const Rect2D r = vp.area().boundingRect();
            result->pixelSizeX = (r.right - r.left) / vp.screenSize().width();
            result->pixelSizeY = (r.top - r.bottom) / vp.screenSize().height();
            result->topLeft = Tvl::Math::Point3D(r.left, r.top, 0.0);
            return result;
        };
    }
};

ViewPortInfo view(double shift)
{
    return ViewPortInfo(Rect2D(shift, 100, 100 + shift, 0), QSize(100, 100));
}

void waitIdle(WMSLayer &layer, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while ((layer.isBuilding() || layer.isBuildPending()) && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

class WMSLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer.setCrs(CRSDef(CRSDef::KindEpsg, L"3857"));
        layer.setBuildFunction(service.function());
    }
    FakeService service;
    QObject parent;
    WMSLayer layer { &parent };
};

} // namespace

TEST(WMSLayerAlphaTest, OpacityToAlpha)
{
    EXPECT_EQ(WMSLayer::alphaFor(50), 128);
    EXPECT_EQ(WMSLayer::alphaFor(100), 255);
    EXPECT_EQ(WMSLayer::alphaFor(0), 0);
    EXPECT_EQ(WMSLayer::alphaFor(120), 255);
}

TEST_F(WMSLayerTest, ConstructedAsMapServiceWithItsSettings)
{
    EXPECT_EQ(layer.layerSettings().Type, 6);
    EXPECT_FALSE(layer.layerSettings().ReadOnly);
    const QVariantMap expected { { "MapSource", 2 }, { "Opacity", 100 } };
    EXPECT_EQ(layer.layerSettings().properties, expected);
    layer.applySettings({ { "Other", 1 } });
    EXPECT_EQ(layer.settings(), expected);
    layer.applySettings({ { "Opacity", 50 } });
    EXPECT_EQ(layer.settings().value("Opacity").toInt(), 50);
    EXPECT_TRUE(layer.boundingRect().isNull());
    EXPECT_EQ(layer.paintPass(), 1);
}

TEST_F(WMSLayerTest, FiveViewChangesWithinTheDelayMakeOneBuild)
{
    QSignalSpy updates(&layer, qOverload<Rect2D>(&WMSLayer::HasUpdate));
    for (int i = 0; i < 5; ++i)
        layer.updateViewPort(view(i));
    waitIdle(layer);
    EXPECT_EQ(*service.calls, 1);
    EXPECT_EQ(layer.buildsStarted(), 1);
    ASSERT_EQ(updates.count(), 1);
    const Rect2D area = updates.at(0).at(0).value<Rect2D>();
    EXPECT_DOUBLE_EQ(area.left, 4.0);
    EXPECT_DOUBLE_EQ(area.right, 104.0);
    ASSERT_EQ(layer.shownTiles().size(), 1u);
    EXPECT_EQ(layer.tileLevels().levels[0].count(), 1);
}

TEST_F(WMSLayerTest, TheSameViewTwiceAsksOnce)
{
    layer.updateViewPort(view(0));
    waitIdle(layer);
    layer.updateViewPort(view(0));
    EXPECT_FALSE(layer.isBuildPending());
    waitIdle(layer);
    EXPECT_EQ(*service.calls, 1);
}

TEST_F(WMSLayerTest, AChangeDuringABuildGivesExactlyOneMore)
{
    service.delayMs = 400;
    layer.setBuildFunction(service.function());
    layer.updateViewPort(view(0));
    QElapsedTimer timer;
    timer.start();
    while (!layer.isBuilding() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(layer.isBuilding());
    layer.updateViewPort(view(10));
    layer.updateViewPort(view(20));
    waitIdle(layer, 5000);
    EXPECT_EQ(*service.calls, 2);
}

TEST_F(WMSLayerTest, NoCrsNoBuild)
{
    WMSLayer plain(&parent);
    plain.setBuildFunction(service.function());
    plain.updateViewPort(view(0));
    waitIdle(plain);
    EXPECT_EQ(*service.calls, 0);
    EXPECT_EQ(plain.buildsStarted(), 0);
}

TEST_F(WMSLayerTest, RenderBuildsAtOnceAndPaints)
{
    layer.applySettings({ { "Opacity", 100 } });
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(layer.render(view(0), &painter, nullptr));
    painter.end();
    EXPECT_EQ(*service.calls, 1);
    EXPECT_FALSE(layer.isBuilding());
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
    // The finished watcher reports no second time.
    QSignalSpy updates(&layer, qOverload<Rect2D>(&WMSLayer::HasUpdate));
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 0);
    layer.clear();
    EXPECT_TRUE(layer.tileLevels().isEmpty());
    EXPECT_TRUE(layer.shownTiles().empty());
}

// A layer that goes (its window closed) while its image is built keeps nothing of that build
// once the worker ends: the image it would have shown is freed with the rest.
TEST(WMSLayerLifetimeTest, ALayerGoneDuringABuildLeavesNothingOfIt)
{
    auto built = std::make_shared<std::weak_ptr<WMSLayer::Result>>();
    std::atomic<bool> started { false };
    {
        WMSLayer layer;
        layer.setCrs(CRSDef(CRSDef::KindEpsg, L"3857"));
        layer.setBuildFunction([built, &started](int, int, CRSDef, ViewPortInfo vp, Rect2D *) {
            started = true;
            QThread::msleep(300);
            auto result = std::make_shared<WMSLayer::Result>();
            result->image = QImage(vp.screenSize(), QImage::Format_ARGB32);
            *built = result;
            return result;
        });
        layer.updateViewPort(view(0));
        QElapsedTimer timer;
        timer.start();
        while (!started && timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(layer.isBuilding());
    }
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(built->expired());
}
