#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::IO::ByteVector;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_GeoSwath.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// A record header datagram: the data length after the header at 16, the record kind at 36.
ByteVector header(quint32 dataBytes, uint8_t kind = 0)
{
    ByteVector bytes(64, 0x11);
    qToLittleEndian<quint32>(dataBytes, bytes.data() + 16);
    bytes[36] = kind;
    return bytes;
}

class GeoSwathPacketizerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DriverInterface *d = driver();
        ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
        m_packetizer = d->createInstance(d->getDefaultDeviceSettings()).packetizer;
        ASSERT_NE(m_packetizer, nullptr);
        m_packetizer->init(4, 0.0);
    }

    std::vector<ByteVector> feed(const ByteVector &datagram)
    {
        std::vector<ByteVector> out;
        for (const auto &packet : m_packetizer->packetize(datagram, 10.0, 10.0)) {
            out.push_back(packet->bytes);
        }
        return out;
    }

    std::shared_ptr<Tvl::IO::IPacketizer> m_packetizer;
};

TEST_F(GeoSwathPacketizerTest, HeaderAndTwoDataDatagramsGiveOneRecord)
{
    const ByteVector first(1024, 0xA1);
    const ByteVector second(1024, 0xB2);
    EXPECT_TRUE(feed(header(2000)).empty());
    EXPECT_TRUE(feed(first).empty());
    const auto packets = feed(second);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0].size(), 2112U);
    EXPECT_EQ(packets[0][16], header(2000)[16]);
    EXPECT_EQ(packets[0][64], 0xA1);
    EXPECT_EQ(packets[0][64 + 1024], 0xB2);
    EXPECT_EQ(m_packetizer->kind(), 16);
}

TEST_F(GeoSwathPacketizerTest, SingleDatagramsAndUnjoinedHeaders)
{
    // A 544-byte record goes through at once, also in the middle of a record, which is lost.
    EXPECT_TRUE(feed(header(1500)).empty());
    EXPECT_EQ(feed(ByteVector(544, 0x05)).size(), 1U);
    EXPECT_TRUE(feed(ByteVector(1024, 0x06)).empty());

    // A 100-byte datagram is a record alone, or part of the one being collected.
    EXPECT_EQ(feed(ByteVector(100, 0x07)).size(), 1U);
    EXPECT_TRUE(feed(header(100)).empty());
    const auto joined = feed(ByteVector(100, 0x08));
    ASSERT_EQ(joined.size(), 1U);
    EXPECT_EQ(joined[0].size(), 164U);

    // Byte 36 of 2 or more: nothing is collected.
    EXPECT_TRUE(feed(header(1000)).empty());
    EXPECT_TRUE(feed(header(1000, 2)).empty());
    EXPECT_TRUE(feed(ByteVector(1024, 0x09)).empty());
    EXPECT_TRUE(feed(ByteVector(1024, 0x09)).empty());
}

TEST_F(GeoSwathPacketizerTest, OversizedRecordIsAbandonedUntilTheNextHeader)
{
    EXPECT_TRUE(feed(header(300000)).empty());
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(feed(ByteVector(1024, 0x0A)).empty()) << "datagram " << i;
    }
    EXPECT_TRUE(feed(header(1024)).empty());
    const auto packets = feed(ByteVector(1024, 0x0B));
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0].size(), 1088U);
    EXPECT_EQ(packets[0][0], 0x11);
}

TEST(GeoSwathSetupWidgetTest, UnlistedFrequencySelectsTheFirstItemAndStoreDropsOtherKeys)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    auto settings = d->getDefaultDeviceSettings();
    settings.detailedSettings = { { QStringLiteral("ModelFrequency"), 300000 },
        { QStringLiteral("DecodeHeave"), false }, { QStringLiteral("BathyFromTruePix"), true } };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(d->createSetupWidget(3, &settings, configuration));
    ASSERT_NE(setup, nullptr);
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits("GeoSwathSetupWidget"));
    auto *frequency = widget->findChild<QComboBox *>(QStringLiteral("cmbFreq"));
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->currentText(), QStringLiteral("125 KHz"));
    EXPECT_EQ(widget->findChild<QComboBox *>(QStringLiteral("cmbHeave"))->currentIndex(), 1);
    EXPECT_EQ(widget->findChild<QComboBox *>(QStringLiteral("cmbWaitSV"))->currentIndex(), 0);
    setup->store(&settings);
    EXPECT_EQ(settings.detailedSettings,
        (QVariantMap { { QStringLiteral("ModelFrequency"), 125000 },
            { QStringLiteral("DecodePosTimeFromGPS"), true },
            { QStringLiteral("DecodeHeave"), false }, { QStringLiteral("WaitForFirstSV"), true } }));
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("ModelFrequency")).userType(),
        QMetaType::Int);
}

TEST(OrvixDrvGeoSwathTest, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), QStringLiteral("GeoSwath"));
    EXPECT_EQ(d->getDeviceType(), 0x15);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("ModelFrequency")).toInt(), 250000);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 5001 }));
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 5);
    EXPECT_EQ(systems[1].name, QStringLiteral("GS-Motion"));
    EXPECT_EQ(systems[1].flags, 2U);
    EXPECT_EQ(systems[1].channels[0].name, QStringLiteral("Gyro"));
    EXPECT_EQ(systems[2].channels[1].name, QStringLiteral("Starboard"));
    ASSERT_EQ(systems[3].observations.size(), 2);
    EXPECT_EQ(systems[3].observations[1].obsType, 10);
    EXPECT_EQ(systems[3].observations[1].unitCode, 200);
    EXPECT_EQ(systems[4].observations[1].name, QStringLiteral("Draft (from Heave)"));
    const DriverRuntime runtime = d->createInstance(settings);
    EXPECT_EQ(runtime.decoder->kind(), 140);
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);
}

} // namespace
