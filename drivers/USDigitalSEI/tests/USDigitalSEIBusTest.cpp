#include "drivers/USDigitalSEI/PacketizerUSDigitalSEI.h"
#include "drivers/USDigitalSEI/USDigitalSEIControl.h"

#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/PortProperties.h"
#include "testing/SteppedClock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVariantMap busSettings(
    bool extra, int interval, const QString &command = QStringLiteral("F0 0A 0E E0"))
{
    Tvl::Decode::USDigitalSEISetup setup;
    setup.waitAfterSending = 0;
    setup.extraCommandEnabled = extra;
    setup.extraCommandIntervalSec = interval;
    setup.extraCommand = command;
    return setup.toSettings();
}

// The bytes of each emitted message, in order.
std::vector<QByteArray> sent(const QSignalSpy &spy)
{
    std::vector<QByteArray> messages;
    for (const auto &arguments : spy)
        messages.push_back(arguments.at(0).toByteArray());
    return messages;
}

std::vector<Tvl::IO::ByteVector> packets(
    Tvl::Decode::PacketizerUSDigitalSEI &packetizer, const Tvl::IO::ByteVector &bytes)
{
    std::vector<Tvl::IO::ByteVector> found;
    for (const auto &packet : packetizer.packetize(bytes, 0.0, 0.0))
        found.push_back(packet->bytes);
    return found;
}

} // namespace

TEST(USDigitalSEIControlTest, DefaultChannelsAreAskedInTurnOneBytePerStep)
{
    USDigitalSEIControl control;
    control.setup(busSettings(false, 10), {}, {});
    QSignalSpy port(&control, &Tvl::IO::PortControl::sendMessageToPort);
    control.settingsFromWorker(0, {});
    EXPECT_TRUE(port.isEmpty());
    EXPECT_TRUE(control.connectionChanged(0).isEmpty());
    for (int i = 0; i < 5; ++i)
        control.settingsFromWorker(0, {});
    EXPECT_EQ(sent(port), (std::vector<QByteArray> { "\x20", "\x21", "\x20", "\x21", "\x20" }));

    // Disconnected nothing goes out; the cycle then goes on with channel 1.
    port.clear();
    control.connectionChanged(1);
    control.settingsFromWorker(0, {});
    EXPECT_TRUE(port.isEmpty());
    control.connectionChanged(0);
    control.settingsFromWorker(0, {});
    EXPECT_EQ(sent(port), (std::vector<QByteArray> { "\x21" }));
}

TEST(USDigitalSEIControlTest, ExtraCommandGoesBetweenCyclesSplitTenMillisecondsApart)
{
    double now = 1000.0;
    USDigitalSEIControl control;
    control.setClock([&] { return now; });
    control.setup(busSettings(true, 10), {}, {});
    QSignalSpy port(&control, &Tvl::IO::PortControl::sendMessageToPort);
    control.connectionChanged(0);
    // 1 Hz: the interval has not passed at 10 s, only after it.
    for (int step = 0; step <= 10; ++step, now += 1.0)
        control.settingsFromWorker(0, {});
    EXPECT_EQ(sent(port).size(), 11u);
    for (const QByteArray &message : sent(port))
        EXPECT_EQ(message.size(), 1);
    // Exactly 10 s after connecting it was not yet due; the running cycle ends first.
    ASSERT_EQ(control.requestQueue().size(), 1u);
    control.settingsFromWorker(0, {});
    EXPECT_EQ(sent(port).back(), QByteArray("\x21"));
    port.clear();

    QElapsedTimer clock;
    clock.start();
    control.settingsFromWorker(0, {});
    ASSERT_EQ(port.size(), 1);
    EXPECT_EQ(port[0][0].toByteArray(), QByteArray::fromHex("F00A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.size() == 2; }, 2000));
    EXPECT_GE(clock.elapsed(), USDigitalSEIControl::SplitGapMs - 1);
    EXPECT_EQ(port[1][0].toByteArray(), QByteArray::fromHex("0EE0"));
    // Then the next cycle.
    control.settingsFromWorker(0, {});
    EXPECT_EQ(sent(port).back(), QByteArray("\x20"));
}

// The system time steps back an hour, or forward a day, after connecting: the extra command
// still waits for its interval, and comes once it has passed.
TEST(USDigitalSEIControlTest, ExtraCommandKeepsItsIntervalAcrossAStepOfTheSystemTime)
{
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        Tvl::Testing::SteppedClock clock;
        USDigitalSEIControl control;
        control.setup(busSettings(true, 10), {}, {});
        QSignalSpy port(&control, &Tvl::IO::PortControl::sendMessageToPort);
        control.connectionChanged(0);
        clock.stepWall(step);
        clock.pass(5.0);
        // A whole cycle and the start of the next, no extra command between them.
        for (int i = 0; i < 3; ++i)
            control.settingsFromWorker(0, {});
        EXPECT_EQ(sent(port), (std::vector<QByteArray> { "\x20", "\x21", "\x20" }));
        clock.pass(5.5);
        control.settingsFromWorker(0, {});
        port.clear();
        control.settingsFromWorker(0, {});
        ASSERT_EQ(port.size(), 1);
        EXPECT_EQ(port[0][0].toByteArray(), QByteArray::fromHex("F00A"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return port.size() == 2; }, 2000));
    }
}

TEST(USDigitalSEIControlTest, EmptyExtraCommandRenewsItsTimeAndPollsOn)
{
    double now = 0.0;
    USDigitalSEIControl control;
    control.setClock([&] { return now; });
    control.setup(busSettings(true, 1, QStringLiteral("  ")), {}, {});
    QSignalSpy port(&control, &Tvl::IO::PortControl::sendMessageToPort);
    control.connectionChanged(0);
    now = 5.0;
    control.settingsFromWorker(0, {});
    EXPECT_EQ(sent(port), (std::vector<QByteArray> { "\x20" }));

    // No channel in use: only the extra command, when due.
    Tvl::Decode::USDigitalSEISetup none;
    none.waitAfterSending = 0;
    none.clearFunctions();
    none.extraCommandEnabled = true;
    none.extraCommandIntervalSec = 1;
    none.extraCommand = QStringLiteral("ab");
    USDigitalSEIControl idle;
    idle.setClock([&] { return now; });
    idle.setup(none.toSettings(), {}, {});
    QSignalSpy idlePort(&idle, &Tvl::IO::PortControl::sendMessageToPort);
    idle.connectionChanged(0);
    idle.settingsFromWorker(0, {});
    EXPECT_TRUE(idlePort.isEmpty());
    now = 7.0;
    idle.settingsFromWorker(0, {});
    idle.settingsFromWorker(0, {});
    EXPECT_EQ(sent(idlePort), (std::vector<QByteArray> { QByteArray::fromHex("AB") }));
}

TEST(USDigitalSEIControlTest, WaitAfterSendingBlocksTheStep)
{
    Tvl::Decode::USDigitalSEISetup setup;
    setup.waitAfterSending = 30;
    USDigitalSEIControl control;
    control.setup(setup.toSettings(), {}, {});
    control.connectionChanged(0);
    QElapsedTimer clock;
    clock.start();
    control.settingsFromWorker(0, {});
    EXPECT_GE(clock.elapsed(), 29);
}

TEST(PacketizerUSDigitalSEITest, SkipsBytesUntilTheCheckNibbleFits)
{
    Tvl::Decode::PacketizerUSDigitalSEI packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 1);
    EXPECT_EQ(packetizer.framing().lengthKind, Tvl::IO::LengthFixed);
    // 2 ^ 1 ^ 1 ^ 2 ^ 3 ^ 4 = 7.
    EXPECT_EQ(packets(packetizer, { 0x55, 0x21, 0x12, 0x34, 0x07 }),
        (std::vector<Tvl::IO::ByteVector> { { 0x21, 0x12, 0x34, 0x07 } }));
    EXPECT_TRUE(packetizer.bufferedBytes().empty());

    // With 0x06 last the search moves past 0x21 and waits with what is left.
    Tvl::Decode::PacketizerUSDigitalSEI other;
    other.init(1, 0.0);
    EXPECT_TRUE(packets(other, { 0x55, 0x21, 0x12, 0x34, 0x06 }).empty());
    qint32 position = 0;
    EXPECT_EQ(other.findPacket(position), 0);
    EXPECT_EQ(position, 2);
    // A status nibble is no obstacle; address 15 never answers.
    EXPECT_TRUE(Tvl::Decode::PacketizerUSDigitalSEI::isReply(
        std::vector<quint8> { 0x21, 0x12, 0x34, 0xA7 }.data()));
    EXPECT_FALSE(Tvl::Decode::PacketizerUSDigitalSEI::isReply(
        std::vector<quint8> { 0x2F, 0x00, 0x00, 0x0D }.data()));
    EXPECT_TRUE(Tvl::Decode::PacketizerUSDigitalSEI::isReply(
        std::vector<quint8> { 0x2E, 0x00, 0x00, 0x0C }.data()));

    // A reply split over two reads, and the clone keeps the buffered bytes.
    Tvl::Decode::PacketizerUSDigitalSEI split;
    split.init(1, 0.0);
    EXPECT_TRUE(packets(split, { 0x20, 0x03 }).empty());
    auto copy = split.clone();
    const auto rest = copy->packetize({ 0x84, 0x0D }, 0.0, 0.0);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0]->bytes, (Tvl::IO::ByteVector { 0x20, 0x03, 0x84, 0x0D }));
}
