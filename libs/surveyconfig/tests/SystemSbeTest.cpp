/*
 * Checks a single-beam system through its public interface: the default observation list, the
 * transducer that has to follow the system's id, offset and slot, and what a stored text brings
 * back. Complete systems go through writeToText and readFromText, while merge rules are tested by
 * handing readKindFromText just a Properties element. Observations are addressed by their position
 * in the list, so the order fixed by the defaults test is what the other tests build on.
 */
#include "SystemTestUtil.h"
#include "XmlTestUtil.h"

#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemSbeTest, Defaults)
{
    const SystemSbe system;
    // A fatal assertion inside a helper leaves only that helper, so without this wrapper the test
    // would run on after a list of the wrong size.
    ASSERT_NO_FATAL_FAILURE(expectObservations(system.getObservations(),
        {
            { "Depth", 8, true, 100 },
            { "Ping Number", 25, true, 0 },
            { "Used SV", 10, true, 200 },
            { "Used Draft", 9, true, 100 },
            { "Intensity", 11, true, 0 },
            { "RawSignal", 12, false, 0 },
        }));
    EXPECT_EQ(system.getManualDraft(), 0.0);
    EXPECT_EQ(system.getManualSoundVelocity(), 1500.0);
    EXPECT_EQ(system.getCalculationMode(), 1);
    EXPECT_EQ(system.getTransducer().getConfiguration(), CombinedTxRx);
    EXPECT_TRUE(system.producesSoundings());
    EXPECT_FALSE(system.isTraceEnabled());
}

TEST(SystemSbeTest, SetIdBringsTheTransducerInLine)
{
    SystemSbe system;
    system.setSlotId(3);
    system.setOffsetId(11);
    // The id comes last, when slot and offset are already in place. An observation id is the
    // system id times 10000 plus its position counted from one, so system 2 gives its first
    // observation 2 * 10000 + 1 = 20001, and the transducer takes over that id and the
    // observation's name.
    system.setId(2);
    EXPECT_EQ(system.getObservations().at(0).getId(), 20001);
    EXPECT_EQ(system.getTransducer().getId(), 20001);
    EXPECT_EQ(system.getTransducer().getName(), "Depth");
    EXPECT_EQ(system.getTransducer().getTxOffsetId(), 11);
    EXPECT_EQ(system.getTransducer().getRxOffsetId(), 11);
    EXPECT_EQ(system.getTransducer().getSlotId(), 3);
    EXPECT_EQ(system.getOffsetId(), 11);
}

TEST(SystemSbeTest, WrittenAndReadBack)
{
    SystemSbe original;
    original.setName(QStringLiteral("Echo"));
    original.setId(2);
    const QString text = writeToText(original);
    const QStringList order = { "<ManualSoundVelocity>1500.0000</ManualSoundVelocity>",
        "<ManualDraft>0.0000</ManualDraft>", "<RollOffset>0.0000</RollOffset>",
        "<PitchOffset>0.0000</PitchOffset>", "<CalculationMode>Nadir</CalculationMode>",
        "<Observations>" };
    // indexOf returns -1 for an absent element, which is never greater than last. The one
    // comparison therefore catches both a missing element and one that comes too early.
    int last = -1;
    for (const QString &element : order) {
        const int at = text.indexOf(element);
        EXPECT_GT(at, last) << qPrintable(element) << "\n" << qPrintable(text);
        last = at;
    }
    SystemSbe read;
    ASSERT_TRUE(readFromText(read, text));
    EXPECT_TRUE(read.equals(original));
    EXPECT_EQ(read.getCalculationMode(), 1);

    // Other texts than exactly "Nadir" give the full-motion mode.
    QString lowerCase = text;
    lowerCase.replace(QStringLiteral(">Nadir<"), QStringLiteral(">nadir<"));
    SystemSbe other;
    ASSERT_TRUE(readFromText(other, lowerCase));
    EXPECT_EQ(other.getCalculationMode(), 2);
    // Mode 7 is written with the same word as mode 2, so the number itself is not kept by the
    // text.
    other.setCalculationMode(7);
    EXPECT_TRUE(writeToText(other).contains(
        QStringLiteral("<CalculationMode>FullMotion</CalculationMode>")));
}

TEST(SystemSbeTest, OnlyPitchAndRollOfTheTransducerAreStored)
{
    SystemSbe original;
    original.setId(1);
    sMountingAngles angles;
    angles.pitch = 1.0;
    angles.roll = 2.0;
    // The heading is set on the transducer alone. The written text carries pitch and roll but not
    // this value, so the system read back has heading 0.0 and is no longer equal to the original.
    angles.heading = 5.0;
    original.getTransducer().setMountingAngles(angles);
    EXPECT_EQ(original.getPitchOffset(), 1.0);
    EXPECT_EQ(original.getRollOffset(), 2.0);

    SystemSbe read;
    ASSERT_TRUE(readFromText(read, writeToText(original)));
    EXPECT_EQ(read.getPitchOffset(), 1.0);
    EXPECT_EQ(read.getRollOffset(), 2.0);
    EXPECT_EQ(read.getTransducer().getTxMounting().heading, 0.0);
    EXPECT_FALSE(read.equals(original));
}

TEST(SystemSbeTest, SettingOneAngleKeepsTheOthers)
{
    SystemSbe system;
    sMountingAngles angles;
    angles.heading = 5.0;
    angles.extra = 3;
    system.getTransducer().setMountingAngles(angles);
    // Each setter has to change its one angle inside the existing mounting. Building a new
    // mounting from the single value would lose the heading and the extra field.
    system.setPitchOffset(1.5);
    system.setRollOffset(-0.5);
    const sMountingAngles &tx = system.getTransducer().getTxMounting();
    EXPECT_EQ(tx.pitch, 1.5);
    EXPECT_EQ(tx.roll, -0.5);
    EXPECT_EQ(tx.heading, 5.0);
    EXPECT_EQ(tx.extra, 3);
    // Shared location: the receiver takes the same mounting.
    EXPECT_TRUE(system.getTransducer().getRxMounting() == tx);
}

TEST(SystemSbeTest, MergeFromADepthObservation)
{
    SystemSbe system;
    system.setId(3);
    system.setSlotId(2);
    // ID 77 and SystemID 9 deliberately differ from the system's own numbering. After the read
    // they are replaced by 30001 and 3, while name, unit and correction are taken from the text.
    const QString depth = QStringLiteral(
        "<Observation ID=\"77\" Name=\"SB\"><SystemID>9</SystemID><ObsType>SbeDepth</ObsType>"
        "<UnitCode>InternationalFeet</UnitCode><OffsetID>4</OffsetID>"
        "<CMinusO>0.1000000000</CMinusO></Observation>");
    ASSERT_TRUE(readKindFromText(system, propertiesText(observationsText(depth))));
    const ObservationDefList &list = system.getObservations();
    // The stored observation replaces the default of the same type and the other five stay. Its
    // location 4 is nevertheless spread over all six.
    ASSERT_EQ(list.size(), 6);
    for (const ObservationDef &observation : list)
        EXPECT_EQ(observation.getOffsetId(), 4);
    EXPECT_EQ(list.at(0).getName(), "SB");
    EXPECT_EQ(list.at(0).getUnitCode(), 102);
    EXPECT_EQ(list.at(0).getCMinusO(), 0.1);
    EXPECT_EQ(list.at(0).getId(), 30001);
    EXPECT_EQ(list.at(0).getSystemId(), 3);
    EXPECT_EQ(list.at(1).getName(), "Ping Number");

    // The transducer follows the merged depth observation in location, name and id. The slot is
    // still the 2 set on the system, as the text holds none.
    const TransducerSetup &transducer = system.getTransducer();
    EXPECT_EQ(transducer.getTxOffsetId(), 4);
    EXPECT_EQ(transducer.getRxOffsetId(), 4);
    EXPECT_EQ(transducer.getName(), "SB");
    EXPECT_EQ(transducer.getId(), 30001);
    EXPECT_EQ(transducer.getSlotId(), 2);
}

TEST(SystemSbeTest, ObservationSwitches)
{
    SystemSbe system;
    system.setUsedSvEnabled(false);
    EXPECT_FALSE(system.getObservations().at(2).isEnabled());
    EXPECT_FALSE(system.isUsedSvEnabled());
    system.setUsedDraftEnabled(false);
    EXPECT_FALSE(system.isUsedDraftEnabled());
    system.setTraceEnabled(true);
    EXPECT_TRUE(system.isTraceEnabled());
    EXPECT_TRUE(system.getObservations().at(5).isEnabled());

    // With the observation gone, the setter neither adds a new one nor touches another, and the
    // getter answers false.
    system.removeObservationAt(2);
    system.setUsedSvEnabled(true);
    EXPECT_FALSE(system.isUsedSvEnabled());
    for (const ObservationDef &observation : system.getObservations())
        EXPECT_NE(observation.getObsType(), ObsSbeUsedSV);
}

TEST(SystemSbeTest, RenumberingWithoutDepthKeepsTheTransducer)
{
    SystemSbe system;
    system.setId(1);
    // Position 0 is the depth observation the transducer takes its id from. The next setId
    // renumbers the remaining list from 40001, but the transducer stays at the 10001 it got from
    // the first call.
    system.removeObservationAt(0);
    system.setId(4);
    EXPECT_EQ(system.getObservations().at(0).getId(), 40001);
    EXPECT_EQ(system.getTransducer().getId(), 10001);
}
