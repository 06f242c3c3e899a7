#include "WasspTestSupport.h"

#include "WASSPControl.h"
#include "WASSPControlSettings.h"
#include "WasspDriverWorker.h"

#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/packetizers/DataMessage.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/PortProperties.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace WasspTestSupport;

namespace {

std::vector<Tvl::IO::DataMessage_Ptr> packets(const QByteArray &bytes)
{
    return { Tvl::IO::makeDataMessage(1, 0.0, 0.0, Tvl::IO::ByteVector(bytes.begin(), bytes.end())) };
}

struct Recorded
{
    qint32 token;
    QVariantMap map;
};

class WASSPControlTest : public testing::Test
{
protected:
    void configure(bool corrected)
    {
        m_control.setup({ { QStringLiteral("UseCorrectedIntensities"), corrected } }, {}, {});
        QObject::connect(&m_control, &Tvl::IO::PortControl::sendSettingstoDriverWorker,
            [this](qint32 token, const QVariantMap &map) { m_recorded.push_back({ token, map }); });
    }

    QByteArray feed(const QByteArray &message)
    {
        bool pass = false;
        QByteArray answer = m_control.handlePackets(packets(message), pass);
        EXPECT_TRUE(pass);
        return answer;
    }

    WASSPControl m_control;
    std::vector<Recorded> m_recorded;
};

TEST_F(WASSPControlTest, SubscriptionHoldsFiveOrSixNames)
{
    const std::tuple<bool, int, std::vector<const char *>> cases[] = {
        { false, 116, { "RAW_SENS", "BATHYRAW", "SENUPDAT", "PING_REQ", "PRO_OPTN" } },
        { true, 124, { "RAW_SENS", "BATHYRAW", "SENUPDAT", "BATHYCOR", "PING_REQ", "PRO_OPTN" } },
    };
    for (const auto &[corrected, length, names] : cases) {
        WASSPControl control;
        control.setup({ { QStringLiteral("UseCorrectedIntensities"), corrected } }, {}, {});
        const QByteArray request = control.connectionChanged(0);
        ASSERT_EQ(request.size(), length);
        EXPECT_EQ(u32(request, 0), 0xD4C3B2A1u);
        EXPECT_EQ(u32(request, 4), quint32(length));
        EXPECT_EQ(request.mid(8, 8), QByteArrayLiteral("MSG_REQ_"));
        EXPECT_EQ(u32(request, 20), 0xA001u);
        EXPECT_EQ(qFromLittleEndian<quint16>(request.constData() + 66), 1);
        EXPECT_EQ(qFromLittleEndian<quint16>(request.constData() + 70), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(request.mid(72 + 8 * int(i), 8), QByteArray(names[i]));
        }
        EXPECT_EQ(u32(request, length - 4), 0x2B3C4D5Eu);
        EXPECT_EQ(control.state(), WASSPControl::Subscribed);
    }
}

TEST_F(WASSPControlTest, ExchangeAfterConnecting)
{
    configure(false);
    EXPECT_EQ(m_control.connectionChanged(0).size(), 116);
    ASSERT_EQ(m_recorded.size(), 1U);
    EXPECT_EQ(m_recorded[0].token, 1);

    const QByteArray pingQuery = feed(drxMessage("MSG_REQ_", 116));
    ASSERT_EQ(pingQuery.size(), 96);
    EXPECT_EQ(pingQuery.mid(8, 8), QByteArrayLiteral("PING_REQ"));
    EXPECT_EQ(u32(pingQuery, 20), 2U);
    EXPECT_EQ(u32(pingQuery, 92), 0x2B3C4D5Eu);
    EXPECT_EQ(m_control.state(), WASSPControl::PingAsked);

    QByteArray pingReply = drxMessage("PING_REQ", 96);
    put<quint32>(pingReply, 20, 0x200);
    put<float>(pingReply, 36, 75.0F);
    const QByteArray processingQuery = feed(pingReply);
    ASSERT_EQ(processingQuery.size(), 128);
    EXPECT_EQ(processingQuery.mid(8, 8), QByteArrayLiteral("PRO_OPTN"));
    EXPECT_EQ(u32(processingQuery, 20), 2U);
    ASSERT_EQ(m_recorded.size(), 2U);
    EXPECT_EQ(m_recorded[1].token, 0x13);
    // Only the range came: its bit alone, the defaults elsewhere.
    const QVariantMap &map = m_recorded[1].map;
    EXPECT_EQ(map.value("ValidFlags").toUInt(), 2U);
    EXPECT_DOUBLE_EQ(map.value("Range").toDouble(), 75.0);
    EXPECT_TRUE(map.value("Pinging").toBool());
    EXPECT_EQ(map.value("PowerLevel").toInt(), 100);
    EXPECT_EQ(map.value("PowerMode").toInt(), 2);

    QByteArray processingReply = drxMessage("PRO_OPTN", 128);
    put<quint32>(processingReply, 20, 0x200000 | 0x10000);
    put<float>(processingReply, 64, 1490.5F);
    put<quint32>(processingReply, 84, 0x0A000002);
    EXPECT_TRUE(feed(processingReply).isEmpty());
    EXPECT_EQ(m_control.state(), WASSPControl::Synchronised);
    ASSERT_EQ(m_recorded.size(), 3U);
    EXPECT_EQ(m_recorded[2].token, 0x24);
    EXPECT_DOUBLE_EQ(m_recorded[2].map.value("ManualSS").toDouble(), 1490.5);
    EXPECT_EQ(m_recorded[2].map.value("TrackingFilter").toInt(), 0x0A000002);
    EXPECT_EQ(m_recorded[2].map.value("ValidFlags").toUInt(), 0xA0U);

    // Later replies refresh the widget.
    EXPECT_TRUE(feed(pingReply).isEmpty());
    EXPECT_EQ(m_recorded.back().token, 0x14);

    EXPECT_TRUE(m_control.connectionChanged(1).isEmpty());
    EXPECT_EQ(m_recorded.back().token, 0);
    EXPECT_EQ(m_control.state(), WASSPControl::NotConnected);
}

TEST_F(WASSPControlTest, PingReplyBeforeTheSubscriptionAnswerAsksNothing)
{
    configure(false);
    m_control.connectionChanged(0);
    QByteArray reply = drxMessage("PING_REQ", 96);
    put<quint32>(reply, 20, 0x100);
    put<quint32>(reply, 32, 3);
    EXPECT_TRUE(feed(reply).isEmpty());
    ASSERT_EQ(m_recorded.size(), 2U);
    EXPECT_EQ(m_recorded[1].token, 0x11);
    EXPECT_FALSE(m_recorded[1].map.value("Pinging").toBool());
    EXPECT_EQ(m_control.state(), WASSPControl::Subscribed);
}

TEST_F(WASSPControlTest, SetRequestsFromTheWorker)
{
    configure(false);
    QSignalSpy sent(&m_control, &Tvl::IO::PortControl::sendMessageToPort);
    // Without "Pinging" the map gives the defaults.
    m_control.settingsFromWorker(16, { { "Range", 10.0 } });
    QVariantMap map = WASSPControlSettings().toMap();
    map["Range"] = -30.0;
    map["Pinging"] = false;
    map["AutoRange"] = false;
    map["PowerMode"] = 1;
    map["PowerLevel"] = 40;
    m_control.settingsFromWorker(16, map);
    m_control.settingsFromWorker(3, map);
    ASSERT_EQ(sent.size(), 2);

    const QByteArray defaults = sent[0][0].toByteArray();
    ASSERT_EQ(defaults.size(), 96);
    EXPECT_EQ(defaults.mid(8, 8), QByteArrayLiteral("PING_REQ"));
    EXPECT_EQ(u32(defaults, 20), 0x3701U);
    EXPECT_EQ(u32(defaults, 32), 2U);
    EXPECT_FLOAT_EQ(f32(defaults, 36), 50.0F);
    EXPECT_EQ(u32(defaults, 40), 2U);
    EXPECT_EQ(u32(defaults, 48), 2U);
    EXPECT_EQ(u32(defaults, 52), 100U);

    const QByteArray changed = sent[1][0].toByteArray();
    EXPECT_EQ(u32(changed, 32), 3U);
    EXPECT_FLOAT_EQ(f32(changed, 36), 30.0F);
    EXPECT_EQ(u32(changed, 40), 1U);
    EXPECT_EQ(u32(changed, 48), 1U);
    EXPECT_EQ(u32(changed, 52), 40U);
}

TEST_F(WASSPControlTest, ProcessingSetRequestWithAndWithoutManualSoundSpeed)
{
    configure(false);
    QSignalSpy sent(&m_control, &Tvl::IO::PortControl::sendMessageToPort);
    QVariantMap map = WASSPControlSettings().toMap();
    map["TrackingFilter"] = 0x1E000001;
    map["ManualSS"] = 1480.0;
    m_control.settingsFromWorker(32, map);
    map["UseManualSS"] = true;
    m_control.settingsFromWorker(32, map);
    ASSERT_EQ(sent.size(), 2);
    const QByteArray plain = sent[0][0].toByteArray();
    ASSERT_EQ(plain.size(), 128);
    EXPECT_EQ(u32(plain, 20), 0x00200001U);
    EXPECT_EQ(u32(plain, 60), 0U);
    EXPECT_EQ(u32(plain, 64), 0U);
    EXPECT_EQ(u32(plain, 84), 0x1E000001U);
    EXPECT_EQ(u32(plain, 124), 0x2B3C4D5EU);
    const QByteArray manual = sent[1][0].toByteArray();
    EXPECT_EQ(u32(manual, 20), 0x00218001U);
    EXPECT_EQ(u32(manual, 60), 1U);
    EXPECT_FLOAT_EQ(f32(manual, 64), 1480.0F);
}

TEST(WasspDriverWorkerTest, RelaysBothWays)
{
    WasspDriverWorker worker;
    Tvl::OrvixShared::DriverWorkerSetup setup;
    setup.deviceId = 12;
    worker.configure(setup);
    QSignalSpy toControl(&worker, &Tvl::OrvixShared::DriverWorkerBase::sendSettingstoPortControl);
    QSignalSpy toGui(&worker, &Tvl::OrvixShared::DriverWorkerBase::sendGuiMessage);
    Tvl::OrvixShared::DriverMessage message;
    message.setSubType(16);
    message.payload() = { { "Range", 20.0 } };
    worker.onDriverMessage(message);
    ASSERT_EQ(toControl.size(), 1);
    EXPECT_EQ(toControl[0][0].toInt(), 16);
    EXPECT_EQ(toControl[0][1].toMap().value("Range").toDouble(), 20.0);

    worker.onPortControlSettings(0x24, { { "Pinging", true } });
    ASSERT_EQ(toGui.size(), 1);
    const auto gui = toGui[0][0].value<Tvl::OrvixShared::DriverMessage>();
    EXPECT_EQ(gui.type(), 12);
    EXPECT_EQ(gui.subType(), 0x24);
    EXPECT_TRUE(gui.payload().value("Pinging").toBool());
}

TEST(WASSPControlSettingsTest, MapConversions)
{
    WASSPControlSettings settings;
    settings.range = 7.0;
    EXPECT_FALSE(settings.fromMap({ { "Range", 30.0 } }));
    EXPECT_EQ(settings.range, 7.0);
    EXPECT_TRUE(settings.fromMap({ { "Pinging", false } }));
    EXPECT_EQ(settings.validFlags, 255U);
    EXPECT_EQ(settings.range, 0.0);
    EXPECT_EQ(settings.powerLevel, 0);
    // These two keep their values when missing.
    EXPECT_EQ(settings.soundSpeed, 1500.0);
    EXPECT_EQ(settings.trackingFilter, 0x14000001);
    EXPECT_EQ(settings.toMap().size(), 9);

    WASSPControlSettings other;
    other.validFlags = WASSPControlSettings::ValidRange;
    other.range = 125.0;
    other.powerLevel = 5;
    WASSPControlSettings target;
    target.copyValidFields(other);
    EXPECT_EQ(target.range, 125.0);
    EXPECT_EQ(target.powerLevel, 100);
    EXPECT_TRUE(target.pingGroupDiffers(WASSPControlSettings()));
    EXPECT_FALSE(target.processingGroupDiffers(WASSPControlSettings()));
}

} // namespace
