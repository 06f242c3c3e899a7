/*
 * Checks what the kinds of system share: the common fields and their XML, the numbering of
 * observations, lookup by type, offset remapping, the two ways of reading a stored list, and
 * equality. SystemMotion serves where the common fields matter, and SystemAuxiliary where a test
 * needs full control of the list. Observation ids are composed from the system id and the position
 * in the list, so many expected numbers follow from the id given to the system first. Tests that
 * call readObservations directly must move the reader onto its first element beforehand.
 */
#include "SystemTestUtil.h"
#include "XmlTestUtil.h"

#include "surveyconfig/ObservationLists.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Tvl::SurveyConfig;

namespace {

// An auxiliary system starts empty, so its list is the test's own.
SystemAuxiliary systemWithTypes(int32_t id, std::initializer_list<int32_t> types)
{
    SystemAuxiliary system;
    // Set before the observations are added, since each one takes its id from the system's: with
    // id 4 the first becomes 40001.
    system.setId(id);
    for (int32_t type : types)
        system.addObservation(type, QStringLiteral("T%1").arg(type), 0, 0, 0);
    return system;
}

std::vector<int32_t> idsOf(const SystemObservations &system)
{
    std::vector<int32_t> ids;
    for (const ObservationDef &observation : system.getObservations())
        ids.push_back(observation.getId());
    return ids;
}

// Both texts go in through a single arg call, so a percent sign followed by a digit in the
// attributes is not taken for a placeholder.
QString systemText(const QString &attributes, const QString &content)
{
    return QStringLiteral("<System %1>%2</System>").arg(attributes, content);
}

} // namespace

TEST(SystemBaseTest, KindTexts)
{
    // The position in this array is the kind's number, so the order matters.
    const char *const texts[] = { "Unknown", "Position", "Motion", "Auxiliary", "Multibeam",
        "Singlebeam", "Time", "USBL", "Laser", "Targets" };
    for (int32_t kind = 0; kind < 10; ++kind)
        EXPECT_EQ(systemKindToString(kind), texts[kind]);
    for (int32_t kind = 1; kind < 10; ++kind)
        EXPECT_EQ(systemKindFromString(QLatin1String(texts[kind])), kind);
    // Numbers outside 0 to 9 give a placeholder text, which reads back as 0. Unrecognised text
    // also gives 0, and matching is case-sensitive, so 0 can mean either the unknown kind or a
    // text that was not understood.
    EXPECT_EQ(systemKindToString(10), "???");
    EXPECT_EQ(systemKindToString(-1), "???");
    EXPECT_EQ(systemKindFromString(QStringLiteral("USBL")), 7);
    EXPECT_EQ(systemKindFromString(QStringLiteral("usbl")), 0);
    EXPECT_EQ(systemKindFromString(QStringLiteral("???")), 0);
    EXPECT_EQ(systemKindFromString(QStringLiteral("Unknown")), 0);
}

TEST(SystemBaseTest, NewSystemDefaults)
{
    const SystemMotion system;
    EXPECT_EQ(system.getName(), "");
    EXPECT_EQ(system.getId(), 0);
    EXPECT_TRUE(system.isEnabled());
    EXPECT_EQ(system.getDeviceId(), 0);
    EXPECT_EQ(system.getSlotId(), 0);
    EXPECT_EQ(system.getFlags(), 0u);
    EXPECT_EQ(system.getLatency(), 0.0);
    EXPECT_FALSE(system.producesSoundings());
}

TEST(SystemBaseTest, LatencyInMilliseconds)
{
    SystemMotion system;
    // Latency is held and written in seconds, and getLatencyMs converts: 0.015 gives 15. The file
    // keeps four decimals, so a tenth of a millisecond is the finest step that survives.
    system.setLatency(0.015);
    EXPECT_DOUBLE_EQ(system.getLatencyMs(), 15.0);
    EXPECT_TRUE(writeToText(system).contains(QStringLiteral("<Latency>0.0150</Latency>")));
}

TEST(SystemBaseTest, WrittenElement)
{
    SystemMotion system;
    system.setId(3);
    system.setName(QStringLiteral("MRU"));
    system.setEnabled(false);
    system.setDeviceId(2);
    const QString text = writeToText(system);
    EXPECT_TRUE(
        text.contains(QStringLiteral("<System ID=\"3\" Name=\"MRU\" State=\"0\" Type=\"Motion\">")))
        << qPrintable(text);
    for (const char *element :
        { "<Latency>0.0000</Latency>", "<DeviceID>2</DeviceID>", "<SlotID>0</SlotID>",
            "<Flags>0</Flags>", "<Properties>", "<MisAlignment>0.0000</MisAlignment>" })
        EXPECT_TRUE(text.contains(QLatin1String(element))) << element;
    // The order of the child elements is part of the written format, so it is checked pair by
    // pair.
    EXPECT_LT(
        text.indexOf(QStringLiteral("<Latency>")), text.indexOf(QStringLiteral("<DeviceID>")));
    EXPECT_LT(text.indexOf(QStringLiteral("<DeviceID>")), text.indexOf(QStringLiteral("<SlotID>")));
    EXPECT_LT(text.indexOf(QStringLiteral("<SlotID>")), text.indexOf(QStringLiteral("<Flags>")));
    EXPECT_LT(
        text.indexOf(QStringLiteral("<Flags>")), text.indexOf(QStringLiteral("<Properties>")));
}

TEST(SystemBaseTest, StateAttribute)
{
    const QString properties = propertiesText(QString());
    const struct
    {
        QString attributes;
        bool enabled;
    } cases[] = {
        { QStringLiteral("ID=\"1\""), true },
        { QStringLiteral("ID=\"1\" State=\"0\""), false },
        { QStringLiteral("ID=\"1\" State=\"1\""), true },
        // Only exactly 1 counts as enabled.
        { QStringLiteral("ID=\"1\" State=\"2\""), false },
    };
    for (const auto &c : cases) {
        SystemMotion system;
        // Starts from the opposite of the expected state, so the read itself must set it. This
        // matters most for the missing attribute, which has to switch a disabled system back on.
        system.setEnabled(!c.enabled);
        EXPECT_TRUE(readFromText(system, systemText(c.attributes, properties)));
        EXPECT_EQ(system.isEnabled(), c.enabled) << qPrintable(c.attributes);
    }
}

// Missing fields don't all behave alike. The device id and flags fall back to 0 and the name and
// id are cleared, but the slot id and latency keep what the system held before. Reading into a
// used system can therefore carry over old values.
TEST(SystemBaseTest, CommonFieldsWhenMissing)
{
    SystemMotion system;
    system.setDeviceId(5);
    system.setSlotId(4);
    system.setFlags(1);
    system.setLatency(0.2);
    system.setName(QStringLiteral("Old"));
    EXPECT_TRUE(readFromText(system, systemText(QString(), propertiesText(QString()))));
    EXPECT_EQ(system.getDeviceId(), 0);
    EXPECT_EQ(system.getFlags(), 0u);
    EXPECT_EQ(system.getSlotId(), 4);
    EXPECT_EQ(system.getLatency(), 0.2);
    EXPECT_EQ(system.getName(), "");
    EXPECT_EQ(system.getId(), 0);

    // A latency that is present but unreadable becomes 0, unlike a missing one, which leaves the
    // old value. The flags value is the largest 32-bit unsigned number and would not fit a signed
    // read.
    EXPECT_TRUE(readFromText(system,
        systemText(QStringLiteral("ID=\"x\" Name=\"N\""),
            QStringLiteral("<Latency>bad</Latency><SlotID>7</SlotID>"
                           "<DeviceID>3</DeviceID><Flags>4294967295</Flags>")
                + propertiesText(QString()))));
    EXPECT_EQ(system.getId(), 0);
    EXPECT_EQ(system.getName(), "N");
    EXPECT_EQ(system.getLatency(), 0.0);
    EXPECT_EQ(system.getSlotId(), 7);
    EXPECT_EQ(system.getDeviceId(), 3);
    EXPECT_EQ(system.getFlags(), 4294967295u);
}

TEST(SystemBaseTest, ReadWithoutPropertiesOrOffItsElement)
{
    SystemMotion system;
    // Without properties the result is false, yet the attributes and common fields have already
    // been applied. The default observations follow the new id too: 6 * 10000 + 1 = 60001.
    EXPECT_FALSE(readFromText(
        system, systemText(QStringLiteral("ID=\"6\" Name=\"M\""), "<DeviceID>2</DeviceID>")));
    EXPECT_EQ(system.getId(), 6);
    EXPECT_EQ(system.getDeviceId(), 2);
    EXPECT_EQ(system.getObservations().at(0).getId(), 60001);

    // On a wrong element name, here one in lower case, the system is left entirely as it was.
    SystemMotion untouched;
    untouched.setDeviceId(9);
    EXPECT_FALSE(readFromText(untouched, QStringLiteral("<system ID=\"1\"/>")));
    EXPECT_EQ(untouched.getDeviceId(), 9);
    EXPECT_EQ(untouched.getId(), 0);
}

TEST(SystemBaseTest, SetIdRenumbers)
{
    // The tide type appears twice, which shows that numbering goes by position and not by type.
    SystemAuxiliary system = systemWithTypes(0, { ObsTide, ObsDraft, ObsTide });
    system.setId(7);
    EXPECT_EQ(idsOf(system), std::vector<int32_t>({ 70001, 70002, 70003 }));
    for (const ObservationDef &observation : system.getObservations())
        EXPECT_EQ(observation.getSystemId(), 7);
    // Composed as system id x 10000 + position: 12's third observation.
    system.setId(12);
    EXPECT_EQ(system.getObservations().at(2).getId(), 120003);
}

TEST(SystemBaseTest, AddAndRemoveObservations)
{
    SystemAuxiliary system = systemWithTypes(4, { ObsTide, ObsDraft });
    EXPECT_EQ(system.addObservation(ObsGeneric1, QStringLiteral("G"), 3, 100, 8), 2);
    // A reference into the system's list, so it is good only until the list changes. It is copied
    // below before the next observation is added and not used after that.
    const ObservationDef &added = system.getObservations().at(2);
    EXPECT_EQ(added.getId(), 40003);
    EXPECT_EQ(added.getSystemId(), 4);
    EXPECT_EQ(added.getSlotId(), 3);
    EXPECT_EQ(added.getUnitCode(), 100);
    EXPECT_EQ(added.getOffsetId(), 8);
    EXPECT_TRUE(added.isEnabled());
    EXPECT_EQ(added.getOffsetId2(), 0);
    EXPECT_EQ(added.getScaleFactor(), 1.0);

    ObservationDef copy(added);
    copy.setId(1);
    // The id carried by the copy is replaced: as the fourth entry it becomes 40004. The return
    // value is the index in the list.
    EXPECT_EQ(system.addObservation(copy), 3);
    EXPECT_EQ(system.getObservations().at(3).getId(), 40004);

    // Removing does not renumber, so the others keep their ids and a gap remains until setId is
    // called. An index out of range is ignored.
    system.removeObservationAt(0);
    EXPECT_EQ(idsOf(system), std::vector<int32_t>({ 40002, 40003, 40004 }));
    system.removeObservationAt(5);
    system.removeObservationAt(-1);
    EXPECT_EQ(system.getObservations().size(), 3);

    // Identity, not equality.
    const ObservationDef lookalike = system.getObservations().at(0);
    EXPECT_FALSE(system.removeObservation(&lookalike));
    EXPECT_FALSE(system.removeObservation(nullptr));
    EXPECT_TRUE(system.removeObservation(&system.getObservations().at(1)));
    EXPECT_EQ(idsOf(system), std::vector<int32_t>({ 40002, 40004 }));
}

TEST(SystemBaseTest, FindByTypeAndTypes)
{
    SystemAuxiliary system = systemWithTypes(1, { ObsTide, ObsDraft, ObsTide });
    // The second argument counts matches of the type from 0, not list positions: the second tide
    // observation is the third in the list, hence 10003. Without a match the result is null.
    ASSERT_NE(system.findObservation(ObsTide, 1), nullptr);
    EXPECT_EQ(system.findObservation(ObsTide, 1)->getId(), 10003);
    EXPECT_EQ(system.findObservation(ObsDraft, 0)->getId(), 10002);
    EXPECT_EQ(system.findObservation(ObsDraft, 1), nullptr);
    EXPECT_EQ(system.findObservation(ObsRange), nullptr);
    EXPECT_EQ(system.getObservationTypes(), std::set<int32_t>({ ObsDraft, ObsTide }));

    // The setters by type change the first observation of that type alone; the second tide entry
    // keeps its 0. The matching getters read the first one too.
    system.setObservationCMinusO(ObsTide, 0.5);
    system.setObservationScaleFactor(ObsTide, -1.0);
    EXPECT_EQ(system.getObservations().at(0).getCMinusO(), 0.5);
    EXPECT_EQ(system.getObservations().at(2).getCMinusO(), 0.0);
    EXPECT_EQ(system.getObservationCMinusO(ObsTide), 0.5);
    EXPECT_EQ(system.getObservationScaleFactor(ObsTide), -1.0);
}

TEST(SystemBaseTest, OffsetIdsAndRemapping)
{
    SystemAuxiliary system = systemWithTypes(1, { ObsTide, ObsDraft, ObsRange, ObsGeneric1 });
    // Both offset columns mix repeats and zeros. Zero stands for no offset, so it appears in
    // neither the list nor the set of ids.
    const int32_t offsets[] = { 3, 0, 5, 3 };
    const int32_t seconds[] = { 0, 3, 3, 5 };
    for (int i = 0; i < 4; ++i) {
        system.getObservations()[i].setOffsetId(offsets[i]);
        system.getObservations()[i].setOffsetId2(seconds[i]);
    }
    EXPECT_EQ(system.getObservationOffsetIds(), QList<int32_t>({ 3, 5 }));
    EXPECT_EQ(system.getOffsetIdSet(), std::set<int32_t>({ 3, 5 }));

    // The entry for 0 has no effect, since an unset offset must not turn into a real one. Ids
    // without an entry, such as 5, stay as they are, and both offset ids of each observation are
    // mapped.
    system.remapOffsetIds({ { 3, 30 }, { 0, 99 } });
    const int32_t remapped[] = { 30, 0, 5, 30 };
    const int32_t remapped2[] = { 0, 30, 30, 5 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(system.getObservations().at(i).getOffsetId(), remapped[i]) << i;
        EXPECT_EQ(system.getObservations().at(i).getOffsetId2(), remapped2[i]) << i;
    }
}

// A merge keeps the current list's length, order and types and takes from the file what matches.
// The stored ping number finds its counterpart; the stored tide observation has none and is not
// added.
TEST(SystemBaseTest, MergeReadKeepsLengthOrderAndTypes)
{
    SystemAuxiliary system = systemWithTypes(2, { ObsSbeDepth, ObsPingNumber, ObsSbeUsedSV });
    QXmlStreamReader reader(observationsText(
        observationText(QStringLiteral("PingNumber"), 6, "<OffsetID2>9</OffsetID2>")
        + observationText(QStringLiteral("Tide"), 1)));
    // Moves the reader from the start of the document onto the list element, where
    // readObservations expects it.
    reader.readNextStartElement();
    ASSERT_TRUE(system.readObservations(reader, true));
    const ObservationDefList &list = system.getObservations();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).getObsType(), ObsSbeDepth);
    EXPECT_EQ(list.at(1).getObsType(), ObsPingNumber);
    EXPECT_EQ(list.at(2).getObsType(), ObsSbeUsedSV);
    // The stored observation replaces the current one wholly, name and id included.
    EXPECT_EQ(list.at(1).getName(), "Stored");
    // The stored id is kept as it is, so it no longer follows the system's numbering until setId
    // runs.
    EXPECT_EQ(list.at(1).getId(), 99);
    EXPECT_EQ(list.at(1).getSystemId(), 0);
    // The others keep their values but take the first stored locations.
    for (int i : { 0, 2 }) {
        EXPECT_EQ(list.at(i).getOffsetId(), 6);
        EXPECT_EQ(list.at(i).getOffsetId2(), 9);
        EXPECT_EQ(list.at(i).getSystemId(), 2);
    }
    EXPECT_EQ(list.at(0).getId(), 20001);
}

TEST(SystemBaseTest, ReadingTheObservationList)
{
    // Merge from a list without readable observations changes nothing.
    SystemAuxiliary merged = systemWithTypes(2, { ObsTide, ObsDraft });
    const ObservationDefList before = merged.getObservations();
    QXmlStreamReader nothing(observationsText(QStringLiteral("<Other/>")));
    nothing.readNextStartElement();
    EXPECT_TRUE(merged.readObservations(nothing, true));
    EXPECT_TRUE(equalObservationLists(merged.getObservations(), before));

    // Replace takes the file as stored.
    SystemAuxiliary replaced = systemWithTypes(2, { ObsTide, ObsDraft });
    // Two stored observations of one type are both kept, in file order, with their stored ids and
    // no renumbering. The previous tide and draft entries disappear.
    QXmlStreamReader two(observationsText(
        observationText(QStringLiteral("Range"), 4) + observationText(QStringLiteral("Range"), 5)));
    two.readNextStartElement();
    EXPECT_TRUE(replaced.readObservations(two, false));
    ASSERT_EQ(replaced.getObservations().size(), 2);
    EXPECT_EQ(replaced.getObservations().at(1).getOffsetId(), 5);
    EXPECT_EQ(replaced.getObservations().at(1).getId(), 99);

    // Off its element: false and no change.
    QXmlStreamReader other(QStringLiteral("<Observation/>"));
    other.readNextStartElement();
    EXPECT_FALSE(replaced.readObservations(other, false));
    EXPECT_EQ(replaced.getObservations().size(), 2);
}

TEST(SystemBaseTest, EqualityComparesBaseFieldsAndList)
{
    const SystemAuxiliary a = systemWithTypes(1, { ObsTide });
    EXPECT_TRUE(a.equals(*a.clone()));
    // Systems of different kinds are unequal whatever their fields hold.
    EXPECT_FALSE(a.equals(SystemMotion()));

    // Changes one thing in a copy and asks both ways round, so a comparison that looked at one
    // side only, for example at the shorter list, would be caught.
    const auto differs = [&a](auto change) {
        SystemAuxiliary b = a;
        change(b);
        return !a.equals(b) && !b.equals(a);
    };
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.setName(QStringLiteral("x")); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.setEnabled(false); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.setDeviceId(1); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.setSlotId(1); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.setFlags(1); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.setLatency(0.001); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.getObservations()[0].setCMinusO(1); }));
    EXPECT_TRUE(differs([](SystemAuxiliary &s) { s.addObservation(ObsTide, {}, 0, 0, 0); }));

    SystemAuxiliary nan = a;
    nan.setLatency(std::numeric_limits<double>::quiet_NaN());
    // Not-a-number is unequal to itself, and equals follows that even for the same object. A
    // shortcut that compared addresses first would change this result.
    EXPECT_FALSE(nan.equals(nan));
}
