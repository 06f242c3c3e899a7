#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::IO::ByteVector;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_PingDSP.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// The 3DSS preamble, a little-endian length and that many bytes.
ByteVector message(quint32 length, uint8_t fill)
{
    const uint8_t preamble[] { 0x50, 0x49, 0x4E, 0x47, 0x27, 0x2B, 0x3A, 0xD8, 0x74, 0x2A, 0x1C, 0x33,
        0xE9, 0xB0, 0x73, 0xB1 };
    // Made whole at its size: GCC's Release build sees growing a 20-byte vector as out of bounds.
    ByteVector bytes(sizeof(preamble) + 4 + length, fill);
    std::copy(std::begin(preamble), std::end(preamble), bytes.begin());
    qToLittleEndian<quint32>(length, bytes.data() + sizeof(preamble));
    return bytes;
}

std::vector<ByteVector> cut(Tvl::IO::IPacketizer &packetizer, const ByteVector &bytes)
{
    std::vector<ByteVector> out;
    for (const auto &packet : packetizer.packetize(bytes, 1.0, 1.0)) {
        out.push_back(packet->bytes);
    }
    return out;
}

TEST(PingDSPPacketizerTest, EmptyMessageIsTwentyBytesAndLeadingBytesGo)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    const DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    ASSERT_NE(runtime.packetizer, nullptr);
    runtime.packetizer->init(1, 0.0);
    EXPECT_EQ(runtime.packetizer->kind(), 11);

    ByteVector stream { 'n', 'o', 'i', 's', 'e' };
    const ByteVector empty = message(0, 0);
    const ByteVector full = message(9, 0x33);
    stream.insert(stream.end(), empty.begin(), empty.end());
    stream.insert(stream.end(), full.begin(), full.end());
    const auto packets = cut(*runtime.packetizer, stream);
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0], empty);
    EXPECT_EQ(packets[0].size(), 20U);
    EXPECT_EQ(packets[1], full);

    EXPECT_TRUE(cut(*runtime.packetizer, ByteVector(300, 'x')).empty());
}

TEST(PingDSPSetupWidgetTest, NeverStoredDeviceShowsGgaAndStoresIt)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    auto settings = d->getDefaultDeviceSettings();
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    settings.detailedSettings = { { QStringLiteral("PosNmeaID"), 0 },
        { QStringLiteral("UsePosNmeaTimeTag"), false }, { QStringLiteral("UseMbeBathy"), false },
        { QStringLiteral("UseInternalMru"), true }, { QStringLiteral("Other"), 1 } };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(d->createSetupWidget(2, &settings, configuration));
    ASSERT_NE(setup, nullptr);
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->findChild<QRadioButton *>(QStringLiteral("rbGGA"))->isChecked());
    EXPECT_TRUE(widget->findChild<QRadioButton *>(QStringLiteral("rbUse3DSS"))->isChecked());
    EXPECT_TRUE(widget->findChild<QRadioButton *>(QStringLiteral("rbMruInt"))->isChecked());
    EXPECT_FALSE(widget->findChild<QCheckBox *>(QStringLiteral("cbNMEATimeTag"))->isChecked());
    setup->store(&settings);
    EXPECT_EQ(settings.detailedSettings.size(), 4);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("PosNmeaID")).toInt(), 10100);
    EXPECT_FALSE(settings.detailedSettings.value(QStringLiteral("UseMbeBathy")).toBool());

    widget->findChild<QRadioButton *>(QStringLiteral("rbGGK"))->setChecked(true);
    setup->store(&settings);
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("PosNmeaID")).toInt(), 10103);
}

TEST(OrvixDriverPingDSPTest, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), QStringLiteral("PingDSP 3DSS"));
    EXPECT_EQ(d->getDeviceType(), 0x15);
    EXPECT_TRUE(d->getDescription().endsWith(QLatin1Char(' ')));
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 4);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 23848 }));
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].flags, 1U);
    EXPECT_EQ(systems[1].channels[1].name, QStringLiteral("Gyro"));
    EXPECT_EQ(systems[2].channels[0].name, QStringLiteral("Port Side"));
    const DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    EXPECT_EQ(runtime.decoder->kind(), 118);
    EXPECT_EQ(runtime.portControl, nullptr);
}

} // namespace
