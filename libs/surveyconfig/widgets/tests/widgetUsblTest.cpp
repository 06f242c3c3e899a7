/*
 * Checks the USBL page, above all that values it cannot display exactly are kept and that typed or
 * chosen ones are stored. The fixture adds one system to a default configuration; tests adjust it,
 * call load() and work the widgets with real key and mouse events. stored() writes to a copy, so
 * the system itself keeps its first values even when a test stores several times.
 */
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetUsbl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class UsblPage : public ::testing::Test
{
protected:
    UsblPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto usbl = std::make_shared<SystemUsbl>();
        usbl->setId(33);
        usbl->setName(QStringLiteral("HiPAP"));
        usbl->setState(1);
        usbl->setLatency(0.1);
        config.vehicles[0].getSystems().append(usbl);
        system = usbl.get();
    }
    void load()
    {
        page = std::make_unique<widgetUsbl>(&config, 0xD8, nullptr);
        page->setItem(system);
        page->show();
        // Keyboard focus takes effect only in an active window, and the tests send keys to focused
        // widgets.
        QApplication::setActiveWindow(page.get());
    }
    SystemUsbl stored()
    {
        SystemUsbl copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        T *found = page->findChild<T *>(QLatin1String(name));
        // The ASSERT macros need a function returning void, so this check names the missing widget
        // and the null still goes to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type(QComboBox *combo, const QString &text)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        // Clears the old text first, so that keys typed next form the whole entry.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), text);
    }

    SurveyConfiguration config;
    SystemUsbl *system = nullptr;
    std::unique_ptr<widgetUsbl> page;
};

TEST_F(UsblPage, UntouchedValuesComeBackExactly)
{
    // No driver offers slots: the list is "Not Used", the stored slot stays.
    system->setSlotId(7);
    system->setHeadingOffset(10.555);
    system->setHeadingOffsetUsed(true);
    system->setHeadingReference(9);
    system->setStabilization(2);
    system->setOffsetId(98);
    system->setBeaconOffsetId(99);
    system->setLatency(0.012345);
    load();
    auto *slot = child<QComboBox>("cmbSlotID");
    EXPECT_FALSE(slot->isEnabled());
    EXPECT_EQ(slot->currentText(), "7");
    // Two decimals are shown, so storing the text would turn 10.555 into 10.55.
    EXPECT_EQ(child<QComboBox>("cmbHeadingOffset")->currentText(), "10.55");
    // Reference 9 has no entry of its own; the first row is shown and 9 must still be stored.
    EXPECT_EQ(child<QComboBox>("cmbHorRef")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cmbStabilized")->currentText(), "Pitch-Roll Stabilized (World Frame)");
    EXPECT_TRUE(stored().equals(*system));
}

TEST_F(UsblPage, LatencyAndHeadingOffsets)
{
    system->setHeadingOffset(10.5);
    load();
    // The fixture's 0.1 s appears as 100.0 ms.
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->text(), "100.0");
    auto *offset = child<QComboBox>("cmbHeadingOffset");
    EXPECT_EQ(offset->currentText(), "10.50");
    EXPECT_FALSE(offset->isEnabled());
    // Used with a typed offset.
    auto *used = child<QCheckBox>("cbHeadingOffset");
    // Aims at the indicator near the left edge. The middle of a wide check box can lie beyond its
    // text, where a click does not toggle it.
    QTest::mouseClick(used, Qt::LeftButton, {}, QPoint(5, used->height() / 2));
    EXPECT_TRUE(offset->isEnabled());
    type(offset, QStringLiteral("12.25"));
    SystemUsbl result = stored();
    EXPECT_TRUE(result.isHeadingOffsetUsed());
    EXPECT_EQ(result.getHeadingOffset(), 12.25);
    // Used with 0 or text: not used, the offset last stored kept.
    for (const char *text : { "0", "abc" }) {
        type(offset, QLatin1String(text));
        result = stored();
        EXPECT_FALSE(result.isHeadingOffsetUsed()) << text;
        // The system still holds 10.5, and stored() starts from it, so 12.25 can come only from
        // the page remembering what it last stored.
        EXPECT_EQ(result.getHeadingOffset(), 12.25) << text;
    }
    // A preset entry by its text.
    type(offset, QStringLiteral("90.00"));
    EXPECT_EQ(stored().getHeadingOffset(), 90.0);
}

TEST_F(UsblPage, ConventionsAndLocations)
{
    load();
    auto *reference = child<QComboBox>("cmbHorRef");
    EXPECT_EQ(reference->itemText(1), "True North");
    // Key presses count as the user's choice, which setting the index in code might not.
    reference->setFocus();
    QTest::keyClick(reference, Qt::Key_Down);
    auto *beacon = child<QComboBox>("cmbToLocation");
    beacon->setFocus();
    QTest::keyClick(beacon, Qt::Key_Down);
    const SystemUsbl result = stored();
    EXPECT_EQ(result.getHeadingReference(), 2);
    EXPECT_EQ(result.getBeaconOffsetId(), beacon->currentData().toInt());
    // The beacon's location goes into the second offset id of the observations, apart from the
    // system's own location.
    for (const ObservationDef &observation : result.getObservations())
        EXPECT_EQ(observation.getOffsetId2(), beacon->currentData().toInt());
}

} // namespace
