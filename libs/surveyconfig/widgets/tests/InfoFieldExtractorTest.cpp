#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/ComputationSettings.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/widgets/InfoFieldExtractor.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

QString valueOf(const QVector<InfoField> &fields, const QString &name)
{
    for (const InfoField &field : fields)
        if (field.name == name)
            return field.value;
    return QStringLiteral("<missing>");
}

QStringList namesOf(const QVector<InfoField> &fields)
{
    QStringList names;
    for (const InfoField &field : fields)
        names << field.name;
    return names;
}

} // namespace

TEST(InfoFieldExtractorTest, VehicleWithoutOutlineAndAnOffsetBelowTheReference)
{
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setName(QStringLiteral("Boat"));
    vehicle.setId(4);
    vehicle.setType(eVehicleType::Vessel);
    OffsetLocation transducer;
    transducer.setName(QStringLiteral("MBE"));
    transducer.setLocation(2.0, -0.25, 1.5);
    vehicle.getOffsets().append(transducer);
    InfoFieldExtractor extractor(config);
    const QVector<InfoField> info = extractor.getVehicleInfo(vehicle);
    EXPECT_EQ(namesOf(info), (QStringList { "Name", "Type", "Overall Dimensions" }));
    EXPECT_EQ(valueOf(info, "Name"), QStringLiteral("Boat (4)"));
    EXPECT_EQ(valueOf(info, "Type"), QStringLiteral("Surface Vessel"));
    EXPECT_EQ(valueOf(info, "Overall Dimensions"),
        QStringLiteral("Width: 0.00 m, Length: 0.00 m, Height: 0.00 m"));
    // 1.5 m down reads as up " -1.500": sign always, padded to 7.
    EXPECT_EQ(valueOf(extractor.getOffsetLocationInfo(vehicle), "MBE"),
        QStringLiteral("Starboard:  -0.250 m, Forward:  +2.000 m, Up:  -1.500 m"));
}

TEST(InfoFieldExtractorTest, ComputationSourcesByTypeAndId)
{
    SurveyConfiguration config;
    InfoFieldExtractor extractor(config);
    ComputationSettings settings;
    settings.positioning.PositionType = 5;
    settings.positioning.PositionSystemID = 0;
    settings.positioning.HeadingSystemID = -3;
    settings.positioning.PitchRollSystemID = 0;
    settings.height.HeightMode = 1;
    settings.height.DraftObsID = 0;
    settings.height.ManualDraft = 0.25;
    const QVector<InfoField> info = extractor.getComputationInfo(settings);
    EXPECT_EQ(namesOf(info),
        (QStringList { "Computation Type", "Link Offset Loc.:", "Link Parent Offset Loc.:", "Heading:",
            "Pitch/Roll/Hve:", "Height Mode:", "Manual Draft:" }));
    EXPECT_EQ(valueOf(info, "Computation Type"), QStringLiteral("Vehicle Linking"));
    EXPECT_EQ(valueOf(info, "Link Offset Loc.:"), QStringLiteral("???"));
    EXPECT_EQ(valueOf(info, "Heading:"), QStringLiteral("Parent Heading"));
    EXPECT_EQ(valueOf(info, "Pitch/Roll/Hve:"), QStringLiteral("???"));
    // Types 2 to 5 carry no accuracy suffix.
    EXPECT_EQ(valueOf(info, "Height Mode:"), QStringLiteral("Use Only Position"));
    EXPECT_EQ(valueOf(info, "Manual Draft:"), QStringLiteral("0.250"));
    settings.positioning.PositionType = 1;
    EXPECT_EQ(valueOf(extractor.getComputationInfo(settings), "Height Mode:"),
        QStringLiteral("Use Only Position (RTK)"));
}

TEST(InfoFieldExtractorTest, MotionSignsFollowTheScaleFactors)
{
    SurveyConfiguration config;
    InfoFieldExtractor extractor(config);
    SystemMotion motion;
    motion.setName(QStringLiteral("MRU"));
    motion.setId(9);
    motion.setObservationScaleFactor(ObsRoll, -1.0);
    const QVector<InfoField> info = extractor.getSystemInfo(motion);
    EXPECT_EQ(valueOf(info, "Name"), QStringLiteral("MRU (9)"));
    EXPECT_EQ(valueOf(info, "Roll Sign"), QStringLiteral("Positive Heeling To Port"));
    EXPECT_EQ(valueOf(info, "Misalignment"), QStringLiteral("0.000 deg"));
}

TEST(InfoFieldExtractorTest, EchoSounderMinimalRowsAndEmptyProfile)
{
    SurveyConfiguration config;
    InfoFieldExtractor extractor(config);
    EsProcessingSettings settings;
    settings.SvpUsage = 1;
    settings.BeamAngleCorrection = 0;
    settings.PingSkipPercentage = 0;
    for (BlockingGate *gate : { &settings.depthGate, &settings.absHeightGate, &settings.horRangeGate,
             &settings.rangeGate, &settings.sectorGate, &settings.intensityGate, &settings.qualityGate,
             &settings.txFrequencyGate })
        gate->enabled = false;
    settings.UseExcludedBeams = false;
    settings.UseExcludedClasses = false;
    EXPECT_EQ(namesOf(extractor.getEchoSounderInfo(settings)),
        (QStringList { "Svp Used", "Ping Skipping", "Reject when flagged as invalid by E/S",
            "Reject when positon status is invalid" }));
    settings.PingSkipPercentage = 25;
    settings.depthGate = BlockingGate { true, 1.5, 120.0 };
    settings.UseExcludedBeams = true;
    settings.ExcludedBeams = { 1, 2, 3, 7 };
    const QVector<InfoField> more = extractor.getEchoSounderInfo(settings);
    EXPECT_EQ(valueOf(more, "Ping Skipping"), QStringLiteral("Yes 25%"));
    EXPECT_EQ(valueOf(more, "Block Depth"), QStringLiteral("   +1.500 to  +120.000"));
    EXPECT_EQ(valueOf(more, "Excluded Beams"), QStringLiteral("1-3,7"));

    SvpProfile empty;
    const QVector<InfoField> profile = extractor.getSvpProfileInfo(empty);
    EXPECT_EQ(valueOf(profile, "Number Of Entries"), QStringLiteral("0"));
    EXPECT_EQ(profile.size(), 4);
    empty.addEntry(SvpEntry(1.0, 1500.0));
    EXPECT_EQ(valueOf(extractor.getSvpProfileInfo(empty), "Entry 0"),
        QStringLiteral("Depth:1.00m\tSV:1500.00m/s"));
}
