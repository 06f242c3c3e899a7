/*
 * Tests the clock settings page against a configuration whose first vehicle has a positioning
 * system, id 41, and a time system, id 42, to synchronise with. A test adjusts the configuration's
 * clock settings if needed, and load() builds a page on them. Mouse clicks then change the mode,
 * and the outcome is read from the copy that stored() returns or from the page's signal.
 */
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemTime.h"
#include "surveyconfig/widgets/widgetClock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class ClockPage : public ::testing::Test
{
protected:
    ClockPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto gnss = std::make_shared<SystemPositioning>();
        gnss->setId(41);
        gnss->setName(QStringLiteral("GNSS"));
        gnss->setState(1);
        config.vehicles[0].getSystems().append(gnss);
        auto zda = std::make_shared<SystemTime>();
        zda->setId(42);
        zda->setName(QStringLiteral("ZDA"));
        zda->setState(1);
        config.vehicles[0].getSystems().append(zda);
    }
    // Replaces any earlier page, so one test can load several settings in turn. The page is shown
    // and activated because click() sets the focus and sends mouse events.
    void load()
    {
        page = std::make_unique<widgetClock>(&config, 0xD8, nullptr);
        page->setItem(&config.clockSettings);
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    ClockSettings stored()
    {
        ClockSettings copy = config.clockSettings;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        T *found = page->findChild<T *>(QLatin1String(name));
        // Reports a missing child by name before the null pointer reaches the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QAbstractButton *button)
    {
        button->setFocus();
        // Aims near the left edge, at the indicator: a radio button or check box reacts only on
        // its indicator and text, so the centre of a wide one could miss.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetClock> page;
};

TEST_F(ClockPage, UntouchedSettingsComeBackExactly)
{
    ClockSettings &clock = config.clockSettings;
    // Each row has to survive load and store without a click, including system 99, which neither
    // added system has, and mode 5, which the clicks below never produce.
    const struct
    {
        int mode;
        int systemId;
        int interval;
        int windows;
    } cases[] = { { 2, 0, 60, 0 }, { 2, 0, 45, 45 }, { 1, 99, 20, 20 }, { 0, 0, 7, 0 }, { 5, 0, 20, 0 } };
    for (const auto &entry : cases) {
        clock.syncMode = entry.mode;
        clock.syncSystemId = entry.systemId;
        clock.adjustInterval = entry.interval;
        clock.adjustWindowsInterval = entry.windows;
        load();
        EXPECT_TRUE(stored() == clock) << entry.mode << " " << entry.interval;
    }
}

TEST_F(ClockPage, SystemListAndChosenModes)
{
    config.clockSettings.syncSystemId = 99;
    load();
    auto *systems = child<QComboBox>("cmbSyncSystem");
    ASSERT_EQ(systems->count(), 2);
    EXPECT_EQ(systems->itemText(1), "ZDA [Advised]");
    // An unlisted system: the last time system.
    EXPECT_EQ(systems->currentData().toInt(), 42);
    EXPECT_FALSE(systems->isEnabled());

    click(child<QRadioButton>("rbSyncSystem"));
    EXPECT_TRUE(systems->isEnabled());
    ClockSettings result = stored();
    EXPECT_EQ(result.syncMode, 1);
    // The loaded 99 is replaced by the system the combo shows once this mode is chosen by hand.
    EXPECT_EQ(result.syncSystemId, 42);
    EXPECT_EQ(result.adjustInterval, 20);

    click(child<QRadioButton>("rbSyncNTP"));
    click(child<QCheckBox>("cbSyncWindows"));
    result = stored();
    EXPECT_EQ(result.syncMode, 2);
    EXPECT_EQ(result.syncSystemId, 0);
    // Choosing a mode brings its own interval, 20 for a system and 30 here, and the Windows
    // interval takes the same value.
    EXPECT_EQ(result.adjustInterval, 30);
    EXPECT_EQ(result.adjustWindowsInterval, 30);
    // Whether a warning appears can depend on the machine, so only the relation is checked: the
    // tip is hidden exactly when a warning shows.
    const bool warned = !child<QLabel>("lbWarningAdminRights")->isHidden()
        || !child<QLabel>("lbWarningWinClockSync")->isHidden();
    EXPECT_EQ(child<QLabel>("lbTip")->isHidden(), warned);

    click(child<QRadioButton>("rbNotUsed"));
    result = stored();
    EXPECT_EQ(result.syncMode, 0);
    // The Windows box was ticked above, yet its interval is stored as 0 once synchronisation is
    // off.
    EXPECT_EQ(result.adjustWindowsInterval, 0);
    EXPECT_FALSE(child<QCheckBox>("cbSyncWindows")->isEnabled());
    EXPECT_FALSE(child<QLabel>("lbTip")->isHidden());
}

TEST_F(ClockPage, ModeChangesReachTheTree)
{
    load();
    // Neither expected value is -1, so a signal that never arrives fails the test.
    int mode = -1;
    int systemId = -1;
    // The lambda refers to the two locals while the page lives until the fixture is destroyed, so
    // the signal must not be raised after the test body ends.
    QObject::connect(page.get(), &widgetClock::clockSyncSystemChanged,
        [&](ClockSettings::eClockSyncMode m, int id) {
            mode = m;
            systemId = id;
        });
    click(child<QRadioButton>("rbSyncSystem"));
    EXPECT_EQ(mode, 1);
    // No system was picked: 42 is the one the combo preselects.
    EXPECT_EQ(systemId, 42);
}

} // namespace
