/*
 * Checks the motion system: its eight default observations, the accessors that reach them by
 * position, and the XML it reads and writes. Each test builds its own objects, so no state passes
 * between tests. Setters are verified through the observation list and getters against what was
 * stored there. The reading tests matter most for the positional accessors, because a stored list
 * replaces the defaults and can be shorter than the positions those accessors expect.
 */
#include "SystemTestUtil.h"
#include "XmlTestUtil.h"

#include "surveyconfig/systems/SystemMotion.h"

#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(SystemMotionTest, DefaultObservations)
{
    const SystemMotion system;
    // The macro stops this test when the helper hits a fatal assertion, which by itself would only
    // return from the helper. Rows are in list order, not sorted by number: HeadingError with 30
    // stands before HeaveError with 29.
    ASSERT_NO_FATAL_FAILURE(expectObservations(system.getObservations(),
        {
            { "Pitch", 1, true, 300 },
            { "Roll", 2, true, 300 },
            { "Heading", 3, true, 300 },
            { "Heave", 4, true, 100 },
            { "PitchError", 27, false, 300 },
            { "RollError", 28, false, 300 },
            { "HeadingError", 30, false, 300 },
            { "HeaveError", 29, false, 100 },
        }));
    const ObservationDefList &list = system.getObservations();
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list.at(i).getOffsetId(), 0);
        EXPECT_EQ(list.at(i).getScaleFactor(), 1.0);
    }
    EXPECT_TRUE(system.isPitchEnabled());
    EXPECT_TRUE(system.isRollEnabled());
    EXPECT_TRUE(system.isHeadingEnabled());
    EXPECT_TRUE(system.isHeaveEnabled());
    EXPECT_TRUE(system.hasPitchOrRoll());
    EXPECT_FALSE(system.isHeaveErrorEnabled());
    EXPECT_EQ(system.getMisAlignment(), 0.0);
    EXPECT_EQ(system.getKind(), SystemKindMotion);
}

TEST(SystemMotionTest, SignConventions)
{
    SystemMotion system;
    // A heading scale other than 1.0 or -1.0 shows that the sign switches skip index 2, since it
    // still reads 0.5 afterwards.
    system.getObservations()[2].setScaleFactor(0.5);
    // The three flags go to indexes 0, 1 and 3. False stores -1.0 and true stores 1.0, so only
    // roll counts as unit scale here.
    system.setSignConventions(false, true, false);
    EXPECT_EQ(system.getObservations().at(0).getScaleFactor(), -1.0);
    EXPECT_EQ(system.getObservations().at(1).getScaleFactor(), 1.0);
    EXPECT_EQ(system.getObservations().at(2).getScaleFactor(), 0.5);
    EXPECT_EQ(system.getObservations().at(3).getScaleFactor(), -1.0);
    EXPECT_FALSE(system.hasPitchUnitScale());
    EXPECT_TRUE(system.hasRollUnitScale());
    EXPECT_FALSE(system.hasHeaveUnitScale());
}

TEST(SystemMotionTest, EnabledFlags)
{
    SystemMotion system;
    system.setErrorObservationsEnabled(true);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(system.getObservations().at(i).isEnabled()) << i;
    EXPECT_TRUE(system.isHeaveErrorEnabled());

    // Arguments follow list order: pitch, roll, heading, heave. Heading alone does not satisfy
    // hasPitchOrRoll, while roll alone does in the next call.
    system.setObservationsEnabled(false, false, true, false);
    EXPECT_FALSE(system.hasPitchOrRoll());
    EXPECT_TRUE(system.isHeadingEnabled());
    EXPECT_FALSE(system.isHeaveEnabled());
    system.setObservationsEnabled(false, true, false, false);
    EXPECT_TRUE(system.hasPitchOrRoll());
    // The error observations are not touched by the main switch.
    EXPECT_TRUE(system.getObservations().at(4).isEnabled());
}

TEST(SystemMotionTest, PositionalValues)
{
    SystemMotion system;
    system.setPitchCMinusO(0.1);
    system.setRollCMinusO(0.2);
    system.setHeadingCMinusO(0.3);
    system.setHeaveCMinusO(0.4);
    system.setHeaveDelay(1.5);
    // The tolerant comparison is needed because 0.1 * 3 is not exactly the double 0.3. The getters
    // below return the stored literals and can be compared exactly.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(system.getObservations().at(i).getCMinusO(), 0.1 * (i + 1));
    EXPECT_EQ(system.getPitchCMinusO(), 0.1);
    EXPECT_EQ(system.getRollCMinusO(), 0.2);
    EXPECT_EQ(system.getHeadingCMinusO(), 0.3);
    EXPECT_EQ(system.getHeaveCMinusO(), 0.4);
    EXPECT_EQ(system.getObservations().at(3).getDelay(), 1.5);
    EXPECT_EQ(system.getHeaveDelay(), 1.5);

    system.setOffsetId(12);
    for (const ObservationDef &observation : system.getObservations())
        EXPECT_EQ(observation.getOffsetId(), 12);
    EXPECT_EQ(system.getOffsetId(), 12);
}

TEST(SystemMotionTest, PropertiesReading)
{
    // Properties without an observation list leave the eight defaults in place.
    SystemMotion onlyAngle;
    EXPECT_TRUE(readKindFromText(
        onlyAngle, propertiesText(QStringLiteral("<MisAlignment>1.5</MisAlignment>"))));
    EXPECT_EQ(onlyAngle.getMisAlignment(), 1.5);
    EXPECT_EQ(onlyAngle.getObservations().size(), 8);

    SystemMotion twoStored;
    EXPECT_TRUE(readKindFromText(twoStored,
        propertiesText(observationsText(observationText(QStringLiteral("Heave"), 3)
            + observationText(QStringLiteral("Pitch"), 4)))));
    // The stored list replaces the defaults and keeps file order, so Heave lands at index 0 and
    // Pitch, with offset 4, at index 1.
    ASSERT_EQ(twoStored.getObservations().size(), 2);
    EXPECT_EQ(twoStored.getObservations().at(0).getObsType(), ObsHeave);
    EXPECT_EQ(twoStored.getObservations().at(1).getOffsetId(), 4);
    EXPECT_EQ(twoStored.getMisAlignment(), 0.0);

    // A short list from a file leaves the positional accessors without data.
    EXPECT_FALSE(twoStored.isHeadingEnabled());
    EXPECT_FALSE(twoStored.hasHeaveUnitScale());
    // Heave is addressed at index 3, which a list of two does not have. The setter therefore
    // changes nothing and the getter falls back to 0.0.
    twoStored.setHeaveDelay(2.0);
    EXPECT_EQ(twoStored.getHeaveDelay(), 0.0);

    SystemMotion other;
    // Without the enclosing properties element the read fails and the defaults survive.
    EXPECT_FALSE(readKindFromText(other, QStringLiteral("<Observations/>")));
    EXPECT_EQ(other.getObservations().size(), 8);
}

TEST(SystemMotionTest, WrittenMisAlignment)
{
    SystemMotion system;
    system.setMisAlignment(-2.25);
    QString text;
    QXmlStreamWriter writer(&text);
    system.writeKindXml(writer);
    // The angle is written with four decimals and ahead of the observations.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<MisAlignment>-2.2500</MisAlignment>")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<Observations>")));
}

TEST(SystemMotionTest, EqualityIncludesMisAlignment)
{
    SystemMotion a;
    SystemMotion b;
    EXPECT_TRUE(a.equals(b));
    b.setMisAlignment(0.5);
    EXPECT_FALSE(a.equals(b));
    SystemMotion c(b);
    EXPECT_TRUE(c.equals(b));
    c.reset();
    EXPECT_TRUE(c.equals(a));
}

TEST(SystemMotionTest, DefaultSystemReadsBackEqual)
{
    const SystemMotion original;
    SystemMotion read;
    // Starting from a different angle proves that reading overwrites it with the stored 0.0.
    read.setMisAlignment(3.0);
    ASSERT_TRUE(readFromText(read, writeToText(original)));
    EXPECT_TRUE(read.equals(original));
}
