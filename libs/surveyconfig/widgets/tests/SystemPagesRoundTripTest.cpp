/*
 * Visits every entry of the editor's navigation tree without editing anything and expects the same
 * XML document back, byte for byte. The fixture file is extended with systems whose values are
 * easily lost in a form, then written and read once before the editor gets it. A page that stores
 * rounded, reordered or default values when it is left would show up as a difference.
 */
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// EXPECT is used because ASSERT returns without a value, which does not compile in a function with
// a result. After a failed save the test goes on with the bytes as they are.
QByteArray xmlOf(const SurveyConfiguration &config)
{
    QByteArray bytes;
    EXPECT_TRUE(config.saveToByteArray(bytes));
    return bytes;
}

sMountingAngles angles(double pitch, double roll, double heading)
{
    sMountingAngles mounting;
    mounting.pitch = pitch;
    mounting.roll = roll;
    mounting.heading = heading;
    return mounting;
}

// The editor's fixture with a two-head multibeam of snippet backscatter and a combined head
// whose receiver differs, a laser with a correction table, and a single-beam system with values
// its boxes cannot show.
SurveyConfiguration fixtureWithSoundingSystems()
{
    SurveyConfiguration config;
    EXPECT_TRUE(config.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/editor_fixture.xml")));
    Vehicle &vessel = config.vehicles[0];
    const int32_t location = vessel.getOffsets().first().getId();

    auto multibeam = std::make_shared<SystemMultibeam>(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    multibeam->setId(41);
    multibeam->setName(QStringLiteral("Multibeam"));
    multibeam->setDeviceId(4);
    multibeam->setLatency(0.0012345);
    // The many decimals are there to be lost: a page that wrote back a rounded display would
    // change the document.
    multibeam->getTransducer(0).setTxMounting(angles(0.1234567, -1.7654321, 180.000001));
    // These differ from the transmitter's angles, so a page that used one set for both would be
    // noticed.
    multibeam->getTransducer(0).setRxMounting(angles(0.5, 0.25, 0.125));
    multibeam->getTransducer(0).setTxOffsetId(location);
    multibeam->getTransducer(0).setRxOffsetId(location);
    multibeam->getTransducer(1).setSlotId(2);
    BackscatterSource snippets;
    snippets.type = 2;
    snippets.recordIds = { 7028 };
    snippets.description = QStringLiteral("Snippets");
    multibeam->setBackscatterSource(snippets);
    vessel.getSystems().append(multibeam);

    auto laser = std::make_shared<SystemLaser>();
    laser->setId(42);
    laser->setName(QStringLiteral("Laser"));
    laser->setDeviceId(4);
    laser->setOffsetId(location);
    laser->setMounting(0.0000123, 359.9999, -0.5);
    LaserBeamCorrections &corrections = laser->getBeamCorrections();
    corrections.mode = 3;
    corrections.setEntry({ 1, 0.12345678901, -0.5, 0.001 });
    // The beams 1 and 5 leave a gap, so rows stored by their position instead of their number
    // would change the document.
    corrections.setEntry({ 5, 1.0, 2.0, 3.0 });
    vessel.getSystems().append(laser);

    // The single-beam system comes with the fixture file, so it is looked up by its type and
    // changed in place.
    for (const auto &system : vessel.getSystems()) {
        if (auto *sbe = dynamic_cast<SystemSbe *>(system.get())) {
            sbe->setManualSoundVelocity(0.0);
            sbe->setCalculationMode(7);
            sbe->setLatency(0.0101);
        }
    }
    // As read back from its file, so the comparison sees the file's own precision.
    SurveyConfiguration reread;
    EXPECT_TRUE(reread.loadFromByteArray(xmlOf(config)));
    return reread;
}

TEST(SystemPagesRoundTrip, EveryPageVisitedUneditedGivesTheSameDocument)
{
    const SurveyConfiguration fixture = fixtureWithSoundingSystems();
    const QByteArray before = xmlOf(fixture);
    // Both sides of the later comparison start from this document. A multibeam lost on saving
    // would be missing from both, and the test would pass without having tried its page.
    ASSERT_TRUE(before.contains("Multibeam") && before.contains("RecordCount=\"1\""));
    // The two values differ in the bit 0x10; the document must survive with and without it.
    for (int flags : { 0xC8, 0xD8 }) {
        widgetSurveyConfig editor(flags);
        editor.setSurveyConfig(fixture);
        editor.resize(1000, 800);
        editor.show();
        auto *tree = editor.findChild<QTreeWidget *>(QStringLiteral("navBar"));
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            tree->setCurrentItem(*it);
            // Lets pending events run while the entry is still selected, before the next one takes
            // its place.
            QApplication::processEvents();
        }
        const SurveyConfiguration &result = editor.getSurveyConfig();
        EXPECT_EQ(result.compareChanges(fixture), 0U) << flags;
        // Stricter than compareChanges, as it also covers whatever that comparison does not look
        // at.
        EXPECT_EQ(xmlOf(result), before) << flags;
        // An unchanged document proves little if a page was never built, so the three sounding
        // pages must exist after the walk.
        EXPECT_NE(editor.findChild<QWidget *>(QStringLiteral("widgetMultibeam")), nullptr) << flags;
        EXPECT_NE(editor.findChild<QWidget *>(QStringLiteral("widgetLaser")), nullptr) << flags;
        EXPECT_NE(editor.findChild<QWidget *>(QStringLiteral("widgetSingleBeam")), nullptr) << flags;
    }
}

} // namespace
