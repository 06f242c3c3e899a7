/*
 * Runs the geo locator commands against a Host made of callbacks instead of a real main window.
 * The callbacks read the fixture's flags when they are called, so a test alters the vessel's state
 * by assigning a member after construction. Results are read back from the shared collection or
 * from the adapter of the window that the commands open, and bus messages are handed in directly.
 */
#include "lineplanning/GeoLocatorCommands.h"
#include "lineplanning/DiaGeoLocators.h"
#include "lineplanning/GeoLocAdapter.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using Tvl::Math::Point3D;

namespace {

class GeoLocatorCommandsTest : public testing::Test
{
protected:
    // The file is not there yet, so the collection starts empty and whatever is saved later stays
    // within the temporary directory.
    GeoLocatorCommandsTest()
    {
        geoLocators.openFile(dir.filePath(QStringLiteral("GeoLocators.csv")));
        GeoLocatorCommands::Host host;
        host.vesselPosition = [this](Point3D &p, double &time) {
            // Returning false leaves the caller's point and time untouched, so they hold nothing
            // usable in that case.
            if (!positionKnown)
                return false;
            p = Point3D(500.0, 600.0, -2.0);
            time = 1700000000.0;
            return true;
        };
        host.online = [this] { return online; };
        host.folder = [this] { return dir.path(); };
        host.crs = [] { return Tvl::Math::CRSDef(); };
        commands = std::make_unique<GeoLocatorCommands>(
            &window, std::move(host), &geoLocators, &planning);
    }

    int count() { return geoLocators.collectionWrapper()->copy().count(); }

    // The directory comes first and is therefore removed last, after the service whose file lies
    // in it. The commands are destroyed before the window and the services they point to.
    QTemporaryDir dir;
    LinePlanningHandling planning;
    GeoLocatorHandling geoLocators { &planning };
    QWidget window;
    std::unique_ptr<GeoLocatorCommands> commands;
    bool online = false;
    bool positionKnown = false;
};

} // namespace

TEST_F(GeoLocatorCommandsTest, ActiveOffsetNeedsOnlineAndAPosition)
{
    // The three refused cases are neither condition, online alone and a position alone. None of
    // them may leave a mark behind.
    EXPECT_FALSE(commands->addAtActiveOffset());
    online = true;
    EXPECT_FALSE(commands->addAtActiveOffset());
    online = false;
    positionKnown = true;
    EXPECT_FALSE(commands->addAtActiveOffset());
    EXPECT_EQ(count(), 0);
    online = true;
    ASSERT_TRUE(commands->addAtActiveOffset());
    const Tvl::GL::GeoLocCollection held = geoLocators.collectionWrapper()->copy();
    ASSERT_EQ(held.count(), 1);
    EXPECT_EQ(held.items()[0].shape().at(0).x, 500.0);
    // The mark carries the time delivered with the vessel position, not the time of the call.
    EXPECT_EQ(held.items()[0].time(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
}

TEST_F(GeoLocatorCommandsTest, OneWindowFollowingTheBus)
{
    EXPECT_EQ(commands->window(), nullptr);
    commands->openWindow();
    DiaGeoLocators *first = commands->window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Geo Locators"));
    // Rejecting hides the window without destroying it, so the next openWindow() shows the same
    // object again and the pointer in first stays usable.
    first->reject();
    EXPECT_FALSE(first->isVisible());
    commands->openWindow();
    EXPECT_EQ(commands->window(), first);
    EXPECT_TRUE(first->isVisible());

    auto *result = new Tvl::Data::LineOffsetResult;
    result->offsetName = QStringLiteral("Transducer");
    result->offsetEasting = 10.0;
    result->offsetNorthing = 20.0;
    result->offsetHeight = 1.0;
    commands->receiveMessage(Tvl::OrvixShared::OrvixMessage(1, result));
    Point3D position;
    QString text;
    ASSERT_TRUE(first->adapter().currentPosition(position, text));
    // The steered offset's name is set between a leading dash and a suffix that tells it from
    // other position sources.
    EXPECT_EQ(text, QStringLiteral(" - Transducer (steered)"));
    EXPECT_EQ(position.y, 20.0);

    // Folders set at the start stay.
    auto *settings = new Tvl::OrvixShared::GlobalSettings;
    settings->ProjectFolder = QStringLiteral("/elsewhere");
    commands->receiveMessage(Tvl::OrvixShared::OrvixMessage(1, settings));
    EXPECT_EQ(first->adapter().importFolder(), dir.path());
    EXPECT_EQ(first->adapter().exportFolder(), dir.path());
}
