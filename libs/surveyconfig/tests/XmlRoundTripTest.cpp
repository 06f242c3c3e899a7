/*
 * Runs the same two XML tests over eleven record types. A Sample specialisation for each type
 * supplies a filled record and the result its reader is expected to report. One test writes the
 * record, reads it into a default one, compares them and writes it again; the other reads it from
 * inside a larger document. A new type needs both a Sample specialisation and an entry in
 * RecordTypes, and a listed type without a specialisation does not compile.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/settings/AlertSetup.h"
#include "surveyconfig/settings/ComputationSettings.h"
#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/settings/ObjectDetectionSettings.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

// A record of each kind with every field away from its default, and what its
// reader reports for a good element.
template <typename T> struct Sample;

template <> struct Sample<PositioningSettings>
{
    // False is the expected return value even when reading goes well; the fields are still
    // compared in full by the tests.
    static constexpr bool readResult = false; // the one caller ignores it
    static PositioningSettings make()
    {
        PositioningSettings s;
        s.setId(3);
        // The ampersand and angle brackets are reserved in XML, so this name survives only if it
        // is escaped on writing and restored on reading.
        s.setName(QStringLiteral("Pos & <more>"));
        s.PositionSystemID = 11;
        s.PositionType = 5;
        s.PositionRefID = QStringLiteral("REF-7");
        s.PitchRollSystemID = 12;
        s.HeadingSystemID = 13;
        s.CMGBufferLength = 4.5;
        s.GpsTideBufferLength = 60.25;
        return s;
    }
};

template <> struct Sample<HeightSettings>
{
    static constexpr bool readResult = true;
    static HeightSettings make()
    {
        HeightSettings s;
        s.setId(4);
        s.setName(QStringLiteral("Height"));
        s.HeightMode = 3;
        s.HeaveObsID = 21;
        s.TideObsID = 22;
        s.DraftObsID = 23;
        // A non-default value matters most for flags: if the reader skipped the element, the field
        // would keep its default and the comparison could notice it.
        s.TideFilterEnabled = false;
        s.TideFilterPeriod = 12.5;
        s.DraftMode = 2;
        // Six decimals, so a writer that rounded to fewer would change the value.
        s.ManualDraft = 1.234567;
        s.DraftFilterEnabled = false;
        s.DraftFilterPeriod = 7.75;
        return s;
    }
};

template <> struct Sample<PosQualitySettings>
{
    static constexpr bool readResult = false; // the one caller ignores it
    static PosQualitySettings make()
    {
        PosQualitySettings s;
        s.setId(5);
        s.setName(QStringLiteral("Quality"));
        s.OverallEnabled = true;
        s.CheckErrorXY = false;
        s.MaxErrorXY = 0.25;
        s.CheckErrorZ = false;
        s.MaxErrorZ = 0.125;
        // The list is given while the check itself is off, and it mixes single numbers with a
        // range.
        s.setQiCheck(false, QStringLiteral("1,3-5,9"));
        return s;
    }
};

template <> struct Sample<VehicleLinkSettings>
{
    static constexpr bool readResult = true;
    static VehicleLinkSettings make()
    {
        VehicleLinkSettings s;
        s.setId(6);
        s.setName(QStringLiteral("Link"));
        s.setEnabled(false);
        // Ten digits before the point and a half after it: written with Qt's default of six
        // significant digits, this would come back as 1600000000 and lose the fraction.
        s.StartTime = 1600000000.5;
        s.MountingPitch = 1.5;
        s.MountingRoll = -2.25;
        s.MountingHeading = 180.125;
        s.FromLocationID = 31;
        s.ToLocationID = 32;
        return s;
    }
};

template <> struct Sample<ComputationSettings>
{
    // True although two of the nested records have readers that report false, so their results
    // must not reach the outer one.
    static constexpr bool readResult = true;
    static ComputationSettings make()
    {
        ComputationSettings s;
        s.setId(7);
        s.setVehicleName(QStringLiteral("Boat"));
        s.VehicleID = 2;
        s.StartTime = 12.5;
        // The nested records reuse their own samples, so a fault in one of those formats can also
        // show up in this type.
        s.height = Sample<HeightSettings>::make();
        s.positioning = Sample<PositioningSettings>::make();
        s.posQuality = Sample<PosQualitySettings>::make();
        s.vehicleLink = Sample<VehicleLinkSettings>::make();
        return s;
    }
};

template <> struct Sample<EsProcessingSettings>
{
    static constexpr bool readResult = true;
    static EsProcessingSettings make()
    {
        EsProcessingSettings s;
        s.setId(8);
        s.setName(QStringLiteral("MBES"));
        s.SvpUsage = 2;
        s.BeamAngleCorrection = 1;
        s.LaunchAngleCalculator = 3;
        // Each gate takes a flag, a lower and an upper value. The number pairs differ from gate to
        // gate, so mixing up two gates would show as a difference.
        s.depthGate = { true, 1.5, 50.0 };
        s.absHeightGate = { true, -20.0, 5.0 };
        s.horRangeGate = { false, -30.0, 30.0 };
        s.rangeGate = { true, 2.0, 150.0 };
        s.sectorGate = { true, -60.0, 65.0 };
        s.intensityGate = { true, 1.0, 200.0 };
        s.qualityGate = { true, 2.0, 3.0 };
        s.txFrequencyGate = { true, 200000.0, 400000.0 };
        s.setExcludedBeams(true, QStringLiteral("1-3,7"));
        s.setExcludedClasses(true, QStringLiteral("0,2"));
        s.BlockRawInvalid = false;
        s.BlockPosInvalid = false;
        s.PingSkipPercentage = 90;
        return s;
    }
};

template <> struct Sample<ObjectDetectionSettings>
{
    static constexpr bool readResult = true;
    static ObjectDetectionSettings make()
    {
        ObjectDetectionSettings s;
        s.setId(9);
        s.setName(QStringLiteral("Detect"));
        s.StartTime = 3.25;
        s.ShapeType = 2;
        // The two system ids differ so that swapping them cannot go unnoticed.
        s.SystemID1 = 4;
        s.SystemID2 = 5;
        s.UsedPingCount = 3;
        s.MinimumHits = 12.0;
        s.Size = 0.75;
        s.History = 6;
        s.MinimumRange = 1.5;
        return s;
    }
};

template <> struct Sample<DredgeSettings>
{
    static constexpr bool readResult = true;
    static DredgeSettings make()
    {
        DredgeSettings s;
        s.setId(10);
        s.setVehicleName(QStringLiteral("Cutter"));
        s.setEnabled(false);
        s.VehicleID = 3;
        s.ModelMode = 2;
        s.ModelShapeGroup = QStringLiteral("Bucket");
        s.MaxUpdateRate = 10;
        s.DigPoint = 2;
        // The observation ids run from 41 to 46 without a repeat, so a value read into the wrong
        // field is visible.
        s.StatusObservationID = 41;
        s.statusTranslation.resetToDefaults();
        // Set after the reset, so the table holds this entry on top of what the reset puts in.
        s.statusTranslation.setEntry(12, 6, QStringLiteral("Rainbow"));
        s.BackFillObservationID = 42;
        s.BackFillLength = 3.5;
        s.BackFillWidth = 1.25;
        s.ShapeSelectObservationID = 43;
        s.DumpSpeedObservationID = 44;
        s.DumpSwitchObservationID = 45;
        s.DumpVolumeObservationID = 46;
        return s;
    }
};

template <> struct Sample<AlertSetup>
{
    static constexpr bool readResult = true;
    static AlertSetup make()
    {
        AlertSetup s;
        s.setId(11);
        s.beepOnAlert = true;
        AlertDef a;
        a.type = 1;
        a.id = 4;
        a.itemText = QStringLiteral("GPS");
        a.dataId = QStringLiteral("12");
        a.active = false;
        a.useLowerLimit = true;
        a.lowerLimit = -1.5;
        a.useUpperLimit = true;
        a.upperLimit = 2.5;
        a.details.insert(QStringLiteral("Color"), QStringLiteral("red"));
        // An integer next to the string above, so both kinds of detail value pass through the
        // text.
        a.details.insert(QStringLiteral("Width"), 3);
        s.addOrReplaceAlert(a);
        // The second alert leaves its limits, id and details unset, which covers a sparse entry
        // beside a full one. Its data id contains a comma that must not split it.
        AlertDef b;
        b.type = 5;
        b.itemText = QStringLiteral("Depth");
        b.dataId = QStringLiteral("M1,2");
        s.addOrReplaceAlert(b);
        return s;
    }
};

template <> struct Sample<VehicleShape>
{
    static constexpr bool readResult = true;
    static VehicleShape make()
    {
        VehicleShape s;
        s.setId(12);
        s.setName(QStringLiteral("Hull"));
        s.setUnits(102);
        // Has to come before the edits below, which index into the lines it creates and need at
        // least three of them.
        s.createDefaultShape(eVehicleType::Rov, 3.0, 6.0, 2.5, 102);
        s.lines()[1].shapeGroup = QStringLiteral("Arm");
        s.lines()[1].usedForDredgeModel = true;
        // The fourth number is the alpha value; a colour written as red, green and blue only would
        // lose the 40.
        s.lines()[1].lineColor = QColor(10, 20, 30, 40);
        s.lines()[2].lineThickness = 5;
        return s;
    }
};

template <> struct Sample<Vehicle>
{
    static constexpr bool readResult = true;
    static Vehicle make()
    {
        Vehicle v;
        v.setId(2);
        v.setName(QStringLiteral("Survey Boat"));
        v.setType(eVehicleType::Towfish);
        v.getOffsets().append(OffsetLocation(2, 20001, QStringLiteral("COG"), { 0.0, 0.0, 0.0 }));
        v.getOffsets().append(OffsetLocation(2, 20002, QStringLiteral("GPS"), { 1.5, -0.5, -3.0 }));
        QXmlStreamReader systems(QStringLiteral(
            "<Systems><System Type=\"Position\"><Name>GPS</Name></System></Systems>"));
        // Moves the reader onto the Systems start element before it is handed over. The systems
        // are made by the reading code itself rather than built by hand.
        systems.readNextStartElement();
        v.getSystems().readSystemsXml(systems);
        v.setShape(Sample<VehicleShape>::make());
        VehicleShape3D model;
        model.mode = 2;
        model.fileName = QStringLiteral("boat.obj");
        // The three vectors differ from one another, and the scale is uneven, so exchanged vectors
        // or a single common scale factor would be noticed.
        model.translate = { 1.0, 2.0, 3.0 };
        model.rotate = { 0.5, 0.0, 90.0 };
        model.scale = { 2.0, 2.0, 0.5 };
        v.setModel3D(model);
        return v;
    }
};

template <typename T> class XmlRoundTripTest : public ::testing::Test
{ };

using RecordTypes = ::testing::Types<PositioningSettings, HeightSettings, PosQualitySettings,
    VehicleLinkSettings, ComputationSettings, EsProcessingSettings, ObjectDetectionSettings,
    DredgeSettings, AlertSetup, VehicleShape, Vehicle>;
// Instantiates each typed test below once per type, which makes 22 tests from two bodies.
TYPED_TEST_SUITE(XmlRoundTripTest, RecordTypes);

} // namespace

TYPED_TEST(XmlRoundTripTest, WrittenRecordReadsBackEqual)
{
    const TypeParam original = Sample<TypeParam>::make();
    // Guards the rest of the test: with a default sample, a writer and reader that both did
    // nothing would pass.
    ASSERT_TRUE(original != TypeParam()) << "sample must differ from the default";
    const QString text = writeToText(original);
    // Starts from defaults, so whatever the reader misses stays at its default value.
    TypeParam read;
    EXPECT_EQ(readFromText(read, text), Sample<TypeParam>::readResult) << qPrintable(text);
    EXPECT_TRUE(read == original) << qPrintable(text);
    // Id and name are checked on their own, so the test does not depend on the equality operator
    // covering them.
    EXPECT_EQ(read.getId(), original.getId());
    EXPECT_EQ(read.getName(), original.getName());
    // Written again, the text is the same.
    EXPECT_EQ(writeToText(read), text);
}

TYPED_TEST(XmlRoundTripTest, RecordNestedDeepInADocumentIsFound)
{
    const TypeParam original = Sample<TypeParam>::make();
    // The record's text is placed inside other elements, where an XML declaration would not be
    // allowed, so writeToText must give the bare element. The After element follows directly, to
    // catch a reader that runs on too far.
    const QString text = QStringLiteral("<Outer><Inner>") + writeToText(original)
        + QStringLiteral("<After/></Inner></Outer>");
    QXmlStreamReader reader(text);
    // Each call steps into the first child, from Outer to Inner to the record. The loop breaks
    // there, leaving the reader on the record's start element for readXml.
    while (reader.readNextStartElement()) {
        if (reader.name() == original.getTypeName())
            break;
    }
    TypeParam read;
    read.readXml(reader);
    EXPECT_TRUE(read == original);
    // The reader stops on the record's own end element.
    EXPECT_TRUE(reader.isEndElement());
    // The name tells the record's own end apart from that of a child, of After or of Inner.
    EXPECT_EQ(reader.name(), original.getTypeName());
}
