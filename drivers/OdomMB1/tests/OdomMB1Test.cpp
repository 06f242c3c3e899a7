#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QRadioButton>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::IO::ByteVector;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_OdomMB1.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// "TDYMB01" with the whole record length at offset 7.
ByteVector mbRecord(quint32 length)
{
    ByteVector bytes(length, 0x4D);
    const char name[] = "TDYMB01";
    std::copy(name, name + 7, bytes.begin());
    qToLittleEndian<quint32>(length, bytes.data() + 7);
    return bytes;
}

// "TDYRTA1" with a 31-byte header whose last word counts the bytes after it.
ByteVector rtaRecord(quint32 following)
{
    ByteVector bytes(31 + following, 0x52);
    const char name[] = "TDYRTA1";
    std::copy(name, name + 7, bytes.begin());
    qToLittleEndian<quint32>(following, bytes.data() + 27);
    return bytes;
}

class OdomMB1PacketizerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DriverInterface *d = driver();
        ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
        m_packetizer = d->createInstance(d->getDefaultDeviceSettings()).packetizer;
        ASSERT_NE(m_packetizer, nullptr);
        m_packetizer->init(1, 0.0);
    }

    std::vector<ByteVector> feed(const ByteVector &bytes)
    {
        std::vector<ByteVector> out;
        for (const auto &packet : m_packetizer->packetize(bytes, 1.0, 1.0)) {
            out.push_back(packet->bytes);
        }
        return out;
    }

    std::shared_ptr<Tvl::IO::IPacketizer> m_packetizer;
};

TEST_F(OdomMB1PacketizerTest, RtaRecordOverTwoDatagramsIsEmittedWhole)
{
    const ByteVector rta = rtaRecord(40);
    EXPECT_TRUE(feed(ByteVector(rta.begin(), rta.begin() + 35)).empty());
    const auto packets = feed(ByteVector(rta.begin() + 35, rta.end()));
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0], rta);
    EXPECT_EQ(m_packetizer->kind(), 17);
}

TEST_F(OdomMB1PacketizerTest, MbLengthFieldSplitOverTwoDatagramsIsFound)
{
    const ByteVector mb = mbRecord(64);
    ByteVector first { 'x', 'y' };
    first.insert(first.end(), mb.begin(), mb.begin() + 9);
    EXPECT_TRUE(feed(first).empty());
    ByteVector second(mb.begin() + 9, mb.end());
    const ByteVector rta = rtaRecord(0);
    second.insert(second.end(), rta.begin(), rta.end());
    const auto packets = feed(second);
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0], mb);
    EXPECT_EQ(packets[1], rta);
}

TEST(OdomMB1SetupWidgetTest, StoreKeepsOnlyTheTimeSource)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    auto settings = d->getDefaultDeviceSettings();
    settings.detailedSettings = { { QStringLiteral("Other"), 3 } };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(d->createSetupWidget(1, &settings, configuration));
    ASSERT_NE(setup, nullptr);
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->findChild<QRadioButton *>(QStringLiteral("rbTimeFromNMEA"))->isChecked());
    widget->findChild<QRadioButton *>(QStringLiteral("rbTimeFromRTA"))->setChecked(true);
    setup->store(&settings);
    EXPECT_EQ(settings.detailedSettings, (QVariantMap { { QStringLiteral("UseNmeaTime"), false } }));
    setup->load(1, &settings, configuration);
    EXPECT_TRUE(widget->findChild<QRadioButton *>(QStringLiteral("rbTimeFromRTA"))->isChecked());
}

TEST(OrvixDriverOdomMB1Test, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getDeviceType(), 0x15);
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDefaultPortProperties().networkPorts, (std::set<int32_t> { 56002 }));
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[1].channels[0].id, 101);
    EXPECT_EQ(systems[2].channels[1].name, QStringLiteral("Head 2"));
    EXPECT_EQ(d->createInstance(d->getDefaultDeviceSettings()).decoder->kind(), 125);
}

} // namespace
