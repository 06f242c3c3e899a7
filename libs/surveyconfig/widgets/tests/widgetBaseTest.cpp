/*
 * Checks what the base class offers to editor pages: filling the offset and active-state combos,
 * reading them back, and the default title. The helpers are called through a minimal page on
 * free-standing combos, so no item is ever loaded.
 */
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// The using declarations make the base's helpers callable from the tests; the overrides can stay
// empty because no test loads or stores an item through the page.
class PlainPage : public widgetBase
{
public:
    PlainPage(SurveyConfiguration *config, int flags) : widgetBase(config, flags, nullptr) {}
    void setItem(ConfigBase *) override {}
    void storeItem(ConfigBase *) override {}
    int getItemType() override { return 0; }

    using widgetBase::fillActiveCombo;
    using widgetBase::fillOffsetCombo;
    using widgetBase::getActiveComboValue;
    using widgetBase::storeActiveCombo;
};

// Each offset is given the vehicle's id followed by its own id and name.
Vehicle vehicle(int id, const QString &name, std::initializer_list<std::pair<int, const char *>> offsets)
{
    Vehicle v;
    v.setId(id);
    v.setName(name);
    v.setType(eVehicleType::Vessel);
    for (const auto &offset : offsets)
        v.getOffsets().append(OffsetLocation(id, offset.first, QLatin1String(offset.second), {}));
    return v;
}

TEST(widgetBase, OffsetComboPrefixesVehicleOnlyWithTwo)
{
    SurveyConfiguration config;
    config.vehicles.append(vehicle(1, "Boat", { { 1, "COG" }, { 2, "GPS" } }));
    PlainPage page(&config, 0);
    QComboBox combo;
    page.fillOffsetCombo(&combo, 2);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "COG");
    EXPECT_EQ(combo.currentText(), "GPS");

    config.vehicles.append(vehicle(2, "ROV", { { 7, "Beacon" } }));
    // Filling the same combo again has to replace its entries: 2 and 1 offsets make 3, whereas
    // appending would give 5.
    page.fillOffsetCombo(&combo, 99);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "Boat - COG");
    EXPECT_EQ(combo.itemText(2), "ROV - Beacon");
    EXPECT_EQ(combo.itemData(2).toInt(), 7);
    EXPECT_EQ(combo.currentIndex(), 0); // an unknown id selects the first
}

TEST(widgetBase, ActiveComboFilledOnceAndLockedWhenRestricted)
{
    SurveyConfiguration config;
    PlainPage open(&config, 0);
    QLabel caption;
    QComboBox combo;
    open.fillActiveCombo(&caption, &combo, 0);
    // Repeated on purpose: the two entries must not become four.
    open.fillActiveCombo(&caption, &combo, 0);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Active");
    EXPECT_EQ(combo.currentText(), "NOT ACTIVE");
    EXPECT_EQ(open.getActiveComboValue(&combo), 0);
    OffsetLocation item;
    // Differs from the combo's 0, so a store that wrote nothing would be noticed.
    item.setState(1);
    EXPECT_TRUE(open.storeActiveCombo(&item, &combo));
    EXPECT_EQ(item.getState(), 0);

    PlainPage restricted(&config, EditorRestricted);
    QComboBox locked;
    restricted.fillActiveCombo(&caption, &locked, 0);
    EXPECT_FALSE(locked.isEnabled());
    EXPECT_FALSE(caption.isEnabled());
    // The locked combo was filled with state 0 and still reads as 1, so this value must not be
    // taken for the item's state.
    EXPECT_EQ(restricted.getActiveComboValue(&locked), 1);
    // Neither of the combo's values is 5, so a write would show.
    item.setState(5);
    EXPECT_FALSE(restricted.storeActiveCombo(&item, &locked));
    EXPECT_EQ(item.getState(), 5); // the stored state is kept
}

TEST(widgetBase, DefaultTitleIsQuestionMarks)
{
    SurveyConfiguration config;
    PlainPage page(&config, 0);
    EXPECT_EQ(page.pageTitle(), "????");
    EXPECT_EQ(page.getSystemKind(), 0);
}

} // namespace
