/*
 * Checks how GridFillSetup builds its list of fill entries from system ids, keeps it up to date
 * and stores it. An entry joins a system id, a fill property and a layer index, where -1 stands
 * for no layer. The tests flatten the list into triples to compare content and order in one step.
 */
#include "acquisition/settings/GridFillSetup.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace Tvl::OrvixShared;

namespace {

using Triple = std::tuple<int, int, int>;

// Also checks for each entry that both of its id members agree, since the triple carries only one
// of them.
std::vector<Triple> triples(const GridFillSetup &setup)
{
    std::vector<Triple> found;
    for (const GridFillEntry &e : setup.entries()) {
        EXPECT_EQ(e.IDPos, e.IDValue);
        found.emplace_back(e.IDValue.toInt(), e.FillProperty, e.LayerIndex);
    }
    return found;
}

} // namespace

TEST(GridFillSetupTest, SynchroniseAnEmptyList)
{
    GridFillSetup setup;
    setup.synchronise({ 3 }, { 7 }, false);
    // Ids from the second list are stored negated and number their layers separately, so -7 starts
    // again at 0. Entries are ordered by the id without its sign and then by property, which puts
    // -5 between the two entries of system 5 below.
    EXPECT_EQ(triples(setup), (std::vector<Triple> { { 3, 0, 0 }, { 3, 2, 1 }, { -7, 1, 0 } }));
    GridFillSetup same;
    same.synchronise({ 5 }, { 5 }, false);
    EXPECT_EQ(triples(same), (std::vector<Triple> { { 5, 0, 0 }, { -5, 1, 0 }, { 5, 2, 1 } }));
}

TEST(GridFillSetupTest, UncertaintyLayersComeAndGoAndUserLayersStay)
{
    GridFillSetup setup;
    setup.synchronise({ 3, 4 }, {}, true);
    EXPECT_EQ(setup.layerIndexOf(3, 4), -1);
    ASSERT_NE(setup.findEntry(3, 5), nullptr);
    // Stands for a user's choice, which the next synchronise has to keep for a system that
    // remains.
    setup.entries()[1].LayerIndex = 6; // (3, 2)
    setup.synchronise({ 3 }, {}, false);
    EXPECT_EQ(triples(setup), (std::vector<Triple> { { 3, 0, 0 }, { 3, 2, 6 } }));
    EXPECT_EQ(setup.layerIndexOf(9, 0), -1);
    EXPECT_EQ(setup.dredgeLayerIndexOf(3, 1), -1);
}

TEST(GridFillSetupTest, SaveLoadAndMissingCount)
{
    QTemporaryDir folder;
    QSettings settings(QDir(folder.path()).filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    GridFillSetup five;
    five.synchronise({ 1, 2 }, { 9 }, false);
    ASSERT_EQ(five.entries().size(), 5);
    five.save(settings, QStringLiteral("GridFillSetup"));
    GridFillSetup three;
    three.synchronise({ 1 }, { 9 }, false);
    three.save(settings, QStringLiteral("GridFillSetup"));
    // Saving three entries over five leaves the keys of the fifth in place, so load must go by the
    // stored count and not by the keys it finds.
    EXPECT_TRUE(settings.contains(QStringLiteral("GridFillSetup/FillLayer4LayerIndex")));
    GridFillSetup read;
    EXPECT_TRUE(read.load(settings, QStringLiteral("GridFillSetup")));
    EXPECT_EQ(read.entries().size(), 3);
    EXPECT_EQ(triples(read), triples(three));
    EXPECT_EQ(settings.value(QStringLiteral("GridFillSetup/FillLayer0IDValue")).toInt(), 1);

    settings.setValue(QStringLiteral("Other/FillLayer0IDValue"), 4);
    // Without a count load fails, and it also empties the list that was read before.
    EXPECT_FALSE(read.load(settings, QStringLiteral("Other")));
    EXPECT_TRUE(read.entries().isEmpty());
}

TEST(GridFillSetupTest, DisabledSystemsFillNothing)
{
    GridFillSetup setup;
    setup.fromDisabledSystems({ 8, 2 });
    EXPECT_EQ(triples(setup), (std::vector<Triple> { { 2, 0, -1 }, { 8, 0, -1 } }));
}
