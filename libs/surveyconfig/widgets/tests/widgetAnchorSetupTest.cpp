/*
 * Drives the anchor handling page through a fixture that owns a configuration named Barge with an
 * auxiliary system of two observations. A test prepares the configuration, then calls load(),
 * which builds the page on the configuration's anchor setup and shows it. Edits go through the
 * child widgets and grid models, and stored() returns what the page saves, written into a copy so
 * that the configuration stays as it was prepared.
 */
#include "MessageBoxCatcher.h"
#include "NamedChild.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/widgets/widgetAnchorSetup.h"
#include "widgets/grid/GridCtrl.h"

#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;
using Tvl::Widgets::GridCtrl;

namespace {

class AnchorPage : public ::testing::Test
{
protected:
    AnchorPage() : config(Creator().createConfiguration(QStringLiteral("Barge")))
    {
        auto aux = std::make_shared<SystemAuxiliary>();
        aux->setId(90);
        aux->setName(QStringLiteral("Winch"));
        aux->setState(1);
        const int at = aux->addObservation(23, QStringLiteral("Winch Status"), 0, 0, 0);
        // addObservation() returns the position of the new entry, used here to give it a fixed id
        // that an anchor's state observation can refer to.
        aux->getObservations()[at].setId(901);
        const int draft = aux->addObservation(6, QStringLiteral("Draft"), 0, 0, 0);
        aux->getObservations()[draft].setId(902);
        config.vehicles[0].getSystems().append(aux);
    }
    // Called before load(), so that the page is built with both vehicles present.
    void addTugVehicle()
    {
        Vehicle tug = Creator().createBasicVehicle(QStringLiteral("Tug"));
        tug.setId(2);
        config.vehicles.push_back(tug);
    }
    void load()
    {
        page = std::make_unique<widgetAnchorSetup>(&config, 0xD8, nullptr);
        page->setItem(&config.anchorHandlingSetup);
        page->show();
    }
    // The copy starts from the current setup, so a field the page does not write keeps its
    // prepared value.
    AnchorHandlingSetup stored()
    {
        AnchorHandlingSetup copy = config.anchorHandlingSetup;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(page.get(), name);
    }
    // Looks the id up by name because Creator assigns the ids; gives -1 if the vehicle has no such
    // offset. The vehicle itself must exist.
    int offsetId(int vehicle, const char *name) const
    {
        for (const OffsetLocation &offset : config.getVehicle(vehicle)->getOffsets()) {
            if (offset.getName() == QLatin1String(name))
                return offset.getId();
        }
        return -1;
    }

    SurveyConfiguration config;
    // Declared after config and so destroyed before it, since the page works with pointers into
    // config.
    std::unique_ptr<widgetAnchorSetup> page;
};

// Builds prepared and expected entries alike, so that a test can compare whole entries and not
// field by field.
AnchorEntry anchor(const char *name, int id, int barge, int fairlead, int observation)
{
    AnchorEntry entry;
    entry.name = QLatin1String(name);
    entry.id = id;
    entry.bargeId = barge;
    entry.fairLeadLocId = fairlead;
    entry.stateObsId = observation;
    return entry;
}

} // namespace

TEST_F(AnchorPage, StoreRenumbersAndFindsTheBarge)
{
    const int gps = offsetId(1, "GPS");
    AnchorHandlingSetup &setup = config.anchorHandlingSetup;
    setup.setEnabled(false);
    setup.saveInterval = 45;
    // Ids 7 and 3 are replaced by the row numbers 1 and 2. Bow arrives with barge 0 but its
    // fairlead belongs to vehicle 1, so it is stored with barge 1.
    setup.anchors = { anchor("Bow", 7, 0, gps, 901), anchor("Stern", 3, 1, 12345, 902) };
    load();
    EXPECT_EQ(page->pageTitle(), " Anchor Handling");
    auto *anchors = child<GridCtrl>("tableAnchors");
    ASSERT_EQ(anchors->rowCount(), 2);
    EXPECT_EQ(anchors->cellText(0, 0), "Bow");
    const AnchorHandlingSetup result = stored();
    // The setup was loaded disabled: storing through the page switches it on.
    EXPECT_TRUE(result.isEnabled());
    EXPECT_EQ(result.saveInterval, 45);
    // Asserted, not just expected, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(result.anchors.size(), 2u);
    EXPECT_TRUE(result.anchors[0] == anchor("Bow", 1, 1, gps, 901));
    // A fairlead on no vehicle: barge 0; an observation that is not generic keeps its id.
    EXPECT_TRUE(result.anchors[1] == anchor("Stern", 2, 0, 12345, 902));
}

TEST_F(AnchorPage, AddOnEmptyTablesAndButtonStates)
{
    load();
    EXPECT_FALSE(child<QToolButton>("btnRemove")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("btnUp")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("btnDown")->isEnabled());
    child<QToolButton>("btnAdd")->click();
    child<QToolButton>("btnAddTug")->click();
    AnchorHandlingSetup result = stored();
    ASSERT_EQ(result.anchors.size(), 1u);
    // A fresh anchor has an empty name, its row number as id, and 0 for barge, fairlead and
    // observation.
    EXPECT_TRUE(result.anchors[0] == anchor("", 1, 0, 0, 0));
    ASSERT_EQ(result.tugs.size(), 1u);
    EXPECT_EQ(result.tugs[0].index, 1);
    EXPECT_EQ(result.tugs[0].vehicleId, 0);

    // A second anchor gives the table distinct first and last rows: row 0 cannot move up, and row
    // 1 cannot move down.
    child<QToolButton>("btnAdd")->click();
    auto *anchors = child<GridCtrl>("tableAnchors");
    anchors->selectRow(0);
    EXPECT_FALSE(child<QToolButton>("btnUp")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("btnDown")->isEnabled());
    anchors->selectRow(1);
    EXPECT_TRUE(child<QToolButton>("btnUp")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("btnDown")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("btnRemove")->isEnabled());
}

TEST_F(AnchorPage, OffsetNamesAndTugRollers)
{
    addTugVehicle();
    AnchorTugEntry tug;
    tug.index = 1;
    tug.vehicleId = 1;
    // Both vehicles have an offset named GPS, so the cell text cannot tell them apart; the checks
    // on the stored ids do that.
    tug.rollerLocationId = offsetId(1, "GPS");
    config.anchorHandlingSetup.tugs = { tug };
    config.anchorHandlingSetup.anchors = { anchor("Bow", 1, 1, offsetId(1, "GPS"), 0) };
    load();
    auto *anchors = child<GridCtrl>("tableAnchors");
    EXPECT_EQ(anchors->cellText(0, 1), "Barge-GPS");
    auto *tugs = child<GridCtrl>("tableTugs");
    EXPECT_EQ(tugs->cellText(0, 1), "GPS");
    // Sets the value through the model, without opening a cell editor. Column 0 takes a vehicle id
    // and column 1 the id of an offset.
    tugs->model()->setData(tugs->model()->index(0, 0), 2, Qt::EditRole);
    const AnchorHandlingSetup result = stored();
    ASSERT_EQ(result.tugs.size(), 1u);
    EXPECT_EQ(result.tugs[0].vehicleId, 2);
    // The roller keeps its value until another is picked, its choices are the tug's now.
    EXPECT_EQ(result.tugs[0].rollerLocationId, offsetId(1, "GPS"));
    tugs->model()->setData(tugs->model()->index(0, 1), offsetId(2, "GPS"), Qt::EditRole);
    EXPECT_EQ(tugs->cellText(0, 1), "GPS");
    EXPECT_EQ(stored().tugs[0].rollerLocationId, offsetId(2, "GPS"));
}

TEST_F(AnchorPage, DefaultsOnlyOnYes)
{
    config.anchorHandlingSetup.saveInterval = 100;
    load();
    {
        // Each catcher lives in its own block, so the first click is answered No and the second
        // Yes.
        MessageBoxCatcher catcher(QMessageBox::No);
        child<QPushButton>("btnDefault")->click();
        EXPECT_EQ(catcher.texts, QStringList { "Load Default Anchor Setup?" });
    }
    // The interval prepared above is still shown, so the refusal changed nothing.
    EXPECT_EQ(child<QSpinBox>("spLogInterval")->value(), 100);
    EXPECT_EQ(child<GridCtrl>("tableAnchors")->rowCount(), 0);
    {
        MessageBoxCatcher catcher(QMessageBox::Yes);
        child<QPushButton>("btnDefault")->click();
    }
    // The expected values come from the utility that creates the defaults and are not written out
    // here, so the test holds when those defaults change.
    const AnchorHandlingSetup defaults = config.createUtils()->createDefaultAnchorSetup(4);
    EXPECT_EQ(child<GridCtrl>("tableAnchors")->rowCount(), int(defaults.anchors.size()));
    EXPECT_EQ(child<QSpinBox>("spLogInterval")->value(), defaults.saveInterval);
}
