/*
 * Checks the time system's page: what it shows, what it stores, and what it hides in restricted
 * mode. The fixture adds a clock system to a default configuration and keeps a plain pointer to
 * it. Tests set up that system before load(), because the page is filled there, and stored() then
 * returns a copy the page has written to.
 */
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetTime.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class TimePage : public ::testing::Test
{
protected:
    TimePage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto time = std::make_shared<SystemTime>();
        time->setId(30);
        time->setName(QStringLiteral("ZDA Clock"));
        time->setState(1);
        config.vehicles[0].getSystems().append(time);
        system = time.get();
    }
    void load(int flags = 0xD8)
    {
        page = std::make_unique<widgetTime>(&config, flags, nullptr);
        page->setItem(system);
    }
    SystemTime stored()
    {
        // Starting from the system's own values means that a field the page does not write
        // compares as unchanged.
        SystemTime copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    int offsetId(const char *name) const
    {
        for (const OffsetLocation &offset : config.vehicles[0].getOffsets()) {
            if (offset.getName() == QLatin1String(name))
                return offset.getId();
        }
        // No location has the name; real ids are compared against this result, so a misspelt name
        // does not pass for a location.
        return -1;
    }

    SurveyConfiguration config;
    SystemTime *system = nullptr;
    std::unique_ptr<widgetTime> page;
};

TEST_F(TimePage, ShowsNameStateAndLocation)
{
    system->setOffsetId(offsetId("GPS"));
    load();
    EXPECT_EQ(page->pageTitle(), "ZDA Clock");
    EXPECT_EQ(page->getItemType(), ItemTypeSystemTime);
    EXPECT_EQ(page->getSystemKind(), 6);
    auto *location = page->findChild<QComboBox *>(QStringLiteral("cmbLocation"));
    EXPECT_EQ(location->currentText(), "GPS");
    EXPECT_TRUE(stored().equals(*system));
}

TEST_F(TimePage, ALocationNoListHoldsStaysUntilOneIsChosen)
{
    system->setOffsetId(99);
    load();
    auto *location = page->findChild<QComboBox *>(QStringLiteral("cmbLocation"));
    // The list falls back to its first row for the unknown id 99, yet storing must not replace 99
    // with that row's id.
    EXPECT_EQ(location->currentIndex(), 0);
    EXPECT_EQ(stored().getOffsetId(), 99);
    // Chosen with keys, the first entry too.
    location->setFocus();
    QTest::keyClick(location, Qt::Key_Down);
    // Down and Up end on row 0, where the list began. The index alone therefore cannot tell a
    // choice from no choice; the page has to notice the key presses themselves.
    QTest::keyClick(location, Qt::Key_Up);
    const SystemTime result = stored();
    EXPECT_EQ(result.getOffsetId(), location->itemData(0).toInt());
    for (const ObservationDef &observation : result.getObservations())
        EXPECT_EQ(observation.getOffsetId(), location->itemData(0).toInt());
}

TEST_F(TimePage, TypedNameAndRestrictedState)
{
    system->setState(0);
    load(0xD8 | EditorRestricted);
    auto *active = page->findChild<QComboBox *>(QStringLiteral("cmbActive"));
    // isHidden tells whether the widget itself was hidden. isVisible would be false here anyway,
    // as the page is never shown.
    EXPECT_TRUE(active->isHidden());
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtName"));
    name->setFocus();
    // With the old name selected, typing replaces it instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("PPS"));
    EXPECT_EQ(page->pageTitle(), "PPS");
    const SystemTime result = stored();
    EXPECT_EQ(result.getName(), "PPS");
    // State 0, set before loading, must survive although its combo box is hidden.
    EXPECT_EQ(result.getState(), 0);
}

} // namespace
