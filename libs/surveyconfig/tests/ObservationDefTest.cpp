/*
 * Checks the observation definition record, its XML form, the type classes and the functions that
 * search and compare lists of definitions. The helpers write a record to a string and read one
 * back from any depth of a document, so that tests can compare a round trip with the sample
 * record. Equality leaves out the flags and the base state, which is why tests that care about
 * flags check them on their own. List searches return pointers into the list itself, so a change
 * through such a pointer shows in the list.
 */
#include "surveyconfig/ObservationDef.h"
#include "data/ObservationTypes.h"
#include "surveyconfig/ObservationLists.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

using namespace Tvl::SurveyConfig;

namespace {

QString writeObservation(const ObservationDef &observation)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    observation.writeXml(writer);
    return xml;
}

// Reads the first "Observation" element into a fresh definition.
ObservationDef readObservation(const QString &xml, bool *result = nullptr)
{
    QXmlStreamReader reader(xml);
    ObservationDef observation;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Observation")) {
            // readXml needs the reader to stand on the start element, so the loop stops there
            // before it calls it. If no such element turns up, a default record comes back and the
            // result flag is left as it was.
            const bool ok = observation.readXml(reader);
            if (result)
                *result = ok;
            break;
        }
    }
    return observation;
}

// Gives a record whose fields differ from the defaults, so a field lost in writing, reading or
// resetting shows up. The name holds an ampersand and quotes to exercise XML escaping, and the C
// minus O value has nine decimals to fit the ten that are written.
ObservationDef sample()
{
    ObservationDef o(false, ObsHeading, "Gyro & \"heading\"", 301, 20003);
    o.setId(10002);
    o.setSystemId(1);
    o.setSlotId(4);
    o.setOffsetId2(20004);
    o.setCMinusO(-0.123456789);
    o.setScaleFactor(-1.0);
    o.setDelay(0.0125);
    o.flags = 200;
    return o;
}

} // namespace

TEST(ObservationDefTest, DefaultsAndConstructors)
{
    const ObservationDef o;
    EXPECT_TRUE(o.isEnabled());
    EXPECT_EQ(o.getObsType(), 0);
    EXPECT_EQ(o.getUnitCode(), 0);
    EXPECT_EQ(o.getScaleFactor(), 1.0);
    EXPECT_TRUE(o.isScaleFactorOne());
    EXPECT_EQ(o.flags, 0);
    EXPECT_EQ(o.getItemType(), 7);
    EXPECT_EQ(o.getTypeName(), "ObservationDef");

    const ObservationDef pitch(true, ObsPitch, "Pitch", 300, 0);
    EXPECT_EQ(pitch.getName(), "Pitch");
    EXPECT_EQ(pitch.getObsType(), 1);
    EXPECT_EQ(pitch.getUnitCode(), 300);
    EXPECT_EQ(pitch.getId(), 0);

    const ObservationDef unnamed(false, ObsHeave, 100, 7);
    EXPECT_FALSE(unnamed.isEnabled());
    EXPECT_TRUE(unnamed.getName().isEmpty());
    EXPECT_EQ(unnamed.getOffsetId(), 7);

    ObservationDef changed = sample();
    changed.reset();
    // This comparison cannot see the flags, because equality leaves them out.
    EXPECT_EQ(changed, ObservationDef());
}

TEST(ObservationDefTest, DefaultXml)
{
    // The exact text fixes the element order and the number formats: ten decimals for C minus O
    // and the scale factor, four for the delay. Type and unit are written as texts, not as
    // numbers.
    EXPECT_EQ(writeObservation(ObservationDef()),
        "<Observation ID=\"0\" Name=\"\"><Enabled>1</Enabled><SystemID>0</SystemID>"
        "<SlotID>0</SlotID><ObsType>Unknown</ObsType><UnitCode>Unknown</UnitCode>"
        "<OffsetID>0</OffsetID><OffsetID2>0</OffsetID2><Flags>0</Flags>"
        "<CMinusO>0.0000000000</CMinusO><ScaleFactor>1.0000000000</ScaleFactor>"
        "<Delay>0.0000</Delay></Observation>");
}

TEST(ObservationDefTest, XmlReadsBackEqual)
{
    const ObservationDef o = sample();
    const QString xml = writeObservation(o);
    EXPECT_TRUE(xml.contains("<CMinusO>-0.1234567890</CMinusO>"));
    EXPECT_TRUE(xml.contains("<Delay>0.0125</Delay>"));
    EXPECT_TRUE(xml.contains("<ObsType>Heading</ObsType><UnitCode>Radians</UnitCode>"));
    bool ok = false;
    // The wrapping elements make the reader arrive at the observation from inside a larger
    // document.
    const ObservationDef back
        = readObservation("<S><Observations>" + xml + "</Observations></S>", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, o);
    // Checked apart from the comparison above, which would pass even if the flags were lost.
    EXPECT_EQ(back.flags, 200);
}

TEST(ObservationDefTest, TextsOutsideTheTablesReadAsZero)
{
    ObservationDef generic;
    generic.setObsType(ObsGeneric1);
    // Reading and writing are not mirror images here: "Generic" reads as 23, while the generic
    // type set above is written as "Generic1".
    EXPECT_EQ(
        readObservation("<Observation><ObsType>Generic</ObsType></Observation>").getObsType(), 23);
    EXPECT_TRUE(writeObservation(generic).contains("<ObsType>Generic1</ObsType>"));

    ObservationDef laser;
    laser.setObsType(ObsLaser);
    laser.setUnitCode(103);
    const QString xml = writeObservation(laser);
    EXPECT_TRUE(xml.contains("<ObsType>??\?</ObsType><UnitCode>??\?</UnitCode>"));
    const ObservationDef back = readObservation(xml);
    // Type and unit without a text are both written as question marks, so their numbers are lost
    // and read back as 0.
    EXPECT_EQ(back.getObsType(), 0);
    EXPECT_EQ(back.getUnitCode(), 0);
}

TEST(ObservationDefTest, ReadingNumbersAndFlags)
{
    bool ok = false;
    // Each value bends one rule: 2 counts as enabled, "x" and "abc" give 0, a decimal comma makes
    // "1,5" read as 0, and the flags keep just the low byte, so 300 becomes 44.
    const ObservationDef o
        = readObservation("<Observation ID=\"x\"><Enabled>2</Enabled><SystemID>abc</SystemID>"
                          "<Flags>300</Flags><CMinusO>1,5</CMinusO><ScaleFactor>2.5</ScaleFactor>"
                          "<Wrapper><SlotID>6</SlotID></Wrapper></Observation>",
            &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(o.getId(), 0);
    EXPECT_TRUE(o.getName().isEmpty());
    EXPECT_TRUE(o.isEnabled());
    EXPECT_EQ(o.getSystemId(), 0);
    EXPECT_EQ(o.flags, 300 % 256);
    EXPECT_EQ(o.getCMinusO(), 0.0);
    EXPECT_EQ(o.getScaleFactor(), 2.5);
    // Unknown elements are passed over, their children still read.
    EXPECT_EQ(o.getSlotId(), 6);
    EXPECT_FALSE(readObservation("<Observation><Enabled>0</Enabled></Observation>").isEnabled());
}

TEST(ObservationDefTest, MissingElementsKeepTheirValuesAndOtherElementsAreRefused)
{
    ObservationDef o = sample();
    QXmlStreamReader reader("<Observation ID=\"5\" Name=\"N\"><Delay>2</Delay></Observation>");
    // The first step yields the start of the document and the second the start element, where
    // readXml has to be called.
    reader.readNext();
    reader.readNext();
    EXPECT_TRUE(o.readXml(reader));
    EXPECT_EQ(o.getId(), 5);
    EXPECT_EQ(o.getName(), "N");
    EXPECT_EQ(o.getDelay(), 2.0);
    // Reading does not reset the record first. The type and offset of the sample survive because
    // the XML has no elements for them.
    EXPECT_EQ(o.getObsType(), ObsHeading);
    EXPECT_EQ(o.getOffsetId(), 20003);

    ObservationDef untouched = sample();
    QXmlStreamReader other("<Observations/>");
    other.readNext();
    other.readNext();
    EXPECT_FALSE(untouched.readXml(other));
    // A refused element leaves the record as it was.
    EXPECT_EQ(untouched, sample());
}

TEST(ObservationDefTest, EqualityLeavesOutFlagsAndBaseState)
{
    ObservationDef a = sample();
    ObservationDef b = sample();
    b.flags = 1;
    b.setState(0);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.isEnabled() == b.isEnabled());

    b = sample();
    b.setEnabled(true);
    EXPECT_NE(a, b);
    b = sample();
    // NaN is unequal to itself, so even an exact copy of this record compares as different.
    b.setDelay(std::nan(""));
    ObservationDef c = b;
    EXPECT_NE(b, c);
}

TEST(ObservationDefTest, TypeClasses)
{
    for (int32_t type : { 8, 20, 38 })
        EXPECT_TRUE(isDepthType(type)) << type;
    for (int32_t type : { 0, 9, 21, 37, 39, 65 })
        EXPECT_FALSE(isDepthType(type)) << type;
    for (int32_t type : { 23, 39, 40, 41, 42, 49, 55, 63 })
        EXPECT_TRUE(isGeneric(type)) << type;
    for (int32_t type : { 22, 24, 38, 43, 48, 64 })
        EXPECT_FALSE(isGeneric(type)) << type;
    ObservationDef o;
    // The test for a scale factor of one is exact, without a tolerance.
    o.setScaleFactor(1.0000000001);
    EXPECT_FALSE(o.isScaleFactorOne());
}

TEST(ObservationDefTest, ListOperations)
{
    ObservationDefList list;
    for (int i = 0; i < 4; ++i) {
        ObservationDef o(true, i % 2 ? ObsPositionX : ObsPitch, 0, 0);
        o.setId(100 + i);
        o.setSystemId(i < 2 ? 1 : 2);
        list.append(o);
    }
    // Types: Pitch, PositionX, Pitch, PositionX; systems 1, 1, 2, 2.
    ASSERT_NE(findObservationById(list, 102), nullptr);
    EXPECT_EQ(findObservationById(list, 102)->getObsType(), ObsPitch);
    EXPECT_EQ(findObservationById(list, 7), nullptr);

    // The last argument counts matches from 0: index 1 holds the first PositionX and index 3 the
    // second, so asking for number 2 finds nothing.
    EXPECT_EQ(findObservation(list, ObsPositionX, 0), &list[1]);
    EXPECT_EQ(findObservation(list, ObsPositionX, 1), &list[3]);
    EXPECT_EQ(findObservation(list, ObsPositionX, 2), nullptr);
    const ObservationDefList &constList = list;
    EXPECT_EQ(findObservation(constList, ObsPitch, 1)->getId(), 102);

    ObservationDefList one { list.at(0) };
    EXPECT_EQ(findObservation(one, ObsPitch, 1), nullptr);

    // System 0 stands for any system, so the Pitch entries of systems 1 and 2 are both returned.
    // With system 2 just the one with id 102 remains.
    EXPECT_EQ(observationsOfType(list, ObsPitch, 0).size(), 2);
    const QList<const ObservationDef *> ofSystem2 = observationsOfType(constList, ObsPitch, 2);
    ASSERT_EQ(ofSystem2.size(), 1);
    EXPECT_EQ(ofSystem2.at(0)->getId(), 102);
    // The returned pointer leads to the list's own entry, so the new delay is visible through the
    // list.
    observationsOfType(list, ObsPositionX, 1).front()->setDelay(3.0);
    EXPECT_EQ(list.at(1).getDelay(), 3.0);

    ObservationDefList copy = list;
    EXPECT_TRUE(equalObservationLists(list, copy));
    EXPECT_FALSE(differentObservationLists(list, copy));
    // One differing field in one entry is enough to make the lists differ, and so is a different
    // length, as tested next.
    copy[2].setSlotId(9);
    EXPECT_TRUE(differentObservationLists(list, copy));
    copy = list;
    copy.removeLast();
    EXPECT_FALSE(equalObservationLists(list, copy));
}
