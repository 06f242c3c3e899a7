#include "BucketAngleSetup.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QWidget>

#include "acquisition/items/Message_ParsedData.h"
#include "data/raw/RawDataAux.h"
#include "decode/decoders/IDecoder.h"
#include "decode/decoders/ManualInputSentence.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/PortProperties.h"
#include <memory>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_BucketAngle.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

} // namespace

TEST(OrvixDrvBucketAngleTest, PlugInAnswers)
{
    DriverInterface *bucket = driver();
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->getName(), QStringLiteral("Bucket Angle Calculator"));
    EXPECT_FALSE(bucket->getIcon().isNull());
    EXPECT_EQ(bucket->getDeviceType(), 65);
    EXPECT_TRUE(bucket->getDefaultDeviceSettings().detailedSettings.isEmpty());
    EXPECT_EQ(bucket->getDefaultPortProperties().connectionType,
        Tvl::SurveyConfig::Devices::ConnectionPseudo);
    const QList<DriverSystemDef> systems = bucket->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].systemKind, 7);
    EXPECT_EQ(systems[1].systemKind, 2);
    EXPECT_TRUE(systems[1].primary);
    EXPECT_EQ(systems[1].flags, 2U);
    EXPECT_EQ(systems[1].channels.size(), 2);
    EXPECT_EQ(systems[1].channels[1].name, QStringLiteral("Shell2"));
    ASSERT_EQ(systems[2].observations.size(), 3);
    EXPECT_EQ(systems[2].observations[2].unitCode, 100);
}

TEST(OrvixDrvBucketAngleTest, WorkerWritesIntoItsOwnPortAndTheSentenceDecodes)
{
    DriverRuntime runtime = driver()->createInstance({});
    ASSERT_TRUE(runtime.decoder && runtime.worker && runtime.port);
    EXPECT_FALSE(runtime.packetizer);
    EXPECT_FALSE(runtime.portControl);
    EXPECT_EQ(runtime.decoder->kind(), 122);
    auto pseudo = std::dynamic_pointer_cast<Tvl::IO::PortPseudo>(runtime.port);
    ASSERT_TRUE(pseudo);
    Tvl::SurveyConfig::Devices::sPortProperties properties;
    properties.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    ASSERT_TRUE(pseudo->open(properties));

    BucketAngleSetup setup;
    setup.Type = BucketAngleSetup::CylinderFlowBucket;
    setup.shapes.append(ShapeParameters());
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.detailedSettings = setup.toMap();
    DriverWorkerSetup workerSetup;
    workerSetup.deviceId = 4;
    workerSetup.driverSettings = &settings;
    runtime.worker->configure(workerSetup);
    // A counter value of observation 0, the input of a device never set up.
    auto item = std::make_shared<Tvl::Data::RawDataAux>();
    item->setDecodedTime(1700000000.5);
    item->values().push_back(Tvl::Data::ItemValue::observation(23, 0, 3.0));
    runtime.worker->onMessage(
        OrvixMessage(0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(item)));

    const auto read = pseudo->read();
    ASSERT_EQ(read.packets.size(), 1U);
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 4;
    packet.timeTag = 1700000000.0;
    packet.bytes = reinterpret_cast<const char *>(read.packets[0]->bytes.data());
    packet.byteCount = int(read.packets[0]->bytes.size());
    runtime.decoder->configure(settings, {});
    const auto result = runtime.decoder->decode(packet);
    EXPECT_EQ(result.decoderKind, 122);
    EXPECT_FALSE(result.items.empty());
}

TEST(OrvixDrvBucketAngleTest, OnlyFlowTypesGetAPanel)
{
    std::unique_ptr<OnlineWidget> none(driver()->createOnlineWidget({}));
    EXPECT_EQ(none, nullptr);
    for (int type : { 0, 1, 2, 3, 4 }) {
        BucketAngleSetup setup;
        setup.Type = type;
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        settings.detailedSettings = setup.toMap();
        std::unique_ptr<OnlineWidget> widget(driver()->createOnlineWidget(settings));
        EXPECT_EQ(widget != nullptr, type >= 2) << type;
    }
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    std::unique_ptr<ISetupWidget> setup(
        driver()->createSetupWidget(1, &settings, Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_NE(setup, nullptr);
    EXPECT_NE(dynamic_cast<QWidget *>(setup.get()), nullptr);
}
