/*
 * Checks that the targets page shows one AIS system and writes edits back without disturbing what
 * was not touched. A fresh fixture per test puts the system into a default configuration. Tests
 * change that system first, then call load(), which builds the page and shows the system, and then
 * stored(). That call lets the page write into a copy, so the original stays available for
 * comparison.
 */
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetTargets.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class TargetsPage : public ::testing::Test
{
protected:
    TargetsPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto targets = std::make_shared<SystemTargets>();
        targets->setId(70);
        targets->setName(QStringLiteral("AIS"));
        targets->setState(1);
        config.vehicles[0].getSystems().append(targets);
        // The local shared_ptr ends with the constructor, so this raw pointer relies on the share
        // held by the vehicle's list.
        system = targets.get();
    }
    void load()
    {
        page = std::make_unique<widgetTargets>(&config, 0xD8, nullptr);
        page->setItem(system);
    }
    SystemTargets stored()
    {
        SystemTargets copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    int offsetId(const char *name) const
    {
        for (const OffsetLocation &offset : config.vehicles[0].getOffsets()) {
            if (offset.getName() == QLatin1String(name))
                return offset.getId();
        }
        return -1;
    }

    SurveyConfiguration config;
    SystemTargets *system = nullptr;
    // Declared after config, so it is destroyed first: the page was given a pointer to config.
    std::unique_ptr<widgetTargets> page;
};

} // namespace

TEST_F(TargetsPage, UntouchedSystemComesBackExactly)
{
    system->setLatency(0.000123);
    system->setOffsetId(offsetId("GPS"));
    load();
    EXPECT_EQ(page->pageTitle(), "AIS");
    EXPECT_EQ(page->getItemType(), 28);
    EXPECT_EQ(page->getSystemKind(), 9);
    auto *latency = page->findChild<Tvl::Widgets::QDoubleSpinBoxEx *>(QStringLiteral("spLatency"));
    // Latency is held in seconds and shown in milliseconds with one decimal: 0.000123 s is 0.123
    // ms, shown as 0.1. Storing the shown text would give 0.0001, which the exact comparison below
    // would catch.
    EXPECT_EQ(latency->text(), "0.1");
    EXPECT_EQ(page->findChild<QComboBox *>(QStringLiteral("cmbLocation"))->currentText(), "GPS");
    EXPECT_EQ(page->findChild<QComboBox *>(QStringLiteral("cmbTargetType"))->currentText(),
        "AIS Targets");
    const SystemTargets result = stored();
    EXPECT_EQ(result.getLatency(), 0.000123);
    EXPECT_TRUE(result.equals(*system));
}

TEST_F(TargetsPage, EditsReachTheSystemAndAreReported)
{
    load();
    QSignalSpy modified(page.get(), &widgetBase::onModified);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtName"));
    name->setFocus();
    // Nothing is selected, so the key is added to the end and AIS becomes AIS2.
    QTest::keyClicks(name, QStringLiteral("2"));
    EXPECT_GE(modified.count(), 1);
    page->findChild<Tvl::Widgets::QDoubleSpinBoxEx *>(QStringLiteral("spLatency"))->setValue(12.5);
    auto *location = page->findChild<QComboBox *>(QStringLiteral("cmbLocation"));
    const int echo = location->findText(QStringLiteral("Echosounder"));
    ASSERT_GE(echo, 0);
    location->setCurrentIndex(echo);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it itself.
    emit location->activated(echo);
    const SystemTargets result = stored();
    EXPECT_EQ(result.getName(), "AIS2");
    EXPECT_DOUBLE_EQ(result.getLatency(), 0.0125);
    for (const ObservationDef &observation : result.getObservations())
        EXPECT_EQ(observation.getOffsetId(), offsetId("Echosounder"));
}
