/*
 * Checks the Knudsen driver without a network. Hand-built request records go straight into a
 * KnudsenControl and the replies are compared with fixed byte strings for protocol editions 3 and
 * 4; the setup widget is driven through load() and store(); and the built plugin is loaded to
 * compare its defaults, runtime parts and system list with the expected values. The first two use
 * classes linked into the test, while the last needs the driver library in the program folder.
 */
#include "KnudsenControl.h"
#include "KnudsenSetupWidget.h"

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using namespace Tvl::OrvixShared;
using Tvl::Decode::KnudsenControl;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

DriverInterface *driver()
{
    // Static, so the plugin is loaded once and outlives the interface pointer handed out.
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_Knudsen.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// A record from the sounder: whole length, "HEADERSTART", then the direction
// (2: from the sounder) and the record type, 32-bit each from edition 4 on,
// 16-bit before.
QByteArray request(int version, quint32 direction, quint32 type, int length = 40)
{
    QByteArray bytes(length, '\0');
    qToLittleEndian<quint32>(quint32(length), bytes.data());
    std::memcpy(bytes.data() + 4, "HEADERSTART", 11);
    // The direction starts at offset 15 in either layout, but the type is at 17 in edition 3 and
    // at 19 from edition 4 on. That shift is what makes a record of one edition unreadable as the
    // other.
    if (version == 3) {
        qToLittleEndian<quint16>(quint16(direction), bytes.data() + 15);
        qToLittleEndian<quint16>(quint16(type), bytes.data() + 17);
    } else {
        qToLittleEndian<quint32>(direction, bytes.data() + 15);
        qToLittleEndian<quint32>(type, bytes.data() + 19);
    }
    return bytes;
}

Tvl::IO::DataMessage_Ptr packet(const QByteArray &bytes)
{
    auto message = std::make_shared<Tvl::IO::DataMessage>();
    // Copies the bytes, so the message doesn't depend on the array passed in.
    message->bytes.assign(bytes.begin(), bytes.end());
    return message;
}

std::unique_ptr<KnudsenControl> control(const QVariantMap &settings)
{
    auto result = std::make_unique<KnudsenControl>();
    // The port and decode setup can be empty because KnudsenControl::setup() ignores them.
    result->setup(settings, {}, {});
    return result;
}

// The length 0x24 is 36 in little-endian order and counts the whole reply: 4 + 11 + 12 + 9. The
// body starts with direction 1, the opposite of the sounder's 2, and then the type, here 3, as
// 32-bit values.
const QByteArray v4Answer3 = QByteArray::fromHex("24000000") + "HEADERSTART"
    + QByteArray::fromHex("010000000300000000000000") + "HEADEREND";
const QByteArray v4Answer4 = QByteArray::fromHex("24000000") + "HEADERSTART"
    + QByteArray::fromHex("010000000400000000000000") + "HEADEREND";
// In edition 3 the direction 1 and the type 4 take 16 bits each, so the type follows at offset 17;
// the reply is still 36 bytes long.
const QByteArray v3Answer4 = QByteArray::fromHex("24000000") + "HEADERSTART"
    + QByteArray::fromHex("010004000400000000000000") + "HEADEREND";

TEST(OrvixDriverKnudsenTest, AnswersTheTwoRequestsOfEachEdition)
{
    ASSERT_EQ(v4Answer3.size(), 36);
    // Starts as false, so the later check proves that handlePackets() set it.
    bool pass = false;
    // Empty settings stand for edition 4, the default, and request 2 gets the reply of type 3.
    EXPECT_EQ(control({})->handlePackets({ packet(request(4, 2, 2)) }, pass), v4Answer3);
    EXPECT_TRUE(pass);
    pass = false;
    // The edition 3 request is 30 bytes rather than 40, so recognition can't rest on one fixed
    // record length.
    EXPECT_EQ(control({ { QStringLiteral("ProtocolVersion"), 3 } })
                  ->handlePackets({ packet(request(3, 2, 3, 30)) }, pass),
        v3Answer4);
    EXPECT_TRUE(pass);
    // Both in one read give one write.
    const QByteArray both = control(
        { { QStringLiteral("ProtocolVersion"),
            4 } })->handlePackets({ packet(request(4, 2, 2)), packet(request(4, 2, 3)) }, pass);
    EXPECT_EQ(both.size(), 72);
    EXPECT_EQ(both, v4Answer3 + v4Answer4);
}

TEST(OrvixDriverKnudsenTest, OtherPacketsPassUnanswered)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // The packet holds 40 bytes but declares 39, which must be enough to refuse it.
    QByteArray longerThanDeclared = request(4, 2, 2);
    qToLittleEndian<quint32>(39u, longerThanDeclared.data());
    // Each case departs from a valid edition 4 request in one respect. In the edition 3 layout the
    // two 16-bit values 2 and 2 read as one 32-bit direction of 0x00020002, which isn't 2. The
    // short packet is cut at 19 bytes, just where the type would begin.
    const std::vector<Case> cases = {
        { "id 5", request(4, 2, 5) },
        { "kind 1", request(4, 1, 2) },
        { "edition 3 layout", request(3, 2, 2) },
        { "length below the packet", longerThanDeclared },
        { "too short", request(4, 2, 2).left(19) },
    };
    const auto knudsen = control({});
    for (const Case &c : cases) {
        bool pass = false;
        EXPECT_TRUE(knudsen->handlePackets({ packet(c.bytes) }, pass).isEmpty()) << c.what;
        EXPECT_TRUE(pass) << c.what;
    }
    // Not configured yet: nothing is answered.
    KnudsenControl unconfigured;
    bool pass = false;
    EXPECT_TRUE(unconfigured.handlePackets({ packet(request(4, 2, 2)) }, pass).isEmpty());
    EXPECT_TRUE(pass);
}

TEST(OrvixDriverKnudsenTest, SetupWidgetStoresTheEditionAlone)
{
    KnudsenSetupWidget widget;
    auto *combo = widget.findChild<QComboBox *>(QStringLiteral("cmbProtocolVersion"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Version 3 Pinger"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Version > 4.09 Echosounder (default)"));
    // Edition 4 is on show before any load().
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Knudsen Setup"));

    Tvl::SurveyConfig::SurveyConfiguration configuration;
    sDriverSettings settings;
    // Edition 5 isn't in the list, and the second key is there to show that store() drops whatever
    // it doesn't know.
    settings.detailedSettings
        = { { QStringLiteral("ProtocolVersion"), 5 }, { QStringLiteral("Other"), true } };
    widget.load(1, &settings, configuration);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Version 3 Pinger"));
    // The control reads the same 5 as edition 4.
    bool pass = false;
    EXPECT_EQ(control(settings.detailedSettings)->handlePackets({ packet(request(4, 2, 2)) }, pass),
        v4Answer3);

    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings.keys(), QStringList { QStringLiteral("ProtocolVersion") });
    // The 3 comes from the entry on show; the loaded 5 is gone.
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("ProtocolVersion")).toInt(), 3);

    // Without a stored edition the default 4 applies, which is the second entry. It also shows
    // that load() moves the list back from the first one.
    sDriverSettings empty;
    widget.load(1, &empty, configuration);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST(OrvixDriverKnudsenTest, PluginAnswers)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    EXPECT_EQ(d->getName(), QStringLiteral("Knudsen Echosounder"));
    // The three device type flags set in the profile combine to 21.
    EXPECT_EQ(d->getDeviceType(), 21);
    EXPECT_EQ(d->getVersion(), QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(d->getIcon().isNull());
    const sDriverSettings settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 2);
    // No edition is stored by default, so the decoder and the widget fall back to edition 4 on
    // their own.
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, Tvl::SurveyConfig::Devices::ConnectionTcpClient);
    EXPECT_EQ(port.networkIp, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 52000 }));

    const DriverRuntime runtime = d->createInstance(settings);
    ASSERT_NE(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.packetizer->kind(), 1);
    EXPECT_EQ(runtime.decoder->kind(), 148);
    EXPECT_NE(runtime.portControl, nullptr);
    // The driver works through its port alone and supplies no worker.
    EXPECT_EQ(runtime.worker, nullptr);

    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 4);
    EXPECT_EQ(systems[0].name, QStringLiteral("Knudsen-Sbe"));
    EXPECT_EQ(systems[0].systemKind, 5);
    EXPECT_TRUE(systems[0].primary);
    // Listed channels with a first argument of false in setChannels() come out as mode 2.
    EXPECT_EQ(systems[0].channelMode, 2);
    EXPECT_EQ(systems[0].channels.size(), 4);
    ASSERT_EQ(systems[0].observations.size(), 6);
    // Index 4 is the fifth observation declared, "PingNumber"; the order of the observe() calls in
    // the driver counts here.
    EXPECT_EQ(systems[0].observations[4].obsType, 25);
    EXPECT_EQ(systems[2].name, QStringLiteral("Knudsen-Mru"));
    EXPECT_EQ(systems[2].flags, 2u);
    // The second observation of the "Knudsen-Aux" system, "Fish Draft".
    EXPECT_EQ(systems[3].observations[1].obsType, 6);

    Tvl::SurveyConfig::SurveyConfiguration configuration;
    sDriverSettings stored;
    // The caller owns the new widget, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<ISetupWidget> widget(d->createSetupWidget(1, &stored, configuration));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(d->createOnlineWidget(settings), nullptr);
}

} // namespace
