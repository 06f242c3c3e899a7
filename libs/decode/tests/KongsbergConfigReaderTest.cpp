#include "decode/kongsberg/ConfigReader.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

using Tvl::Decode::KongsbergEM::ConfigReader;
using Tvl::Decode::KongsbergEM::InstallationInfo;
using namespace Tvl::SurveyConfig;

namespace {

InstallationInfo installation(int model, int second, const QString &text)
{
    InstallationInfo info;
    info.serialNumber = 501;
    info.secondSerialNumber = second;
    info.model = model;
    info.installationText = text;
    info.fileName = QStringLiteral("0001_20200101_120000_Ship.all");
    info.profileId = 7;
    info.profileTime = 1577880000.0;
    info.profile = { { 0.0, 1500.0 }, { 50.0, 1490.5 } };
    return info;
}

const SystemBase *systemNamed(const Vehicle &vehicle, const QString &name)
{
    for (const auto &system : vehicle.getSystems())
        if (system->getName() == name)
            return system.get();
    return nullptr;
}

const OffsetLocation *offsetOf(const Vehicle &vehicle, int32_t id)
{
    return findOffsetLocation(vehicle.getOffsets(), id);
}

} // namespace

TEST(KongsbergConfigReaderTest, ModelNamesAndCodes)
{
    struct Case
    {
        int model;
        int configuration;
        const char *name;
        int code;
    };
    for (const Case &c : { Case { 3020, 1, "EM3002", 2010 }, Case { 3020, 2, "EM3002", 2011 },
             Case { 2040, 3, "EM2040", 2013 }, Case { 2040, 5, "EM2040 Portable", 2017 },
             Case { 2040, 6, "EM2040M", 2018 }, Case { 2040, 0, "EM2040", 2012 },
             Case { 2045, 1, "EM2040C", 2015 }, Case { 3005, 2, "EM3000D", 0 },
             Case { 124, 0, "???124", 2020 }, Case { 710, 0, "EM710", 2005 } }) {
        EXPECT_EQ(ConfigReader::emModelName(c.model, c.configuration), QString::fromLatin1(c.name))
            << c.model;
        EXPECT_EQ(ConfigReader::modelCode(c.model, c.configuration), c.code) << c.model;
    }
}

TEST(KongsbergConfigReaderTest, TransducerConfigurationAndVesselName)
{
    const InstallationInfo single = installation(3020, 0, QString());
    EXPECT_EQ(ConfigReader(single).transducerConfiguration(), 1);
    const InstallationInfo dual = installation(2040, 9012, QStringLiteral("WLZ=-1.25"));
    EXPECT_EQ(ConfigReader(dual).transducerConfiguration(), 3);
    EXPECT_DOUBLE_EQ(ConfigReader(dual).waterLineZ(), -1.25);
    EXPECT_EQ(
        ConfigReader(installation(2040, 9012, QStringLiteral("STC=6"))).transducerConfiguration(),
        6);
    // An STC that is no int reads as 0, as text that does not parse.
    for (const char *stc : { "STC=x", "STC=inf", "STC=-inf", "STC=nan", "STC=3e9" })
        EXPECT_EQ(ConfigReader(installation(2040, 9012, QString::fromLatin1(stc)))
                      .transducerConfiguration(),
            0)
            << stc;

    EXPECT_EQ(ConfigReader(single).vesselName(), QStringLiteral("Ship"));
    InstallationInfo plain = single;
    plain.fileName = QStringLiteral("survey.all");
    EXPECT_EQ(ConfigReader(plain).vesselName(), QStringLiteral("Kongsberg Vessel"));
    const InstallationInfo named
        = installation(710, 0, QStringLiteral("RFN=0002_20200101_1300_Other_x.all, WLZ=x=1, junk"));
    const ConfigReader reader(named);
    EXPECT_EQ(reader.vesselName(), QStringLiteral("Other"));
    EXPECT_FALSE(reader.hasParameter(QStringLiteral("WLZ")));
    EXPECT_DOUBLE_EQ(reader.parameterValue(QStringLiteral("RFN")), 0.0);
}

TEST(KongsbergConfigReaderTest, DualHeadEm2040)
{
    const InstallationInfo info = installation(2040, 9012,
        QStringLiteral("P1G=1,P1X=1.5,P1Y=10,P1Z=-2,P2G=1,P2X=1.5,P2Y=10,P2Z=-2,P3G=1,P3X=4,P3Y=0,"
                       "S1X=2,S1Y=0.5,S1Z=3,S1P=0.1,S1R=0.2,S1H=0.3,S2X=2.2,S2Y=-0.4,S2Z=3.1,S2R=1,"
                       "S3X=2.2,S3Y=0.6,S3Z=3.1,S3R=-1,WLZ=0.5"));
    const SurveyConfiguration_Ptr configuration = ConfigReader(info).buildConfiguration();
    ASSERT_TRUE(configuration);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const Vehicle &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Ship"));

    // Antennas 1 and 2 share one location; 3 has no Z.
    const auto *pos1 = dynamic_cast<const SystemPositioning *>(systemNamed(vehicle, "Pos 1"));
    const auto *pos2 = dynamic_cast<const SystemPositioning *>(systemNamed(vehicle, "Pos 2"));
    ASSERT_TRUE(pos1 && pos2);
    EXPECT_EQ(systemNamed(vehicle, "Pos 3"), nullptr);
    EXPECT_EQ(pos1->getSlotId(), 100001);
    EXPECT_EQ(pos2->getSlotId(), 100002);
    const int32_t antenna = pos1->getObservations().first().getOffsetId();
    EXPECT_EQ(pos2->getObservations().first().getOffsetId(), antenna);
    ASSERT_TRUE(offsetOf(vehicle, antenna));
    EXPECT_EQ(offsetOf(vehicle, antenna)->getName(), QStringLiteral("Ant 1"));
    EXPECT_DOUBLE_EQ(offsetOf(vehicle, antenna)->getForward(), 1.5);
    EXPECT_DOUBLE_EQ(offsetOf(vehicle, antenna)->getStarboard(), 10.0);
    EXPECT_DOUBLE_EQ(offsetOf(vehicle, antenna)->getDown(), -2.0);

    const auto *multibeam = dynamic_cast<const SystemMultibeam *>(systemNamed(vehicle, "EM2040"));
    ASSERT_TRUE(multibeam);
    EXPECT_EQ(multibeam->getManufacturer(), 2000);
    EXPECT_EQ(multibeam->getModel(), 2013);
    ASSERT_EQ(multibeam->getTransducerCount(), 2);
    const TransducerSetup &head1 = multibeam->getTransducer(0);
    const TransducerSetup &head2 = multibeam->getTransducer(1);
    EXPECT_EQ(head1.getSlotId(), 501);
    EXPECT_EQ(head2.getSlotId(), 9012);
    // Both heads transmit from S1; they receive on S2 and S3.
    EXPECT_EQ(head1.getTxOffsetId(), head2.getTxOffsetId());
    ASSERT_TRUE(offsetOf(vehicle, head1.getRxOffsetId()));
    EXPECT_DOUBLE_EQ(offsetOf(vehicle, head1.getRxOffsetId())->getStarboard(), -0.4);
    EXPECT_EQ(offsetOf(vehicle, head1.getRxOffsetId())->getName(), QStringLiteral("Mbe Rx2"));
    EXPECT_DOUBLE_EQ(offsetOf(vehicle, head2.getRxOffsetId())->getStarboard(), 0.6);
    EXPECT_DOUBLE_EQ(head1.getTxMounting().heading, 0.3);
    EXPECT_DOUBLE_EQ(head1.getRxMounting().roll, 1.0);
    EXPECT_DOUBLE_EQ(head2.getRxMounting().roll, -1.0);

    // Both motion sensors sit at S1's location, which the transmitter also uses.
    const auto *motion2 = dynamic_cast<const SystemMotion *>(systemNamed(vehicle, "Motion 2"));
    ASSERT_TRUE(motion2);
    EXPECT_EQ(motion2->getSlotId(), 200002);
    EXPECT_EQ(motion2->getObservations().first().getOffsetId(), head1.getTxOffsetId());
    EXPECT_DOUBLE_EQ(motion2->getObservationScaleFactor(Tvl::SurveyConfig::ObsHeave), -1.0);

    const auto *gyro = dynamic_cast<const SystemMotion *>(systemNamed(vehicle, "External Gyro"));
    ASSERT_TRUE(gyro);
    EXPECT_EQ(gyro->getSlotId(), 200003);
    EXPECT_TRUE(gyro->isHeadingEnabled());
    EXPECT_FALSE(gyro->isPitchEnabled());
    const OffsetLocation *origin = offsetOf(vehicle, gyro->getObservations().first().getOffsetId());
    ASSERT_TRUE(origin);
    EXPECT_TRUE(origin->isZero());

    ASSERT_EQ(configuration->svpProfiles.count(), 1);
}

TEST(KongsbergConfigReaderTest, SingleHeadWithoutParameters)
{
    const SurveyConfiguration_Ptr configuration
        = ConfigReader(installation(3020, 0, QStringLiteral("no parameters"))).buildConfiguration();
    const Vehicle &vehicle = configuration->vehicles.first();
    const auto *multibeam = dynamic_cast<const SystemMultibeam *>(systemNamed(vehicle, "EM3002"));
    ASSERT_TRUE(multibeam);
    EXPECT_EQ(multibeam->getModel(), 2010);
    EXPECT_EQ(systemNamed(vehicle, "Motion 1"), nullptr);
    EXPECT_NE(systemNamed(vehicle, "External Gyro"), nullptr);
    EXPECT_EQ(vehicle.getSystems().size(), 2);
}
