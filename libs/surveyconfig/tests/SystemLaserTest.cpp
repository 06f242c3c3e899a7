#include "SystemTestUtil.h"
#include "XmlTestUtil.h"

#include "surveyconfig/systems/SystemLaser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

QString kindText(const SystemLaser &system)
{
    QString text;
    QXmlStreamWriter writer(&text);
    system.writeKindXml(writer);
    return text;
}

bool readCorrections(LaserBeamCorrections &corrections, const QString &text)
{
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    return corrections.readXml(reader);
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

} // namespace

TEST(SystemLaserTest, NewLaserFollowsItsHead)
{
    SystemLaser system;
    EXPECT_EQ(system.getHead().getConfiguration(), CombinedTxRx);
    EXPECT_TRUE(system.producesSoundings());
    EXPECT_EQ(system.getBeamCorrections().correctionEnabled, 1);
    EXPECT_EQ(system.getBeamCorrections().mode, 0);
    EXPECT_TRUE(system.getBeamCorrections().entries.empty());

    system.setSlotId(2);
    system.setOffsetId(9);
    system.setId(5);
    const ObservationDef &laser = system.getObservations().at(0);
    EXPECT_EQ(laser.getId(), 50001);
    EXPECT_EQ(laser.getObsType(), 38);
    EXPECT_EQ(laser.getUnitCode(), 100);
    EXPECT_EQ(laser.getOffsetId(), 9);
    EXPECT_EQ(laser.getSlotId(), 2);
    EXPECT_EQ(system.getHead().getId(), 50001);
    EXPECT_EQ(system.getHead().getName(), "Laser");
    EXPECT_EQ(system.getHead().getSlotId(), 2);
    EXPECT_EQ(system.getHead().getRxOffsetId(), 9);
    EXPECT_EQ(system.getOffsetId(), 9);
}

TEST(SystemLaserTest, MountingSetters)
{
    SystemLaser system;
    system.setMounting(1.0, 2.0, 3.0);
    EXPECT_EQ(system.getMountingPitch(), 1.0);
    EXPECT_EQ(system.getMountingRoll(), 2.0);
    EXPECT_EQ(system.getMountingHeading(), 3.0);
    system.setMountingRoll(-4.0);
    system.setMountingHeading(270.0);
    EXPECT_EQ(system.getMountingPitch(), 1.0);
    EXPECT_EQ(system.getMountingRoll(), -4.0);
    EXPECT_EQ(system.getMountingHeading(), 270.0);
    system.setMountingPitch(0.5);
    // One location for both units: the receiver takes the same mounting.
    EXPECT_TRUE(system.getHead().getRxMounting() == system.getHead().getTxMounting());

    sMountingAngles angles;
    angles.extra = 2;
    system.setMountingAngles(angles);
    EXPECT_EQ(system.getHead().getTxMounting().extra, 2);
    EXPECT_EQ(system.getMountingHeading(), 0.0);
}

TEST(SystemLaserTest, RemappingKeepsTheHeadsLocation)
{
    SystemLaser system;
    system.setOffsetId(3);
    system.setId(1);
    system.remapOffsetIds({ { 3, 30 } });
    EXPECT_EQ(system.getOffsetId(), 30);
    EXPECT_EQ(system.getHead().getRxOffsetId(), 30);
    system.renumberObservations();
    EXPECT_EQ(system.getObservations().at(0).getOffsetId(), 30);
}

TEST(SystemLaserTest, WrittenProperties)
{
    SystemLaser system;
    system.setMounting(1.0, 2.0, 3.0);
    system.getBeamCorrections().mode = 2;
    system.getBeamCorrections().setEntry({ 7, 0.1, 0.2, 0.3 });
    system.getBeamCorrections().setEntry({ -1, 0, 0, 0 });
    const QString text = kindText(system);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<RollOffset>2.0000</RollOffset>"
                                               "<PitchOffset>1.0000</PitchOffset>"
                                               "<HeadingOffset>3.0000</HeadingOffset>"
                                               "<TransducerSetup")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<LaserBeamCorrections CorrectionEnabled=\"true\" Mode=\"2\">"
        "<BeamCorrection BeamID=\"-1\" BeamAngleCor=\"0.000000\" TiltAngleCor=\"0.000000\" "
        "RangeCor=\"0.000000\"/>"
        "<BeamCorrection BeamID=\"7\" BeamAngleCor=\"0.100000\" TiltAngleCor=\"0.200000\" "
        "RangeCor=\"0.300000\"/></LaserBeamCorrections>")))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Observations")));
}

TEST(SystemLaserTest, CorrectionEnabledIsWrittenOnlyWhenCorrectionsApply)
{
    const struct
    {
        int32_t enabled;
        int32_t mode;
        bool withEntry;
        const char *written;
    } cases[] = {
        { 1, 1, true, "true" },
        { 1, 0, true, "false" },
        { 0, 1, true, "false" },
        { 1, 1, false, "false" },
        { 5, 3, true, "true" },
    };
    for (const auto &c : cases) {
        LaserBeamCorrections corrections;
        corrections.correctionEnabled = c.enabled;
        corrections.mode = c.mode;
        if (c.withEntry)
            corrections.setEntry({ 1, 0, 0, 0 });
        EXPECT_TRUE(writeToText(corrections)
                        .contains(QStringLiteral("CorrectionEnabled=\"%1\"").arg(c.written)))
            << c.enabled << " " << c.mode << " " << c.withEntry;
    }
}

TEST(SystemLaserTest, ReadingCorrections)
{
    LaserBeamCorrections corrections;
    corrections.setEntry({ 4, 1, 1, 1 });
    ASSERT_TRUE(readCorrections(corrections,
        QStringLiteral("<LaserBeamCorrections CorrectionEnabled=\"TRUE\" Mode=\"2\"/>")));
    EXPECT_EQ(corrections.mode, 0);
    EXPECT_EQ(corrections.correctionEnabled, 1);
    EXPECT_TRUE(corrections.entries.empty());

    ASSERT_TRUE(readCorrections(corrections,
        QStringLiteral("<LaserBeamCorrections CorrectionEnabled=\"False\" Mode=\"2\">"
                       "<BeamCorrection BeamID=\"3\" BeamAngleCor=\"1\" TiltAngleCor=\"2\"/>"
                       "<BeamCorrection BeamID=\"3\" RangeCor=\"0.5\"/>"
                       "<BeamCorrection BeamAngleCor=\"bad\"/>"
                       "</LaserBeamCorrections>")));
    EXPECT_EQ(corrections.correctionEnabled, 0);
    EXPECT_EQ(corrections.mode, 2);
    ASSERT_EQ(corrections.entries.size(), 2u);
    const LaserBeamCorrection &three = corrections.entries.at(3);
    EXPECT_EQ(three.beamId, 3);
    EXPECT_EQ(three.beamAngleCor, 0.0);
    EXPECT_EQ(three.tiltAngleCor, 0.0);
    EXPECT_EQ(three.rangeCor, 0.5);
    EXPECT_EQ(corrections.entries.count(0), 1u);

    // Without the attributes: not enabled, mode 0.
    ASSERT_TRUE(readCorrections(corrections,
        QStringLiteral("<LaserBeamCorrections><BeamCorrection BeamID=\"1\"/>"
                       "</LaserBeamCorrections>")));
    EXPECT_EQ(corrections.correctionEnabled, 0);
    EXPECT_EQ(corrections.mode, 0);

    EXPECT_FALSE(readCorrections(corrections, QStringLiteral("<BeamCorrection BeamID=\"1\"/>")));
    EXPECT_TRUE(corrections.entries.empty());
    EXPECT_EQ(corrections.mode, 1);
}

TEST(SystemLaserTest, PropertiesWithoutHeadGiveADefaultHead)
{
    SystemLaser system;
    system.setMounting(1.0, 1.0, 1.0);
    system.getBeamCorrections().setEntry({ 2, 0, 0, 0 });
    system.setId(3);
    EXPECT_TRUE(
        readKindFromText(system, propertiesText(QStringLiteral("<RollOffset>5.0</RollOffset>"))));
    EXPECT_EQ(system.getHead().getConfiguration(), TransducerUnknown);
    EXPECT_EQ(system.getMountingRoll(), 0.0);
    EXPECT_TRUE(system.getBeamCorrections().entries.empty());
    EXPECT_EQ(system.getHead().getId(), 30001);
    EXPECT_EQ(system.getHead().getName(), "Laser");
    // The laser reader never refuses, but off its element it changes nothing.
    system.setMountingRoll(2.0);
    EXPECT_TRUE(readKindFromText(system, QStringLiteral("<TransducerSetup/>")));
    EXPECT_EQ(system.getMountingRoll(), 2.0);
}

TEST(SystemLaserTest, ReadingIgnoresStoredObservations)
{
    SystemLaser system;
    system.setId(2);
    ASSERT_TRUE(readKindFromText(
        system, propertiesText(observationsText(observationText(QStringLiteral("Tide"), 4)))));
    ASSERT_EQ(system.getObservations().size(), 1);
    EXPECT_EQ(system.getObservations().at(0).getObsType(), 38);
}

TEST(SystemLaserTest, ImportBeamCorrections)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        QByteArray content;
        bool result;
        std::vector<LaserBeamCorrection> entries;
    } cases[] = {
        { "12,0.5,1.25,0.02\n0,1,1,1\n", true, { { 12, 1.25, 0.5, 0.02 } } },
        { "3  0.5\n\n1 0.25 2\nx\n3 0.75\n", true,
            { { 1, 2.0, 0.25, 0.0 }, { 3, 0.0, 0.75, 0.0 } } },
        { "5;1;2;3\n6;4\n", true, { { 5, 2.0, 1.0, 3.0 }, { 6, 0.0, 4.0, 0.0 } } },
        { "7\t-1\t-2\n", true, { { 7, -2.0, -1.0, 0.0 } } },
        { "0,1\nonly\n", false, {} },
    };
    int index = 0;
    for (const auto &c : cases) {
        const QString path = writeFile(dir, QStringLiteral("c%1.txt").arg(index++), c.content);
        SystemLaser system;
        system.getBeamCorrections().setEntry({ 99, 0, 0, 0 });
        system.getBeamCorrections().mode = 2;
        EXPECT_EQ(system.importBeamCorrections(path), c.result) << c.content.constData();
        const LaserBeamCorrections &corrections = system.getBeamCorrections();
        ASSERT_EQ(corrections.entries.size(), c.entries.size()) << c.content.constData();
        for (const LaserBeamCorrection &expected : c.entries) {
            ASSERT_EQ(corrections.entries.count(expected.beamId), 1u);
            EXPECT_TRUE(corrections.entries.at(expected.beamId) == expected)
                << c.content.constData() << " beam " << expected.beamId;
        }
        EXPECT_EQ(corrections.mode, 2);
        EXPECT_EQ(corrections.correctionEnabled, 1);
    }

    SystemLaser untouched;
    untouched.getBeamCorrections().setEntry({ 4, 1, 1, 1 });
    EXPECT_FALSE(untouched.importBeamCorrections(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(untouched.getBeamCorrections().entries.size(), 1u);
}

namespace {

TEST(SystemLaserTest, FirstCorrectionAndLargestBeamId)
{
    LaserBeamCorrections corrections;
    EXPECT_EQ(corrections.firstCorrection(), LaserBeamCorrection());
    EXPECT_EQ(corrections.maxBeamId(), 0);
    corrections.setEntry({ 7, 1.0, 2.0, 3.0 });
    corrections.setEntry({ 3, 4.0, 5.0, 6.0 });
    const LaserBeamCorrection expected { 3, 4.0, 5.0, 6.0 };
    EXPECT_EQ(corrections.firstCorrection(), expected);
    EXPECT_EQ(corrections.maxBeamId(), 7);
    // No beam id above 0: none.
    LaserBeamCorrections negative;
    negative.setEntry({ -2, 0.0, 0.0, 0.0 });
    EXPECT_EQ(negative.maxBeamId(), 0);
}

} // namespace
