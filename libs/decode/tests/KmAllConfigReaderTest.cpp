#include "decode/kongsberg/KmAllConfigReader.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

using Tvl::Decode::KongsbergEM::InstallationEntry;
using Tvl::Decode::KongsbergEM::InstallationInfo;
using Tvl::Decode::KongsbergEM::KmAllConfigReader;
using namespace Tvl::SurveyConfig;

namespace {

InstallationInfo kmInstallation(int model, const QString &text)
{
    InstallationInfo info;
    info.model = model;
    info.serialNumber = 0;
    info.secondSerialNumber = 1;
    info.installationText = text;
    info.fileName = QStringLiteral("0001-0002-0003-Ship.kmall");
    info.profile = { { 1.0, 1480.0 } };
    info.profileLatitude = 60.5;
    info.profileLongitude = 5.25;
    return info;
}

const SystemBase *systemNamed(const Vehicle &vehicle, const QString &name)
{
    for (const auto &system : vehicle.getSystems())
        if (system->getName() == name)
            return system.get();
    return nullptr;
}

} // namespace

TEST(KmAllConfigReaderTest, EntriesOfTheInstallationText)
{
    const InstallationInfo info = kmInstallation(2040,
        QStringLiteral("OSCV:Empty,EMXV:EM 2040,PU_0,SN=53011,A=x:y,"
                       "SERIAL_NO:1,VERSIONS:,VERSIONS-END,"
                       "TRAI_TX1:N=123;X=1.5;Y=-0.25;Z=2;R=0.1;P=0.2;H=0.3;,"
                       "POSI_2:U=NOT_SET;,EMXI:SWLZ=-0.85;,"));
    const KmAllConfigReader reader(info);
    const auto &entries = reader.entries();
    EXPECT_EQ(entries.at(QStringLiteral("PU_0")).kind, InstallationEntry::Word);
    EXPECT_EQ(reader.text(QStringLiteral("SN")), QStringLiteral("53011"));
    EXPECT_EQ(entries.at(QStringLiteral("A")).kind, InstallationEntry::KeyValue);
    EXPECT_EQ(reader.text(QStringLiteral("A")), QStringLiteral("x:y"));
    EXPECT_EQ(reader.text(QStringLiteral("EMXV")), QStringLiteral("EM 2040"));
    // The block from "VERSIONS" through its end marker, and the piece naming it before.
    EXPECT_FALSE(reader.hasEntry(QStringLiteral("VERSIONS")));
    EXPECT_EQ(entries.at(QStringLiteral("TRAI_TX1")).kind, InstallationEntry::Group);
    EXPECT_DOUBLE_EQ(reader.value(QStringLiteral("TRAI_TX1"), QStringLiteral("Y")), -0.25);
    EXPECT_FALSE(entries.at(QStringLiteral("POSI_2")).isSet());
    EXPECT_DOUBLE_EQ(reader.waterLineZ(), -0.85);
    EXPECT_DOUBLE_EQ(reader.value(QStringLiteral("missing"), QStringLiteral("X")), 0.0);
}

TEST(KmAllConfigReaderTest, VesselNameFromTheFileName)
{
    EXPECT_EQ(
        KmAllConfigReader(kmInstallation(2040, QString())).vesselName(), QStringLiteral("Ship"));
    InstallationInfo info = kmInstallation(2040, QString());
    info.fileName = QStringLiteral("0001-0002-Ship.kmall");
    EXPECT_EQ(KmAllConfigReader(info).vesselName(), QStringLiteral("Kongsberg Vessel"));
}

TEST(KmAllConfigReaderTest, SingleHeadEm2040)
{
    const InstallationInfo info = kmInstallation(2040,
        QStringLiteral(
            "EMXV:EM 2040,TRAI_TX1:X=1.5;Y=-0.25;Z=2;H=0.3;,TRAI_RX1:X=1.7;Y=-0.25;Z=2;R=-1;,"
            "POSI_1:X=3;Y=1;Z=-10;D=0.05;,POSI_2:U=NOT_SET;,ATTI_1:X=0;Y=0;Z=1;D=0.01;H=0.5;,"));
    const SurveyConfiguration_Ptr configuration = KmAllConfigReader(info).buildConfiguration();
    const Vehicle &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Ship"));
    const auto *multibeam = dynamic_cast<const SystemMultibeam *>(systemNamed(vehicle, "EM2040"));
    ASSERT_TRUE(multibeam);
    EXPECT_EQ(multibeam->getModel(), 2012);
    ASSERT_EQ(multibeam->getTransducerCount(), 1);
    const TransducerSetup &head = multibeam->getTransducer(0);
    EXPECT_EQ(head.getSlotId(), 0);
    EXPECT_DOUBLE_EQ(head.getTxMounting().heading, 0.3);
    EXPECT_DOUBLE_EQ(head.getRxMounting().roll, -1.0);
    const OffsetLocation *rx = findOffsetLocation(vehicle.getOffsets(), head.getRxOffsetId());
    ASSERT_TRUE(rx);
    EXPECT_EQ(rx->getName(), QStringLiteral("Mbe TRAI_RX1"));
    EXPECT_DOUBLE_EQ(rx->getForward(), 1.7);

    const auto *pos = dynamic_cast<const SystemPositioning *>(systemNamed(vehicle, "Pos 1"));
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->getSlotId(), 100001);
    EXPECT_DOUBLE_EQ(pos->getLatency(), 0.05);
    EXPECT_EQ(systemNamed(vehicle, "Pos 2"), nullptr);
    const auto *motion = dynamic_cast<const SystemMotion *>(systemNamed(vehicle, "Motion 1"));
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->getSlotId(), 200001);
    EXPECT_DOUBLE_EQ(motion->getObservationCMinusO(ObsHeading), 0.5);
    EXPECT_EQ(systemNamed(vehicle, "External Gyro"), nullptr);

    ASSERT_EQ(configuration->svpProfiles.count(), 1);
}

TEST(KmAllConfigReaderTest, DualReceiverAndOtherModels)
{
    const InstallationInfo dual = kmInstallation(
        2040, QStringLiteral("EMXV:EM2040,TRAI_TX1:X=1;,TRAI_RX1:X=2;,TRAI_RX2:X=3;,"));
    const SurveyConfiguration_Ptr configuration = KmAllConfigReader(dual).buildConfiguration();
    const auto *multibeam = dynamic_cast<const SystemMultibeam *>(
        systemNamed(configuration->vehicles.first(), "EM2040"));
    ASSERT_TRUE(multibeam);
    EXPECT_EQ(multibeam->getModel(), 2013);
    ASSERT_EQ(multibeam->getTransducerCount(), 2);
    EXPECT_EQ(multibeam->getTransducer(1).getSlotId(), 1);

    const SurveyConfiguration_Ptr other
        = KmAllConfigReader(kmInstallation(999, QStringLiteral("EMXV:EM 999")))
              .buildConfiguration();
    const auto *unknown
        = dynamic_cast<const SystemMultibeam *>(systemNamed(other->vehicles.first(), "EM999"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->getManufacturer(), 1000);
    EXPECT_EQ(unknown->getModel(), 1001);
}
