/*
 * Tests the page that edits the observations of an auxiliary system. The fixture puts an empty
 * system, Gauges, into a new configuration; a test may add observations to it before load() builds
 * the page and fetches its table. Buttons are then pressed or cell combos changed, and stored()
 * returns the outcome in a copy. The table's columns are name, type, location and second location,
 * in that order.
 */
#include "MessageBoxCatcher.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetAuxiliary.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// Observation type codes, which the type combo also carries as item data, so findData() can select
// by them.
constexpr int kTide = 7;
constexpr int kDraft = 6;
constexpr int kSlantRange = 26;

class AuxiliaryPage : public ::testing::Test
{
protected:
    AuxiliaryPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto gauges = std::make_shared<SystemAuxiliary>();
        gauges->setId(34);
        gauges->setName(QStringLiteral("Gauges"));
        gauges->setState(1);
        config.vehicles[0].getSystems().append(gauges);
        // The configuration's list shares ownership of the system, so this plain pointer stays
        // valid while the list holds it.
        system = gauges.get();
    }
    // May be called again within a test. The table is fetched anew each time, because the old one
    // goes with the old page.
    void load(int flags = 0xD8)
    {
        page = std::make_unique<widgetAuxiliary>(&config, flags, nullptr);
        page->setItem(system);
        page->show();
        // setFocus() takes effect only in the active window, and a test below focuses a combo
        // before changing it.
        QApplication::setActiveWindow(page.get());
        table = page->findChild<QTableWidget *>(QStringLiteral("tableObservations"));
    }
    SystemAuxiliary stored()
    {
        SystemAuxiliary copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    // Gives null if the cell holds no combo, which is how the tests see whether a row offers a
    // second location.
    QComboBox *combo(int row, int column) { return qobject_cast<QComboBox *>(table->cellWidget(row, column)); }
    void press(const char *name) { page->findChild<QPushButton *>(QLatin1String(name))->click(); }
    int offsetId(const char *name) const
    {
        for (const OffsetLocation &offset : config.vehicles[0].getOffsets()) {
            if (offset.getName() == QLatin1String(name))
                return offset.getId();
        }
        return -1;
    }

    SurveyConfiguration config;
    SystemAuxiliary *system = nullptr;
    std::unique_ptr<widgetAuxiliary> page;
    QTableWidget *table = nullptr;
};

TEST_F(AuxiliaryPage, AddTakesTheFirstFreeTypeAtTheReferencePoint)
{
    load();
    EXPECT_FALSE(page->findChild<QPushButton *>(QStringLiteral("btnRemoveAll"))->isEnabled());
    press("btnAdd");
    press("btnAdd");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "Observation");
    EXPECT_EQ(combo(0, 1)->currentText(), "Tide");
    EXPECT_EQ(combo(1, 1)->currentText(), "Draft");
    EXPECT_EQ(combo(0, 2)->currentData().toInt(), offsetId("COG"));
    EXPECT_EQ(table->item(0, 3)->text(), "N/A");
    // Removing the tide and adding again gives the tide again.
    table->selectRow(0);
    // Draft moves up to row 0 and the tide, free again, is added after it, so the stored order is
    // draft, tide.
    press("btnRemove");
    press("btnAdd");
    const SystemAuxiliary result = stored();
    ASSERT_EQ(result.getObservations().size(), 2);
    EXPECT_EQ(result.getObservations()[0].getObsType(), kDraft);
    EXPECT_EQ(result.getObservations()[1].getObsType(), kTide);
    // Every offered type once, then the refusal.
    MessageBoxCatcher catcher(QMessageBox::Ok);
    // Two rows and 31 presses make 33; the press after the loop is the one refused.
    for (int i = 0; i < 31; ++i)
        press("btnAdd");
    EXPECT_EQ(table->rowCount(), 33);
    EXPECT_TRUE(catcher.texts.isEmpty());
    press("btnAdd");
    // Runs the event loop, so that a box opened only after click() has returned is still caught.
    QTest::qWait(100);
    EXPECT_EQ(catcher.texts,
        QStringList { "No more observations can be added, only one observation per type is allowed currently." });
}

TEST_F(AuxiliaryPage, UntouchedValuesComeBackExactly)
{
    // The observations carry values an editor could easily lose, such as a second offset on a
    // tide, seven decimals and type 77777. Exact equality requires that an untouched field is not
    // rewritten from what its widget shows.
    system->addObservation(kTide, QStringLiteral("Tide"), 0, 100, 99);
    system->getObservations()[0].setOffsetId2(5);
    system->getObservations()[0].setCMinusO(0.1234567);
    system->addObservation(kSlantRange, QStringLiteral("Range"), 2, 100, offsetId("GPS"));
    system->addObservation(77777, QStringLiteral("Odd"), 3, 0, offsetId("GPS"));
    system->setLatency(0.01234);
    load();
    // Shown times 1000 with one decimal: 0.01234 becomes 12.34 and reads 12.3. Storing the shown
    // text would give 0.0123, so the loaded value has to be kept.
    EXPECT_EQ(page->findChild<QDoubleSpinBox *>(QStringLiteral("spLatency"))->text(), "12.3");
    // A type the combo does not list leaves it without a selection, so no other type is shown in
    // its place.
    EXPECT_EQ(combo(2, 1)->currentIndex(), -1);
    EXPECT_NE(combo(1, 3), nullptr);
    EXPECT_TRUE(stored().equals(*system));
}

TEST_F(AuxiliaryPage, TypeChangesSwitchTheSecondLocation)
{
    system->addObservation(kTide, QStringLiteral("Tide"), 0, 100, offsetId("COG"));
    load();
    QComboBox *type = combo(0, 1);
    type->setFocus();
    type->setCurrentIndex(type->findData(kSlantRange));
    ASSERT_NE(combo(0, 3), nullptr);
    SystemAuxiliary result = stored();
    EXPECT_EQ(result.getObservations()[0].getObsType(), kSlantRange);
    // Compared with the combo and not with a fixed id, because the page chooses the first second
    // location itself.
    EXPECT_EQ(result.getObservations()[0].getOffsetId2(), combo(0, 3)->currentData().toInt());
    type->setCurrentIndex(type->findData(kTide));
    EXPECT_EQ(table->item(0, 3)->text(), "N/A");
    result = stored();
    // Returning to the tide clears the second offset, so the slant range's choice does not stay
    // behind unseen.
    EXPECT_EQ(result.getObservations()[0].getOffsetId2(), 0);
}

TEST_F(AuxiliaryPage, RemoveAllAsksAndRestrictedLocks)
{
    system->addObservation(kTide, QStringLiteral("Tide"), 0, 100, offsetId("COG"));
    load();
    {
        MessageBoxCatcher yes(QMessageBox::Yes);
        press("btnRemoveAll");
        QTest::qWait(100);
        EXPECT_EQ(yes.texts, QStringList { "Remove all observations?" });
    }
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(stored().getObservations().isEmpty());

    // The removal reached only the page and the copy from stored(). The system still has its tide,
    // so row 0 exists again after this load.
    load(0xD8 | EditorRestricted);
    EXPECT_FALSE(page->findChild<QPushButton *>(QStringLiteral("btnAdd"))->isEnabled());
    EXPECT_FALSE(combo(0, 1)->isEnabled());
    // The restriction locks adding and the type combo but leaves this button usable.
    EXPECT_TRUE(page->findChild<QPushButton *>(QStringLiteral("btnDefault"))->isEnabled());
}

} // namespace
