/*
 * Drives the 3D setup dialog without showing it: a record goes in through the constructor, child
 * widgets are found by object name and changed or clicked, and the result is read back with
 * settings(). The tests cover an unchanged round trip, the ordering of ranges, restoring the
 * defaults and a survey without vehicles. Each builds its own configuration, whose vehicles fill
 * the lists of the dialog.
 */
#include "acquisition/settings/GlobalSettings.h"
#include "display3d/DiaSetup3DWidget.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QCheckComboBox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The order matters to the tests: they track the first vehicle and hide the last one, and the list
// count relies on there being exactly two.
Tvl::SurveyConfig::SurveyConfiguration twoVehicles()
{
    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::SurveyConfig::Creator creator;
    config.vehicles.append(creator.createVehicleSetup(QStringLiteral("Ship")));
    config.vehicles.append(creator.createBasicVehicle(QStringLiteral("Tender")));
    return config;
}

// Searches the whole child tree for both the type and the object name, and gives null if either
// differs. Callers use the pointer unchecked, so the names here have to follow those in the
// dialog.
template <class W> W *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<W *>(QString::fromLatin1(name));
}

} // namespace

TEST(DiaSetup3DWidget, OkWithoutChangesGivesTheRecordBackWithABlackFan)
{
    const auto config = twoVehicles();
    const Tvl::OrvixShared::GlobalSettings global;
    D3DSettings settings;
    settings.trackingItemId = config.vehicles.first().getId();
    settings.hiddenVehicles = {config.vehicles.last().getId()};
    // Red goes in and black is expected back: the fan colour is the one field the dialog does not
    // hand through. The comparison of whole records also catches any other field that changes on
    // the way.
    settings.beamFanColor = Qt::red;
    settings.colorMode = 3;
    settings.zScale = 2.5;
    DiaSetup3DWidget dialog(settings, config, global);
    D3DSettings expected = settings;
    expected.beamFanColor = Qt::black;
    EXPECT_EQ(dialog.settings(), expected);
}

TEST(DiaSetup3DWidget, RangesComeBackOrdered)
{
    const auto config = twoVehicles();
    const Tvl::OrvixShared::GlobalSettings global;
    DiaSetup3DWidget dialog(D3DSettings(), config, global);
    // The minimum is put above the maximum; the pair must come back swapped, not clamped or
    // rejected.
    child<QDoubleSpinBox>(dialog, "spMinBathy")->setValue(10.0);
    child<QDoubleSpinBox>(dialog, "spMaxBathy")->setValue(-10.0);
    EXPECT_EQ(dialog.settings().bathyRange, std::make_pair(-10.0, 10.0));
}

TEST(DiaSetup3DWidget, RestoreDefaultsTwiceListsEveryItemOnce)
{
    const auto config = twoVehicles();
    const Tvl::OrvixShared::GlobalSettings global;
    D3DSettings settings;
    settings.maxAge = 200;
    DiaSetup3DWidget dialog(settings, config, global);
    // Answers the question in place of the user, so the click on the button runs to its end
    // without waiting. Returning true lets the restore go ahead.
    dialog.setConfirmation([](const QString &text) {
        EXPECT_EQ(text, QStringLiteral("Restore Default Settings?"));
        return true;
    });
    auto *vehicles = child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbVisibleVehicles");
    const int listed = vehicles->count();
    // A dialog without vehicles shows how many fixed items the list holds, so the expected count
    // is that number plus two vehicles and stays right if fixed items are added.
    const Tvl::SurveyConfig::SurveyConfiguration none;
    DiaSetup3DWidget empty(settings, none, global);
    const int commandItems = child<Tvl::Widgets::QCheckComboBox>(empty, "cmbVisibleVehicles")->count();
    EXPECT_EQ(listed, commandItems + 2);
    auto *buttons = child<QDialogButtonBox>(dialog, "buttonBox");
    buttons->button(QDialogButtonBox::RestoreDefaults)->click();
    // The second click would show up as a longer list if refilling appended to the items already
    // there.
    buttons->button(QDialogButtonBox::RestoreDefaults)->click();
    EXPECT_EQ(vehicles->count(), listed);
    const D3DSettings back = dialog.settings();
    EXPECT_EQ(back.maxAge, 60);
    EXPECT_TRUE(back.hiddenVehicles.empty());
    // After a restore the tracked item is the first vehicle of the configuration, as the selection
    // is made from the list and not kept from the record.
    EXPECT_EQ(back.trackingItemId, config.vehicles.first().getId());
    EXPECT_EQ(back.maxPointsInBuffer, 500000);
}

TEST(DiaSetup3DWidget, WithoutVehiclesTheTrackListStartsWithTheSeparator)
{
    const Tvl::SurveyConfig::SurveyConfiguration config;
    const Tvl::OrvixShared::GlobalSettings global;
    D3DSettings settings;
    settings.showBeamFan = false;
    settings.beamFanDrawInterval = 7;
    DiaSetup3DWidget dialog(settings, config, global);
    auto *vehicles = child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbVisibleVehicles");
    EXPECT_TRUE(vehicles->hasSelectAllItems());
    EXPECT_TRUE(vehicles->uncheckedItemIdSet().empty());
    auto *track = child<QComboBox>(dialog, "cmbTrack");
    ASSERT_GE(track->count(), 1);
    // An entry without item data is taken as the separator. With vehicles configured, their
    // entries would come before it.
    EXPECT_FALSE(track->itemData(0).isValid());
    // The interval is disabled but still returned.
    EXPECT_FALSE(child<QSpinBox>(dialog, "spEveryBeam")->isEnabled());
    EXPECT_EQ(dialog.settings().beamFanDrawInterval, 7);
}
