/*
 * Checks which data items a configuration offers for selection, with their ids, kinds, names and
 * order. The tests fill a SurveyConfiguration, pass it to an ItemCreator and compare the returned
 * list with tables of expected entries. Raw data, pings, fix values, custom items and alerts are
 * tested as separate blocks, then as parts of the joined result list. Order is part of what is
 * checked, so a new entry shifts the positions that later checks rely on.
 */
#include "surveyconfig/ItemCreator.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tvl::SurveyConfig;
using Tvl::Data::ItemId;

namespace {

constexpr int32_t MotionId = 2;
constexpr int32_t MultibeamId = 4;
// An observation id is the system id times 10000 plus a running number from 1, so multibeam system
// 4 gives 40001. The motion entries 20001 to 20004 follow the same rule for system 2.
constexpr int32_t BathymetryObsId = MultibeamId * 10000 + 1;

// One expected entry. There is no field for the third id, because expectItems() requires it to be
// 0 for the lists compared this way.
struct Expected
{
    qint32 firstId;
    qint32 secondId;
    qint32 dataKind;
    qint32 itemType;
    const char *name;
};

// Compares the lists entry by entry, including their order, and prints the index of a mismatch.
// The failed size check leaves just this helper, not the calling test, but it keeps the loop from
// reading past the end of the shorter list.
void expectItems(const std::vector<ItemId> &items, const std::vector<Expected> &expected)
{
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].firstId, expected[i].firstId) << i;
        EXPECT_EQ(items[i].secondId, expected[i].secondId) << i;
        EXPECT_EQ(items[i].thirdId, 0) << i;
        EXPECT_EQ(items[i].dataKind, expected[i].dataKind) << i;
        EXPECT_EQ(items[i].itemType, expected[i].itemType) << i;
        EXPECT_EQ(items[i].name, QString::fromUtf8(expected[i].name)) << i;
    }
}

// A vessel with a motion sensor and a single-head multibeam.
SurveyConfiguration smallConfiguration()
{
    SurveyConfiguration doc;
    Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    addOffsetLocation(vessel.getOffsets(), 1, 101, QStringLiteral("COG"), 0.0, 0.0, 0.0);

    auto motion = std::make_shared<SystemMotion>();
    motion->setName(QStringLiteral("MRU"));
    motion->setId(MotionId);
    // The motion system has to stay first and the multibeam second, since tests reach them by
    // position with at(0) and at(1).
    vessel.getSystems().append(motion);

    auto multibeam = std::make_shared<SystemMultibeam>();
    multibeam->setName(QStringLiteral("MBES"));
    multibeam->setId(MultibeamId);
    vessel.getSystems().append(multibeam);

    doc.vehicles.append(vessel);
    return doc;
}

// One entry per motion observation, in the order pitch, roll, heading, heave. Tests pick single
// entries by index, so index 1 must remain roll.
const std::vector<Expected> motionEntries = {
    { 20001, 0, 1, 1, "MRU - Pitch" },
    { 20002, 0, 1, 2, "MRU - Roll" },
    { 20003, 0, 1, 3, "MRU - Heading" },
    { 20004, 0, 1, 4, "MRU - Heave" },
};

// These entries share one observation id and are told apart by their item type. The second id is
// -1 here and -2 for the ping results, which separates the two groups for the same observation.
const std::vector<Expected> multibeamRawEntries = {
    { BathymetryObsId, -1, 4, 401, "MBES - Ping Number" },
    { BathymetryObsId, -1, 4, 402, "MBES - Beam Count" },
    { BathymetryObsId, -1, 4, 403, "MBES - Used Sound Velo" },
    { BathymetryObsId, -1, 4, 405, "MBES - Ping Tx Frequency" },
    { BathymetryObsId, -1, 4, 406, "MBES - Pulse Width[us]" },
    { BathymetryObsId, -1, 4, 407, "MBES - Beam Width Tx" },
    { BathymetryObsId, -1, 4, 408, "MBES - Beam Width Rx" },
    { BathymetryObsId, -1, 4, 500, "MBES - Beam Number" },
    { BathymetryObsId, -1, 4, 501, "MBES - Slant Range" },
    { BathymetryObsId, -1, 4, 502, "MBES - Flags" },
    { BathymetryObsId, -1, 4, 503, "MBES - Beam Angle" },
    { BathymetryObsId, -1, 4, 504, "MBES - Tilt Angle" },
    { BathymetryObsId, -1, 4, 505, "MBES - Beam Delay" },
    { BathymetryObsId, -1, 4, 506, "MBES - Intensity" },
    { BathymetryObsId, -1, 4, 507, "MBES - Quality" },
    { BathymetryObsId, -1, 4, 510, "MBES - 1-Way Travel Time" },
};

std::vector<Expected> pingEntries(bool withTpu)
{
    std::vector<Expected> entries = {
        { BathymetryObsId, -2, 100, 600, "MBES - TD Easting" },
        { BathymetryObsId, -2, 100, 601, "MBES - TD Northing" },
        { BathymetryObsId, -2, 100, 602, "MBES - TD Height" },
        { BathymetryObsId, -2, 100, 611, "MBES - TD Altitude" },
        { BathymetryObsId, -2, 100, 612, "MBES - Beam ID" },
        { BathymetryObsId, -2, 100, 607, "MBES - Accepted Flag" },
        { BathymetryObsId, -2, 100, 608, "MBES - Classification" },
        { BathymetryObsId, -2, 100, 603, "MBES - FP Easting" },
        { BathymetryObsId, -2, 100, 604, "MBES - FP Northing" },
        { BathymetryObsId, -2, 100, 605, "MBES - FP Height" },
    };
    // The two uncertainty entries come last, so the first ten entries are the same with and
    // without them.
    if (withTpu) {
        entries.push_back({ BathymetryObsId, -2, 100, 616, "MBES - FP THU" });
        entries.push_back({ BathymetryObsId, -2, 100, 617, "MBES - FP TVU" });
    }
    return entries;
}

// Every result list ends in the default fix result's values.
const std::vector<Expected> fixEntries = {
    { 0, 0, 102, 800, "Fix - Number" },
    { 0, 0, 102, 801, "Fix - Time To Next" },
    { 0, 0, 102, 802, "Fix - Easting" },
    { 0, 0, 102, 803, "Fix - Northing" },
    { 0, 0, 102, 804, "Fix - Height" },
    { 0, 0, 102, 805, "Fix - Actual Interval" },
};

// Takes the list by value, so the caller's table is left unchanged when the fix entries are
// appended.
std::vector<Expected> withFix(std::vector<Expected> entries)
{
    entries.insert(entries.end(), fixEntries.begin(), fixEntries.end());
    return entries;
}

TEST(ItemCreatorTest, RawDataListsObservationsThenMultibeamItems)
{
    const SurveyConfiguration doc = smallConfiguration();
    std::vector<Expected> expected = motionEntries;
    expected.insert(expected.end(), multibeamRawEntries.begin(), multibeamRawEntries.end());
    expectItems(ItemCreator(doc).createRawDataItems(), expected);
}

TEST(ItemCreatorTest, DisabledObservationsAndSystemsAreLeftOut)
{
    SurveyConfiguration doc = smallConfiguration();
    // The static_cast is not checked at run time. It holds because smallConfiguration() puts the
    // motion system at index 0.
    auto &motion = static_cast<SystemMotion &>(*doc.vehicles[0].getSystems().at(0));
    // The flags follow the order of the motion entries, so the false in second place drops roll
    // and leaves indexes 0, 2 and 3.
    motion.setObservationsEnabled(true, false, true, true);
    doc.vehicles[0].getSystems().at(1)->setEnabled(false);
    expectItems(ItemCreator(doc).createRawDataItems(),
        { motionEntries[0], motionEntries[2], motionEntries[3] });

    // Only a disabled motion system: nothing at all.
    doc.vehicles[0].getSystems().removeSystemById(MultibeamId);
    // The reference still holds after the multibeam has been removed, because it refers to the
    // system object itself and not to a place in the list.
    motion.setEnabled(false);
    EXPECT_TRUE(ItemCreator(doc).createRawDataItems().empty());
}

TEST(ItemCreatorTest, FootprintUncertaintiesOnlyWithTpu)
{
    SurveyConfiguration doc = smallConfiguration();
    // Confirms the starting state, so that the first comparison really runs without uncertainties.
    // The same configuration is then switched over and compared again.
    ASSERT_FALSE(doc.isTpuEnabled());
    expectItems(ItemCreator(doc).createResultItems(false, false, false, false), withFix(pingEntries(false)));

    doc.tpuSetup.calcMode = 1;
    doc.tpuSetup.groups.emplace_back();
    ASSERT_TRUE(doc.isTpuEnabled());
    expectItems(ItemCreator(doc).createResultItems(false, false, false, false), withFix(pingEntries(true)));
}

TEST(ItemCreatorTest, CustomItemOutputsAreNamedByTheirCount)
{
    SurveyConfiguration doc;
    CustomItemSettings depth;
    depth.type = CustomItemSettings::TypeGenericItem;
    depth.name = QStringLiteral("Depth");
    depth.outputs.push_back({ 1, CustomItemOutput::TypeNumber, QStringLiteral("Mean"), 0, true });
    doc.customItems.setItem(depth.type, 3, depth.name, {}, {});
    // setItem() is called with empty braces for its last arguments, so the outputs are put in
    // afterwards through the stored record. Record 3 has to exist before it can be looked up.
    doc.customItems.findItemSettings(3)->outputs = depth.outputs;

    // A record without a type holds no custom item.
    doc.customItems.setItem(CustomItemSettings::TypeNone, 4, QStringLiteral("Empty"), {}, {});
    // Record 4 gets the same output as record 3, so its missing type is what keeps it out of the
    // list.
    doc.customItems.findItemSettings(4)->outputs = depth.outputs;

    ItemCreator creator(doc);
    expectItems(creator.createCustomItemItems(), { { 3, 1, 107, 200, "Depth" } });

    // The creator is not rebuilt after this change, so it must read the configuration on each call
    // and not keep a copy from its construction. The new output yields no entry of its own, but
    // with two outputs the name of the first grows from Depth to Depth-Mean.
    doc.customItems.findItemSettings(3)->outputs.push_back(
        { 2, CustomItemOutput::TypeText, QStringLiteral("Label"), 0, false });
    expectItems(creator.createCustomItemItems(), { { 3, 1, 107, 200, "Depth-Mean" } });

    // The result list takes them only when asked; the group bit never does.
    EXPECT_EQ(creator.createResultItems(false, false, true, false).size(), fixEntries.size() + 1);
    EXPECT_EQ(creator.createResultItems(false, false, false, false).size(), fixEntries.size());
    EXPECT_TRUE(creator.getItems(ItemCreator::GroupCustomItems).empty());
}

TEST(ItemCreatorTest, AlertEntriesComeInPairsAfterTheTwoSummaries)
{
    SurveyConfiguration doc;
    ItemCreator creator(doc);
    // Without alerts the two summary entries are left out as well, so the list is empty and not
    // two entries long.
    EXPECT_TRUE(creator.createAlertItems().empty());

    AlertDef gps;
    gps.id = 5;
    gps.itemText = QStringLiteral("GPS");
    AlertDef depth;
    depth.id = 9;
    depth.itemText = QStringLiteral("Depth");
    doc.alertSetup.alerts = { gps, depth };

    // The summaries list the flag (220) before the state (221), while each alert lists its state
    // first. The summaries use id 0, and the other entries use the id of their alert.
    const std::vector<Expected> expected = {
        { 0, 0, 506, 220, "<Any Alert Flag>" },
        { 0, 0, 506, 221, "<First Alert State>" },
        { 5, 0, 506, 221, "Alert State - GPS" },
        { 5, 0, 506, 220, "Alert Flag - GPS" },
        { 9, 0, 506, 221, "Alert State - Depth" },
        { 9, 0, 506, 220, "Alert Flag - Depth" },
    };
    expectItems(creator.createAlertItems(), expected);
    expectItems(creator.getItems(ItemCreator::GroupAlerts), expected);
    // In the result list they follow the fix result.
    std::vector<Expected> results = fixEntries;
    results.insert(results.end(), expected.begin(), expected.end());
    expectItems(creator.createResultItems(false, false, false, true), results);
}

TEST(ItemCreatorTest, GetItemsConcatenatesTheSelectedGroupsInOrder)
{
    SurveyConfiguration doc = smallConfiguration();
    AlertDef alert;
    alert.id = 1;
    alert.itemText = QStringLiteral("A");
    doc.alertSetup.alerts = { alert };
    ItemCreator creator(doc);

    const std::vector<ItemId> all = creator.getItems(0xFFF);
    // Four motion and sixteen multibeam entries make 20, so the first ping entry is expected at
    // index 20.
    const size_t raw = motionEntries.size() + multibeamRawEntries.size();
    const size_t results = withFix(pingEntries(false)).size();
    const size_t lineOffset = creator.getItems(ItemCreator::GroupLineOffset).size();
    const size_t status = creator.getItems(ItemCreator::GroupStatus).size();
    // These two sizes come from the creator itself, so the sums below would also hold if both
    // groups were empty. The checks rule that out.
    EXPECT_GT(lineOffset, 0u);
    EXPECT_GT(status, 0u);
    const size_t alerts = raw + results + lineOffset + status;
    // One alert adds four entries: the two summaries and its own state and flag.
    ASSERT_EQ(all.size(), alerts + 4);
    EXPECT_EQ(all[0].name, QStringLiteral("MRU - Pitch"));
    EXPECT_EQ(all[raw].name, QStringLiteral("MBES - TD Easting"));
    EXPECT_EQ(all[alerts].name, QStringLiteral("<Any Alert Flag>"));

    EXPECT_EQ(creator.getItems(ItemCreator::GroupRawData).size(), raw);
    EXPECT_TRUE(creator.getItems(0).empty());
    // A mask with this single bit must give an empty list, just like a mask of 0.
    EXPECT_TRUE(creator.getItems(0x40).empty());
}

TEST(ItemCreatorTest, NamingRules)
{
    ItemId item;
    item.itemType = 700;
    ItemCreator::nameItem(QStringLiteral("Vessel"), item);
    EXPECT_EQ(item.name, QStringLiteral("Vessel - Easting"));
    // An empty prefix must also drop the separator, and the name set by the call before is
    // replaced, not extended.
    ItemCreator::nameItem(QString(), item);
    EXPECT_EQ(item.name, QStringLiteral("Easting"));

    SurveyConfiguration doc = smallConfiguration();
    std::vector<ItemId> items(2, item);
    // The third id is looked up among the offset locations. 101 is COG and gives its name, while
    // 555 matches none and falls back to the vehicle name passed in.
    items[0].thirdId = 101;
    items[1].thirdId = 555;
    ItemCreator(doc).nameVehicleItems(QStringLiteral("Vessel"), items);
    EXPECT_EQ(items[0].name, QStringLiteral("COG - Easting"));
    EXPECT_EQ(items[1].name, QStringLiteral("Vessel - Easting"));
}

} // namespace

TEST(ItemCreatorTest, VehicleWithComputationOffersItsPositionAndEveryOffsetLocation)
{
    SurveyConfiguration doc;
    Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    addOffsetLocation(vessel.getOffsets(), 1, 101, QStringLiteral("COG"), 0.0, 0.0, 0.0);
    addOffsetLocation(vessel.getOffsets(), 1, 102, QStringLiteral("GNSS"), 1.0, 2.0, -3.0);
    doc.vehicles.append(vessel);
    // A vehicle alone offers nothing; its entries appear once a computation refers to it through
    // VehicleID.
    EXPECT_EQ(ItemCreator(doc).createResultItems(false, false, false, false).size(), fixEntries.size());

    ComputationSettings computation;
    computation.setId(5);
    computation.VehicleID = 1;
    doc.computationSettings.push_back(computation);
    const std::vector<ItemId> items = ItemCreator(doc).createResultItems(false, false, false, false);
    // Ten values of the vehicle, seven of each location, then the fix result.
    ASSERT_EQ(items.size(), 10u + 2u * 7u + fixEntries.size());
    EXPECT_EQ(items[0].itemType, 708);
    EXPECT_EQ(items[0].firstId, 1);
    // The prefix "Vessel - " is nine characters long, so this checks the name without fixing the
    // label after it.
    EXPECT_EQ(items[0].name.left(9), QStringLiteral("Vessel - "));
    std::vector<QString> latitudes;
    for (const ItemId &item : items) {
        EXPECT_EQ(item.dataKind, item.itemType >= 800 && item.itemType <= 805 ? 102 : 101);
        if (item.itemType == 713)
            latitudes.push_back(item.name);
    }
    // Item type 713 must turn up once for each location, in the order the locations were added,
    // and not among the vehicle's own values.
    EXPECT_EQ(latitudes,
        std::vector<QString>({ QStringLiteral("COG - Latitude WGS-84"),
            QStringLiteral("GNSS - Latitude WGS-84") }));
}

TEST(ItemCreatorTest, DetectionsDredgeToolsFixesAndAnchorsFollowThePings)
{
    SurveyConfiguration doc = smallConfiguration();
    Vehicle cutter;
    cutter.setId(3);
    cutter.setName(QStringLiteral("Cutter"));
    doc.vehicles.append(cutter);
    ObjectDetectionSettings detection;
    detection.setId(9);
    detection.setName(QStringLiteral("Detect"));
    doc.objectDetectionSettings.push_back(detection);
    DredgeSettings dredge;
    dredge.VehicleID = 3;
    DredgeSettings orphan;
    // No vehicle has id 7. The settings must still produce their eleven entries, just without a
    // vehicle name in front.
    orphan.VehicleID = 7;
    doc.dredgeSettings = { dredge, orphan };
    AnchorEntry anchor;
    anchor.id = 5;
    anchor.bargeId = 1;
    anchor.name = QStringLiteral("A1");
    doc.anchorHandlingSetup.anchors.push_back(anchor);
    doc.anchorHandlingSetup.setEnabled(true);

    const std::vector<ItemId> items = ItemCreator(doc).createResultItems(false, false, false, false);
    const size_t pings = pingEntries(false).size();
    // Eight detection values, eleven of each dredge tool, six of the fix, seven of the anchor.
    ASSERT_EQ(items.size(), pings + 8 + 11 + 11 + 6 + 7);
    // Gathers the fields that identify an entry into one tuple, so a single comparison covers
    // kind, id, type and name.
    const auto at = [&](size_t index) { return std::make_tuple(items[index].dataKind, items[index].firstId,
                                            items[index].itemType, items[index].name); };
    // The blocks follow one another, so each index is the sum of the sizes before it: detection at
    // 10, the dredge tools at 18 and 29, the fix at 40 and the anchor at 46, which makes 53 in
    // total.
    EXPECT_EQ(at(pings), std::make_tuple(103, 9, 750, QStringLiteral("Detect - Center Easting")));
    EXPECT_EQ(at(pings + 8), std::make_tuple(106, 3, 1206, QStringLiteral("Cutter - Dredge Status")));
    // A tool vehicle that is gone leaves the display names alone.
    EXPECT_EQ(at(pings + 19), std::make_tuple(106, 7, 1206, QStringLiteral("Dredge Status")));
    EXPECT_EQ(at(pings + 30), std::make_tuple(102, 0, 800, QStringLiteral("Fix - Number")));
    EXPECT_EQ(at(pings + 36), std::make_tuple(109, 5, 1600, QStringLiteral("A1 - Anchor State")));

    // Anchor handling switched off offers no anchors.
    doc.anchorHandlingSetup.setEnabled(false);
    // The anchor is still stored, but its seven entries disappear and 46 remain.
    EXPECT_EQ(ItemCreator(doc).createResultItems(false, false, false, false).size(), pings + 36);
}
