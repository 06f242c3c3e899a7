/*
 * Checks the uncertainty set-up, which holds a calculation mode and an ordered list of parameter
 * groups, normally one for each suitable system plus an operational group with id 0. The tests
 * follow a group from its defaults through updates from the configuration and presets to its two
 * stored forms, XML for the whole set-up and a one-line clipboard text for a single group. The
 * sensor groups are tied to systems by id alone, and the order of the groups is part of a set-up's
 * value.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/settings/TpuSetup.h"
#include "surveyconfig/settings/TpuVocabulary.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

// The parameters are kept sorted by id, so the result is ascending whatever the order of
// insertion.
std::vector<int32_t> paramIds(const TpuParamGroup &g)
{
    std::vector<int32_t> ids;
    for (const auto &entry : g.params)
        ids.push_back(entry.first);
    return ids;
}

// Gives the ids in list order, without sorting, so that tests can also check where a group was
// placed.
std::vector<int32_t> groupIds(const TpuSetup &s)
{
    std::vector<int32_t> ids;
    for (const TpuParamGroup &g : s.groups)
        ids.push_back(g.groupId);
    return ids;
}

TpuSystemInfo system(int32_t id, int32_t kind, const char *name)
{
    return TpuSystemInfo { id, kind, QLatin1String(name) };
}

} // namespace

TEST(TpuSetupTest, NewSetUp)
{
    TpuSetup s;
    EXPECT_EQ(s.getName(), "TPU Calculation");
    EXPECT_EQ(s.getState(), 1);
    EXPECT_EQ(s.calcMode, 3);
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(s.getItemType(), 30);
    EXPECT_EQ(s.getTypeName(), "TpuSetup");
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QLatin1String("CalcMode=\"3\""))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QLatin1String("ParamGroup")));

    // Whether the set-up is enabled depends on the mode alone: any mode other than 0 counts as
    // enabled. setEnabled changes just the state, so with mode 1 and the state switched off it
    // still reports true.
    s.calcMode = 0;
    EXPECT_FALSE(s.isEnabled());
    s.setEnabled(true);
    EXPECT_FALSE(s.isEnabled()) << "the state does not enable a set-up without a mode";
    s.calcMode = 1;
    s.setEnabled(false);
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(s.getState(), 0);
}

TEST(TpuSetupTest, DefaultGroups)
{
    // Excluding the offsets takes 405 to 407 away from a motion group. Types without a group, such
    // as 3, still give a valid group that keeps the type but has no parameters.
    const struct
    {
        int32_t type;
        bool excludeOffsets;
        std::vector<int32_t> ids;
    } cases[] = {
        { TpuGroupMultibeam, false, { 100, 101, 102, 103, 104, 105 } },
        { TpuGroupSingleBeam, false, { 100, 101, 102, 105 } },
        { TpuGroupOperational, false, { 200, 201, 202 } },
        { TpuGroupPositioning, false, { 300, 301, 302 } },
        { TpuGroupMotionSensors, false, { 400, 401, 402, 403, 404, 405, 406, 407 } },
        { TpuGroupMotionSensors, true, { 400, 401, 402, 403, 404 } },
        { TpuGroupUsbl, false, { 500, 501 } },
        { TpuGroupUnknown, false, {} },
        { 3, false, {} },
    };
    for (const auto &c : cases) {
        const TpuParamGroup g = TpuParamGroup::createDefault(c.type, c.excludeOffsets);
        EXPECT_EQ(paramIds(g), c.ids) << c.type;
        EXPECT_EQ(g.groupType, c.type);
        EXPECT_EQ(g.groupId, 0);
        EXPECT_TRUE(g.improveOnline);
        EXPECT_TRUE(g.description.isEmpty());
        EXPECT_FALSE(g.hasPredefinedId());
        // The id is held twice, as the key of the map and inside the parameter, and the two must
        // agree.
        for (const auto &[id, param] : g.params)
            EXPECT_EQ(param.id, id);
    }
}

TEST(TpuSetupTest, DefaultValuesAndRemarks)
{
    // Default and remark depend on the group type as well as on the parameter: 100 is 0.5 with a
    // unit in its remark for multibeam, but 5.0 without one for single beam.
    const struct
    {
        int32_t type;
        int32_t id;
        double value;
        const char *remark;
    } cases[] = {
        { TpuGroupMultibeam, 100, 0.5, "Default Value[deg]" },
        { TpuGroupMultibeam, 101, 1.0, "Default Value[deg]" },
        { TpuGroupMultibeam, 105, 0.01, "Default Value" },
        { TpuGroupSingleBeam, 100, 5.0, "Default Value" },
        { TpuGroupSingleBeam, 105, 0.025, "Default Value" },
        { TpuGroupOperational, 201, 0.1, "Default Value[m/s]" },
        { TpuGroupOperational, 202, 0.005, "Default Value[m]" },
        { TpuGroupPositioning, 301, 0.02, "Default Value[m]" },
        { TpuGroupPositioning, 302, 0.0, "Default Value[sec]" },
        { TpuGroupMotionSensors, 402, 0.2, "Default Value[deg]" },
        { TpuGroupMotionSensors, 403, 0.05, "Default Value[m]" },
        { TpuGroupMotionSensors, 404, 5.0, "Default Value[%]" },
        { TpuGroupMotionSensors, 407, 0.02, "Default Value[deg]" },
        { TpuGroupUsbl, 501, 0.2, "Default Value[m]" },
    };
    for (const auto &c : cases) {
        const TpuParamGroup g = TpuParamGroup::createDefault(c.type, false);
        // at() throws for a missing id, so the entry has to be confirmed first.
        ASSERT_EQ(g.params.count(c.id), 1u) << c.id;
        EXPECT_EQ(g.params.at(c.id).value, c.value) << c.id;
        EXPECT_EQ(g.params.at(c.id).remark, QLatin1String(c.remark)) << c.id;
    }
}

TEST(TpuSetupTest, Vocabulary)
{
    // Id 0 has a visible placeholder, whereas ids outside the vocabulary give an empty text.
    // Callers can tell the two apart.
    EXPECT_EQ(tpuParameterToString(0), "???");
    EXPECT_EQ(tpuParameterUnit(0), "???");
    EXPECT_TRUE(tpuParameterToString(999).isEmpty());
    EXPECT_TRUE(tpuParameterUnit(107).isEmpty());
    EXPECT_EQ(
        tpuParameterToString(104), "Start of electronic beam steering\n(0 for flat transducers)");
    EXPECT_EQ(tpuParameterToString(500), "Position Accuracy X/Y");
    EXPECT_EQ(tpuParameterUnit(105), "ms");
    EXPECT_EQ(tpuParameterUnit(404), "%");
    EXPECT_EQ(tpuParameterUnit(200), "m/s");
    EXPECT_EQ(tpuParameterUnit(106), "s");

    EXPECT_EQ(tpuGroupTypeToString(0), "Unknown");
    EXPECT_EQ(tpuGroupTypeToString(2), "MotionSensors");
    EXPECT_EQ(tpuGroupTypeToString(100), "Operational");
    EXPECT_TRUE(tpuGroupTypeToString(7).isEmpty());
    EXPECT_TRUE(tpuGroupTypeToString(3).isEmpty());

    // Operational values and offset accuracies belong to the installation and not to a sensor
    // model. All other ids count as preset parameters, even an unknown one such as 12345.
    for (int32_t id : { 0, 200, 201, 202, 405, 406, 407 })
        EXPECT_FALSE(isPresetParameter(id)) << id;
    for (int32_t id : { 100, 106, 300, 404, 500, 12345 })
        EXPECT_TRUE(isPresetParameter(id)) << id;
}

TEST(TpuSetupTest, CreateDefaultFromSystems)
{
    // A motion system (kind 2) and a laser (kind 8), which has no group.
    const TpuSetup s = TpuSetup::createDefault({ system(11, 2, "MRU"), system(12, 8, "Laser") });
    // The operational group has id 0 and comes first, although no system stands behind it. The
    // laser adds nothing.
    ASSERT_EQ(groupIds(s), (std::vector<int32_t> { 0, 11 }));
    EXPECT_EQ(s.groups[0].groupType, TpuGroupOperational);
    EXPECT_EQ(paramIds(s.groups[0]), (std::vector<int32_t> { 200, 201, 202 }));
    EXPECT_EQ(s.groups[1].groupType, TpuGroupMotionSensors);
    EXPECT_EQ(s.groups[1].description, "MRU");
    EXPECT_EQ(
        paramIds(s.groups[1]), (std::vector<int32_t> { 400, 401, 402, 403, 404, 405, 406, 407 }));
    EXPECT_EQ(s.calcMode, 3);

    const TpuSetup all = TpuSetup::createDefault({ system(5, 4, "MBES"), system(1, 1, "GNSS"),
        system(3, 3, "Aux"), system(7, 7, "USBL"), system(9, 5, "SBES") });
    // Groups follow the order in which the systems are given, not their ids. System 3 is left out
    // because its kind has no group.
    EXPECT_EQ(groupIds(all), (std::vector<int32_t> { 0, 5, 1, 7, 9 }));
}

TEST(TpuSetupTest, UpdateFromConfiguration)
{
    std::vector<TpuSystemInfo> systems = { system(11, 2, "MRU"), system(12, 1, "GNSS") };
    TpuSetup s = TpuSetup::createDefault(systems);
    // A value unlike the default shows later whether the update kept this group or built it anew.
    s.getGroup(12)->setParameter(300, 0.5);

    systems.erase(systems.begin());
    // The result counts the groups removed and added. Here the group of the vanished system 11
    // goes, and a second call with the same systems finds nothing to do.
    EXPECT_EQ(s.updateFromConfiguration(systems), 1);
    EXPECT_EQ(groupIds(s), (std::vector<int32_t> { 0, 12 }));
    EXPECT_EQ(s.updateFromConfiguration(systems), 0);
    EXPECT_EQ(s.getGroup(12)->getParameter(300), 0.5) << "existing groups keep their values";

    // The update restores the missing operational group and adds one for system 13, hence 2. New
    // groups are appended, so id 0 now stands after 12 and code must not expect it at the front.
    EXPECT_TRUE(s.removeGroup(0));
    systems.push_back(system(13, 4, "MBES"));
    EXPECT_EQ(s.updateFromConfiguration(systems), 2);
    EXPECT_EQ(groupIds(s), (std::vector<int32_t> { 12, 0, 13 }));
}

TEST(TpuSetupTest, GroupLookUps)
{
    // Two systems share id 4. Look-up and removal both act on the first match, so removing it
    // brings the second group into reach.
    TpuSetup s = TpuSetup::createDefault({ system(4, 1, "a"), system(4, 2, "b") });
    ASSERT_NE(s.getGroup(4), nullptr);
    EXPECT_EQ(s.getGroup(4)->description, "a");
    EXPECT_EQ(s.getGroup(8), nullptr);
    EXPECT_TRUE(s.removeGroup(4));
    EXPECT_EQ(s.getGroup(4)->description, "b");
    EXPECT_FALSE(s.removeGroup(8));

    s.setImproveOnlineAll(false);
    for (const TpuParamGroup &g : s.groups)
        EXPECT_FALSE(g.improveOnline);
}

TEST(TpuSetupTest, ParameterAccess)
{
    TpuParamGroup g = TpuParamGroup::createDefault(TpuGroupPositioning, false);
    // A missing parameter reads as 0.0, the same as a stored zero. Setting one is refused and must
    // not create it, and only insertParameter can add an id.
    EXPECT_EQ(g.getParameter(999), 0.0);
    EXPECT_FALSE(g.setParameter(999, 1.0));
    EXPECT_EQ(g.params.count(999), 0u);
    EXPECT_TRUE(g.setParameter(300, 0.25));
    EXPECT_EQ(g.getParameter(300), 0.25);
    EXPECT_EQ(g.params.at(300).remark, "Default Value[m]");

    // Inserting an existing id replaces the value together with its remark, whereas setParameter
    // above left the remark alone.
    g.insertParameter(TpuParam { 300, 0.75, QStringLiteral("measured") });
    g.insertParameter(TpuParam { 106, 0.1, QStringLiteral("lag") });
    EXPECT_EQ(g.getParameter(300), 0.75);
    EXPECT_EQ(g.params.at(300).remark, "measured");
    EXPECT_EQ(paramIds(g), (std::vector<int32_t> { 106, 300, 301, 302 }));

    g.predefinedId = QStringLiteral("x");
    g.reset();
    EXPECT_TRUE(g == TpuParamGroup());
    EXPECT_TRUE(g.params.empty());
}

TEST(TpuSetupTest, ApplyPreset)
{
    // The preset deliberately holds more than a sensor preset would: the offset accuracies, the
    // operational 200 and the 106 that the target group lacks.
    TpuParamGroup preset = TpuParamGroup::createDefault(TpuGroupMotionSensors, false);
    for (auto &entry : preset.params) {
        entry.second.value = 9.0;
        entry.second.remark = QStringLiteral("preset");
    }
    preset.insertParameter(TpuParam { 200, 9.0, QStringLiteral("preset") });
    preset.insertParameter(TpuParam { 106, 9.0, QStringLiteral("preset") });

    // With skip set, the parameters that isPresetParameter rejects keep their own values: 405 and
    // 407 stay at 0.02 and 200 at 0.1. Without it, every parameter the group already has is
    // overwritten.
    for (bool skip : { true, false }) {
        TpuParamGroup g = TpuParamGroup::createDefault(TpuGroupMotionSensors, false);
        g.insertParameter(TpuParam { 200, 0.1, QStringLiteral("own") });
        g.applyPreset(preset, skip);
        EXPECT_EQ(g.getParameter(400), 9.0);
        EXPECT_EQ(g.params.at(404).remark, "preset");
        EXPECT_EQ(g.getParameter(405), skip ? 0.02 : 9.0);
        EXPECT_EQ(g.getParameter(407), skip ? 0.02 : 9.0);
        EXPECT_EQ(g.getParameter(200), skip ? 0.1 : 9.0);
        EXPECT_EQ(g.params.count(106), 0u) << "parameters the group lacks are not added";
    }
}

TEST(TpuSetupTest, XmlReadsBackEqual)
{
    // The names contain characters that XML must escape.
    TpuSetup s = TpuSetup::createDefault({ system(11, 2, "MRU <1>"), system(12, 4, "MBES & co") });
    s.setId(6);
    s.setName(QStringLiteral("Uncertainty"));
    s.calcMode = 2;
    s.groups[1].predefinedId = QStringLiteral("Vendor model");
    s.groups[1].improveOnline = false;
    // Values are written with ten decimals. These nine fit, so the number read back is exactly the
    // same; a value with more digits would not be equal.
    s.groups[2].setParameter(105, 0.123456789);
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QLatin1String("Value=\"0.0500000000\""))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("<GroupImproveOnline>false</GroupImproveOnline>")));
    TpuSetup back;
    ASSERT_TRUE(readFromText(back, text));
    EXPECT_TRUE(back == s) << qPrintable(writeToText(back));
}

TEST(TpuSetupTest, ReadingRules)
{
    TpuSetup s;
    // The Entry and GroupType placed directly under the root belong to no group and are ignored,
    // which is why the group's type remains 0. Inside the group, "abc" becomes 0.0 but keeps its
    // remark, the second entry for 301 replaces the first, and FALSE is accepted in capitals.
    ASSERT_TRUE(readFromText(s,
        QStringLiteral("<TpuSetup ID=\"2\" Name=\"T\">"
                       "<Entry ID=\"300\" Value=\"1\"/><GroupType>4</GroupType>"
                       "<ParamGroup><GroupID>7</GroupID><GroupImproveOnline>FALSE"
                       "</GroupImproveOnline><Entries>"
                       "<Entry ID=\"300\" Value=\"abc\" Remark=\"r\"/>"
                       "<Entry ID=\"301\" Value=\"0.5\"/><Entry ID=\"301\" Value=\"0.25\"/>"
                       "</Entries></ParamGroup></TpuSetup>")));
    EXPECT_EQ(s.calcMode, 3) << "no CalcMode attribute keeps the default";
    ASSERT_EQ(groupIds(s), (std::vector<int32_t> { 7 }));
    const TpuParamGroup &g = s.groups[0];
    EXPECT_EQ(g.groupType, 0);
    EXPECT_FALSE(g.improveOnline);
    EXPECT_EQ(paramIds(g), (std::vector<int32_t> { 300, 301 }));
    EXPECT_EQ(g.getParameter(300), 0.0);
    EXPECT_EQ(g.params.at(300).remark, "r");
    EXPECT_EQ(g.getParameter(301), 0.25);

    // Starts from a filled set-up to show that a failed read leaves a default one and not the
    // earlier content. The element name is compared with regard to case.
    TpuSetup wrong = s;
    EXPECT_FALSE(readFromText(wrong, QStringLiteral("<tpusetup CalcMode=\"1\"/>")));
    EXPECT_TRUE(wrong == TpuSetup());
}

TEST(TpuSetupTest, Equality)
{
    const TpuSetup a = TpuSetup::createDefault({ system(1, 1, "GNSS") });
    TpuSetup b = a;
    EXPECT_TRUE(a == b);
    b.setEnabled(false);
    EXPECT_TRUE(a != b);
    b = a;
    // Parameter 300 exists in the positioning group, so this changes nothing but its remark.
    b.groups[1].params[300].remark = QStringLiteral("x");
    EXPECT_TRUE(a != b);
    b = a;
    // The same groups in another order make a different set-up.
    std::swap(b.groups[0], b.groups[1]);
    EXPECT_TRUE(a != b);
}

TEST(TpuSetupTest, ClipboardTextRoundTrip)
{
    TpuParamGroup g = TpuParamGroup::createDefault(TpuGroupMotionSensors, false);
    g.groupId = 11;
    g.description = QStringLiteral("MRU 5");
    // 0.1 + 0.2 is not the same double as 0.3 and needs 17 significant digits. A shorter number in
    // the text would read back as a neighbouring value.
    g.setParameter(400, 0.1 + 0.2);
    TpuParamGroup back;
    ASSERT_TRUE(back.fromText(g.toText()));
    EXPECT_TRUE(back == g) << qPrintable(g.toText());
    EXPECT_EQ(back.getParameter(400), 0.1 + 0.2);
}

TEST(TpuSetupTest, ClipboardTextForm)
{
    TpuParamGroup g;
    g.groupId = 3;
    g.groupType = 1;
    g.description = QStringLiteral("GNSS");
    g.predefinedId = QStringLiteral("P");
    g.improveOnline = false;
    g.insertParameter(TpuParam { 300, 0.01, QStringLiteral("r") });
    g.insertParameter(TpuParam { 0, 2.5, QStringLiteral("z") });
    // The items are sorted by key, so the text does not depend on the order in which parameters
    // were inserted. Each parameter takes three items, and its id appears both in the keys and as
    // the Type value.
    EXPECT_EQ(g.toText(),
        "Description=GNSS;ID=3;ImproveOnline=0;Par0_Remark=z;Par0_Type=0;"
        "Par0_Value=2.5;Par300_Remark=r;Par300_Type=300;Par300_Value=0.01;"
        "PredefID=P;Type=1");
}

TEST(TpuSetupTest, ClipboardTextParsing)
{
    TpuParamGroup g;
    EXPECT_FALSE(g.fromText(QString()));
    // The text is refused, but its type has already been stored. After a false result the group
    // may therefore be partly changed.
    EXPECT_FALSE(g.fromText(QStringLiteral("Type=2;Description=x")));
    EXPECT_EQ(g.groupType, 2);

    // One item is enough to create a parameter, and its id is taken from the key: 301 has no Type
    // item and 302 has nothing else. Junk without an equals sign is passed over, and ImproveOnline
    // counts as true for the 7.
    ASSERT_TRUE(g.fromText(QStringLiteral("ID=4;Description=a=b;Par301_Value=0.5;Par301_Remark=m;"
                                          "Par302_Type=302;Junk;ImproveOnline=7")));
    EXPECT_EQ(g.groupId, 4);
    EXPECT_TRUE(g.description.isEmpty()) << "an item whose value holds '=' is skipped";
    EXPECT_TRUE(g.improveOnline);
    EXPECT_EQ(paramIds(g), (std::vector<int32_t> { 301, 302 }));
    EXPECT_EQ(g.getParameter(301), 0.5);
    EXPECT_EQ(g.params.at(301).remark, "m");
    EXPECT_EQ(g.params.at(302).id, 302);
}
