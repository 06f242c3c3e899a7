#include "DataHandlingTestSupport.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/IRawData.h"
#include "data/raw/RawDataMbe.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/registry/FileUtilities.h"
#include "decode/tests/XtfTestPackets.h"
#include "modules/BusLifetime.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/grouping/MessageGrouperFactory.h"
#include "platform/systemclock/SystemClockFake.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace DataHandlingTestSupport;
using Tvl::Data::IData_Ptr;
using Tvl::IO::ByteVector;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::ConnectionSnoop;
using Tvl::SurveyConfig::Devices::ConnectionUnknown;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::Device;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

// 2020-03-01 12:00:00 UTC, the reception time of the packets below.
constexpr qint64 noon = 1583064000;
constexpr double upTime = 42.0;

ByteVector bytesOf(const QByteArray &text)
{
    return ByteVector(text.begin(), text.end());
}

// Stands for the port of a device in these tests: none is opened.
sPortProperties noPort()
{
    sPortProperties port;
    port.connectionType = ConnectionUnknown;
    return port;
}

sPortProperties snoopOn(qint32 deviceId)
{
    sPortProperties port;
    port.connectionType = ConnectionSnoop;
    port.networkPorts = { deviceId };
    return port;
}

DeviceWrapper nmeaChain(const Device &device)
{
    DeviceWrapper wrapper;
    wrapper.device = device;
    wrapper.decoder
        = std::shared_ptr<Tvl::SurveyConfig::Devices::IDecoder>(Tvl::Decode::createDecoder(107));
    wrapper.decoder->configure(device.getDriverSettings(), {});
    wrapper.grouper = createGrouper(wrapper.decoder);
    return wrapper;
}

// Packets whose first byte is their ping number, grouped by that number.
class PingNumberDecoder : public Tvl::SurveyConfig::Devices::IDecoder
{
public:
    qint32 kind() const override { return 9999; }
    qint32 groupingMode() const override { return GroupingSameId; }
    void configure(const Tvl::SurveyConfig::Devices::sDriverSettings &,
        const Tvl::SurveyConfig::Devices::DeviceDecodeSetup &) override
    { }
    DecodeResult decode(const DecoderPacket &packet) override
    {
        DecodeResult result;
        result.status = DecodeResult::StatusDecoded;
        result.timeTag = packet.timeTag;
        result.groupId = packet.byteCount > 0 ? packet.bytes[0] : 0;
        return result;
    }
};

class DataHandlingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BusLifetime::acquire();
        m_recorder = std::make_unique<BusRecorder>();
        m_handling = makeHandling({});
    }

    void TearDown() override
    {
        m_handling.reset();
        m_recorder.reset();
        deliverPosted();
        BusLifetime::release();
    }

    static std::unique_ptr<DataHandling> makeHandling(
        const QStringList &replayFiles, bool repeat = false)
    {
        return std::make_unique<DataHandling>(
            replayFiles, 1.0, repeat, std::make_unique<Tvl::Platform::SystemClockFake>());
    }

    // A configuration of NMEA devices without ports, each with a positioning
    // system; the chains of the devices.
    std::shared_ptr<SurveyConfiguration> configure(const std::vector<Device> &devices,
        DeviceWrapperMap &chains, std::vector<qint32> &systemIds)
    {
        auto configuration = std::make_shared<SurveyConfiguration>();
        std::vector<qint32> ids;
        for (const Device &device : devices) {
            configuration->devices.insertOrReplace(device);
            chains[device.getId()] = nmeaChain(device);
            ids.push_back(device.getId());
        }
        systemIds = addPositionSystems(*configuration, ids);
        return configuration;
    }

    void start(
        const std::shared_ptr<SurveyConfiguration> &configuration, const DeviceWrapperMap &chains)
    {
        m_handling->startIO(configuration, chains);
        deliverPosted();
        m_recorder->clear();
    }

    void push(qint32 deviceId, double time, const QByteArray &bytes)
    {
        m_handling->inputQueue()->push(
            Tvl::IO::makeDataMessage(deviceId, upTime, time, bytesOf(bytes)));
        deliverPosted();
    }

    std::unique_ptr<BusRecorder> m_recorder;
    std::unique_ptr<DataHandling> m_handling;
};

} // namespace

TEST_F(DataHandlingTest, EachGroupGivesItsParsedItemsThenOneRawDataMessage)
{
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    const auto configuration = configure({ nmeaDevice(5, noPort()) }, chains, systems);
    start(configuration, chains);

    const QByteArray sentence = ggaAt(noon);
    push(5, noon + 0.25, sentence);

    const auto batches = m_recorder->dataBatches();
    ASSERT_EQ(batches.size(), 1u);
    const auto items = kindsOf(m_recorder->dataItems());
    EXPECT_EQ(items, (std::vector<qint32> { 503, 504 }));

    const auto position = parsedItemOf(m_recorder->dataItems().at(0));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getKind(), positionKind);
    EXPECT_EQ(position->getSourceId(), systems.at(0));
    // The packet's clock time (no synchronisation: its own time) is the time
    // tag; the sentence's 12:00:00 is the decoded time, which the item uses.
    EXPECT_DOUBLE_EQ(position->getTimeTag(), noon + 0.25);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), double(noon));
    EXPECT_DOUBLE_EQ(position->getTime(), double(noon));

    const auto raw = rawDataOf(m_recorder->dataItems().at(1));
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->packets.size(), 1u);
    EXPECT_EQ(raw->packets[0]->portId, 5);
    EXPECT_DOUBLE_EQ(raw->packets[0]->systemTime, noon + 0.25);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw->packets[0]->bytes.data()),
                  int(raw->packets[0]->bytes.size())),
        sentence);
    ASSERT_EQ(raw->decoded.size(), 1u);
    EXPECT_EQ(raw->decoded[0].sequence, 1);
    ASSERT_EQ(raw->decoded[0].items.size(), 1u);
    EXPECT_EQ(raw->decoded[0].items[0].get(), position.get());

    EXPECT_EQ(m_handling->status().deviceCounters.at(5).count, 1);
    EXPECT_EQ(m_handling->status().deviceCounters.at(5).total, sentence.size());
    EXPECT_EQ(m_handling->status().systemCounters.at(systems.at(0)).at(positionKind).count, 1);
}

TEST_F(DataHandlingTest, OneDrainSendsOneBatchInQueueOrder)
{
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    const auto configuration = configure({ nmeaDevice(5, noPort()) }, chains, systems);
    start(configuration, chains);

    std::vector<Tvl::IO::DataMessage_Ptr> packets;
    for (int i = 0; i < 3; ++i)
        packets.push_back(Tvl::IO::makeDataMessage(5, upTime, noon + i, bytesOf(ggaAt(noon + i))));
    m_handling->inputQueue()->pushAll(packets);
    deliverPosted();

    ASSERT_EQ(m_recorder->dataBatches().size(), 1u);
    const auto items = m_recorder->dataItems();
    EXPECT_EQ(kindsOf(items), (std::vector<qint32> { 503, 504, 503, 504, 503, 504 }));
    for (int i = 0; i < 3; ++i) {
        const auto raw = rawDataOf(items.at(2 * i + 1));
        ASSERT_NE(raw, nullptr);
        EXPECT_EQ(raw->decoded.at(0).sequence, i + 1);
        EXPECT_DOUBLE_EQ(parsedItemOf(items.at(2 * i))->getDecodedTime(), double(noon + i));
    }
    EXPECT_EQ(m_handling->packetCount(), 3);
}

TEST_F(DataHandlingTest, DecodedTimeIsMovedByWholeHoursToTheReceptionHour)
{
    struct Case
    {
        qint64 sentenceTime;
        double expected;
    };
    // Reception at 12:00:00. 15:00:10 is 3 h 10 s ahead: rounded to 3 h, the
    // time becomes 12:00:10. 11:59:45 is 15 s behind, which rounds to no
    // hour. 08:59:50 is 3 h 10 s behind and becomes 11:59:50.
    const std::vector<Case> cases { { noon + 3 * 3600 + 10, noon + 10.0 },
        { noon - 15, noon - 15.0 }, { noon - 3 * 3600 - 10, noon - 10.0 } };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentenceTime - noon);
        m_handling = makeHandling({});
        DeviceWrapperMap chains;
        std::vector<qint32> systems;
        auto configuration = configure({ nmeaDevice(5, noPort()) }, chains, systems);
        // The clock handling takes samples of the positioning system.
        configuration->clockSettings.syncMode = 1;
        configuration->clockSettings.syncSystemId = systems.at(0);
        const auto message = configurationMessage(*configuration, 1);
        m_handling->onSurveyConfiguration(&message);
        start(configuration, chains);

        push(5, double(noon), ggaAt(c.sentenceTime));
        const auto items = m_recorder->dataItems();
        ASSERT_EQ(items.size(), 2u);
        const auto position = parsedItemOf(items.at(0));
        ASSERT_NE(position, nullptr);
        EXPECT_DOUBLE_EQ(position->getDecodedTime(), c.expected);
        EXPECT_DOUBLE_EQ(position->getTime(), c.expected);
        // The clock handling gets the time as the device sent it.
        EXPECT_EQ(m_handling->clockHandling().status().sampleCount, 1u);
        EXPECT_DOUBLE_EQ(
            m_handling->clockHandling().status().lastReferenceTime, double(c.sentenceTime));
        m_recorder->clear();
    }
}

TEST_F(DataHandlingTest, ArrivalTimeMethodTimesTheItemByItsArrival)
{
    Device device = nmeaDevice(5, noPort());
    auto settings = device.getDriverSettings();
    settings.timeTagMethod = DataHandling::UseArrivalTime;
    device.setDriverSettings(settings);
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    auto configuration = configure({ device }, chains, systems);
    configuration->clockSettings.syncMode = 1;
    configuration->clockSettings.syncSystemId = systems.at(0);
    const auto message = configurationMessage(*configuration, 1);
    m_handling->onSurveyConfiguration(&message);
    start(configuration, chains);

    push(5, noon + 0.5, ggaAt(noon - 2));
    const auto position = parsedItemOf(m_recorder->dataItems().at(0));
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->getTime(), noon + 0.5);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), noon - 2.0);
    EXPECT_EQ(m_handling->clockHandling().status().sampleCount, 1u);
    EXPECT_DOUBLE_EQ(m_handling->clockHandling().status().lastReferenceTime, noon - 2.0);
}

TEST_F(DataHandlingTest, ItemsOfNoEnabledSystemAreNotPublished)
{
    // Device 5 feeds an enabled system, 6 a disabled one, 7 none.
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    auto configuration
        = configure({ nmeaDevice(5, noPort()), nmeaDevice(6, noPort()) }, chains, systems);
    configuration->getSystem(systems.at(1))->setEnabled(false);
    const Device unused = nmeaDevice(7, noPort());
    configuration->devices.insertOrReplace(unused);
    chains[7] = nmeaChain(unused);
    start(configuration, chains);

    for (qint32 id : { 5, 6, 7 })
        push(id, double(noon), ggaAt(noon));

    const auto items = m_recorder->dataItems();
    EXPECT_EQ(kindsOf(items), (std::vector<qint32> { 503, 504, 504, 504 }));
    ASSERT_EQ(items.size(), 4u);
    // A disabled system's item stays in the raw-data message; one that no
    // system takes is dropped from it. Both keep their packet.
    const auto disabled = rawDataOf(items.at(2));
    ASSERT_NE(disabled, nullptr);
    ASSERT_EQ(disabled->decoded.at(0).items.size(), 1u);
    EXPECT_EQ(disabled->decoded.at(0).items[0]->getSourceId(), systems.at(1));
    const auto unlinked = rawDataOf(items.at(3));
    ASSERT_NE(unlinked, nullptr);
    EXPECT_TRUE(unlinked->decoded.at(0).items.empty());
    EXPECT_EQ(unlinked->packets.size(), 1u);
    EXPECT_EQ(m_handling->status().systemCounters.count(systems.at(1)), 0u);
}

TEST_F(DataHandlingTest, DeviceWithoutDecoderStillGivesItsPackets)
{
    DeviceWrapper chain;
    chain.device = nmeaDevice(5, noPort());
    chain.grouper = createGrouper(nullptr);
    start(std::make_shared<SurveyConfiguration>(), { { 5, chain } });

    push(5, double(noon), "\x01\x02\x03");
    const auto items = m_recorder->dataItems();
    ASSERT_EQ(kindsOf(items), (std::vector<qint32> { 504 }));
    const auto raw = rawDataOf(items.at(0));
    ASSERT_EQ(raw->decoded.size(), 1u);
    EXPECT_EQ(raw->decoded[0].status, DecodeResult::StatusNotDecoded);
    EXPECT_EQ(raw->decoded[0].sequence, 1);
    EXPECT_TRUE(raw->decoded[0].items.empty());
    EXPECT_EQ(raw->packets.size(), 1u);
}

TEST_F(DataHandlingTest, ChainWithoutGrouperSendsEveryPacketAlone)
{
    DeviceWrapper chain;
    chain.device = nmeaDevice(5, noPort());
    start(std::make_shared<SurveyConfiguration>(), { { 5, chain } });

    push(5, double(noon), "one");
    push(5, double(noon), "two");
    EXPECT_EQ(kindsOf(m_recorder->dataItems()), (std::vector<qint32> { 504, 504 }));
}

TEST_F(DataHandlingTest, SnoopingDeviceDecodesThePacketsOfTheSnoopedPort)
{
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    const auto configuration
        = configure({ nmeaDevice(5, noPort()), nmeaDevice(6, snoopOn(5)) }, chains, systems);
    start(configuration, chains);

    push(5, double(noon), ggaAt(noon));
    // Packets of the snooping device's own id are not read from any port.
    push(6, double(noon), ggaAt(noon + 1));

    const auto items = m_recorder->dataItems();
    ASSERT_EQ(kindsOf(items), (std::vector<qint32> { 503, 504, 503, 504, 503, 504 }));
    EXPECT_EQ(parsedItemOf(items.at(0))->getSourceId(), systems.at(0));
    EXPECT_EQ(rawDataOf(items.at(1))->packets.at(0)->portId, 5);
    EXPECT_EQ(parsedItemOf(items.at(2))->getSourceId(), systems.at(1));
    EXPECT_EQ(rawDataOf(items.at(3))->packets.at(0)->portId, 6);
    EXPECT_DOUBLE_EQ(parsedItemOf(items.at(2))->getDecodedTime(), double(noon));
    EXPECT_EQ(parsedItemOf(items.at(4))->getSourceId(), systems.at(1));
    EXPECT_EQ(m_handling->status().deviceCounters.at(5).count, 1);
    EXPECT_EQ(m_handling->status().deviceCounters.at(6).count, 2);
}

TEST_F(DataHandlingTest, IncompleteGroupsSendNothing)
{
    DeviceWrapper chain;
    chain.device = nmeaDevice(5, noPort());
    chain.decoder = std::make_shared<PingNumberDecoder>();
    chain.grouper = createGrouper(chain.decoder);
    start(std::make_shared<SurveyConfiguration>(), { { 5, chain } });

    push(5, double(noon),
        "\x07"
        "a");
    push(5, double(noon),
        "\x07"
        "b");
    EXPECT_TRUE(m_recorder->dataBatches().empty());

    // The first packet of ping 8 completes ping 7.
    push(5, double(noon),
        "\x08"
        "a");
    const auto items = m_recorder->dataItems();
    ASSERT_EQ(kindsOf(items), (std::vector<qint32> { 504 }));
    const auto raw = rawDataOf(items.at(0));
    ASSERT_EQ(raw->packets.size(), 2u);
    EXPECT_EQ(raw->decoded.at(0).sequence, 1);
    EXPECT_EQ(raw->decoded.at(1).sequence, 2);
}

TEST_F(DataHandlingTest, StopSendsThePendingGroupOnce)
{
    DeviceWrapper chain;
    chain.device = nmeaDevice(5, noPort());
    chain.decoder = std::make_shared<PingNumberDecoder>();
    chain.grouper = createGrouper(chain.decoder);
    start(std::make_shared<SurveyConfiguration>(), { { 5, chain } });

    push(5, double(noon),
        "\x07"
        "a");
    push(5, double(noon),
        "\x07"
        "b");
    ASSERT_TRUE(m_recorder->dataBatches().empty());

    // No packet of ping 8 comes: going offline sends ping 7.
    m_handling->stopIO();
    deliverPosted();
    const auto items = m_recorder->dataItems();
    ASSERT_EQ(kindsOf(items), (std::vector<qint32> { 504 }));
    const auto raw = rawDataOf(items.at(0));
    ASSERT_EQ(raw->packets.size(), 2u);
    EXPECT_EQ(raw->decoded.at(0).sequence, 1);
    EXPECT_EQ(raw->decoded.at(1).sequence, 2);

    m_handling->stopIO();
    deliverPosted();
    EXPECT_EQ(m_recorder->dataItems().size(), 1u);
}

TEST_F(DataHandlingTest, PacketsAndMessagesOfUnknownDevicesAreDropped)
{
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    const auto configuration = configure({ nmeaDevice(5, noPort()) }, chains, systems);
    start(configuration, chains);

    push(9, double(noon), ggaAt(noon));
    push(5, double(noon), QByteArray());
    EXPECT_TRUE(m_recorder->dataBatches().empty());
    EXPECT_TRUE(m_handling->status().deviceCounters.empty());
}

TEST_F(DataHandlingTest, DeviceCounterWindowFollowsThePacketTimes)
{
    DeviceWrapper chain;
    chain.device = nmeaDevice(5, noPort());
    chain.grouper = createGrouper(nullptr);
    start(std::make_shared<SurveyConfiguration>(), { { 5, chain } });

    // Packets at 100 s, 101 s, ...: the window opens at 100 with the packet
    // of 101, at 105 with that of 106 and at 110 with that of 111, holding the
    // 11 packets of 100 to 110 when it opens there.
    for (int t = 100; t <= 111; ++t)
        push(5, double(t), "x");
    const auto &counter = m_handling->status().deviceCounters.at(5);
    EXPECT_DOUBLE_EQ(counter.windowStartTime, 110.0);
    EXPECT_EQ(counter.windowStartCount, 11);
    EXPECT_EQ(counter.count, 12);
    EXPECT_DOUBLE_EQ(counter.lastTime, 111.0);
}

TEST_F(DataHandlingTest, StatusCarriesCountersAndIsSentAfterStartAndStop)
{
    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    const auto configuration = configure({ nmeaDevice(5, noPort()) }, chains, systems);

    // Before any I/O the per-system table already has the configured kinds.
    const auto message = configurationMessage(*configuration, 1);
    m_handling->onSurveyConfiguration(&message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_recorder->statuses().empty(); }, waitMs));
    const auto first = m_recorder->statuses().front();
    EXPECT_FALSE(first->online);
    EXPECT_TRUE(first->deviceCounters.empty());
    ASSERT_EQ(first->systemCounters.size(), 1u);
    EXPECT_EQ(first->systemCounters.at(systems.at(0)).at(positionKind).count, 0);

    m_handling->startIO(configuration, chains);
    deliverPosted();
    push(5, double(noon), ggaAt(noon));
    m_recorder->clear();

    m_handling->stopIO();
    deliverPosted();
    const auto statuses = m_recorder->statuses();
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_TRUE(statuses[0]->deviceCounters.empty());
    EXPECT_EQ(statuses[0]->systemCounters.at(systems.at(0)).at(positionKind).count, 1);
}

TEST_F(DataHandlingTest, RemoteDisplayClientPublishesNoStatus)
{
    Tvl::OrvixShared::GlobalSettings settings;
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    m_handling->onGlobalSettings(&settings);
    m_recorder->clear();

    m_handling->startIO(std::make_shared<SurveyConfiguration>(), {});
    m_handling->stopIO();
    deliverPosted();
    EXPECT_TRUE(m_recorder->statuses().empty());

    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleNone;
    m_handling->onGlobalSettings(&settings);
    m_handling->stopIO();
    deliverPosted();
    EXPECT_EQ(m_recorder->statuses().size(), 1u);
}

TEST_F(DataHandlingTest, ReplayRunsInPlaceOfThePorts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("survey.tvlraw"));
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path, true));
        for (int i = 0; i < 3; ++i)
            writer.writeRawPacket(5, 1, 107, noon + 0.1 * i, 10.0 + 0.1 * i, ggaAt(noon + i));
        writer.close();
    }
    m_handling = makeHandling({ path });
    EXPECT_TRUE(m_handling->replayMode());

    DeviceWrapperMap chains;
    std::vector<qint32> systems;
    const auto configuration = configure({ nmeaDevice(5, noPort()) }, chains, systems);
    start(configuration, chains);
    EXPECT_TRUE(m_handling->isOnline());

    // Replayed packets are sent with the next drain of the timer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder->dataItems().size() >= 6; }, waitMs));
    const auto items = m_recorder->dataItems();
    EXPECT_EQ(kindsOf(items), (std::vector<qint32> { 503, 504, 503, 504, 503, 504 }));
    // Replayed packets get the current clock time, so the recorded 12:00:02
    // moves by whole hours to within half an hour of now.
    const auto last = parsedItemOf(items.at(4));
    const double now = Tvl::OrvixShared::currentClockTime();
    EXPECT_NEAR(last->getTimeTag(), now, 60.0);
    EXPECT_LE(std::abs(last->getDecodedTime() - last->getTimeTag()), 1800.0);
    EXPECT_DOUBLE_EQ(std::fmod(last->getDecodedTime() - double(noon + 2), 3600.0), 0.0);

    m_handling->stopIO();
    EXPECT_FALSE(m_handling->isOnline());
}

// Every pass of a looping replay ends like a replay without repeat: the group still pending at
// the end of the files is sent, and never runs on into the next pass. Here each pass is one
// group of its own (ping 7, two packets); without the flush the same ping number would keep
// gathering the packets of every pass and nothing would be sent.
TEST_F(DataHandlingTest, EveryPassOfALoopingReplaySendsItsPendingGroup)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("loop.tvlraw"));
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path, true));
        writer.writeRawPacket(5, 1, 9999, noon, 10.0, QByteArray("\x07" "a"));
        writer.writeRawPacket(5, 1, 9999, noon + 0.05, 10.05, QByteArray("\x07" "b"));
        writer.close();
    }
    m_handling = makeHandling({ path }, true);
    DeviceWrapper chain;
    chain.device = nmeaDevice(5, noPort());
    chain.decoder = std::make_shared<PingNumberDecoder>();
    chain.grouper = createGrouper(chain.decoder);
    start(std::make_shared<SurveyConfiguration>(), { { 5, chain } });

    ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder->dataItems().size() >= 3; }, waitMs));
    m_handling->stopIO();
    deliverPosted();
    const auto items = m_recorder->dataItems();
    ASSERT_GE(items.size(), 3u);
    const std::vector<qint32> kinds = kindsOf(items);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(kinds.at(i), 504) << i;
        const auto raw = rawDataOf(items.at(i));
        ASSERT_NE(raw, nullptr) << i;
        EXPECT_EQ(raw->packets.size(), 2u) << i;
    }
}

// Another maker's raw file replays through its reader: with the configuration built from the
// file, every position, attitude and ping goes out as a parsed item followed by its raw-data
// message, keeping the file's times; no device chain is needed.
TEST_F(DataHandlingTest, AnXtfReplayPublishesItsDecodedItemsWithTheFilesTimes)
{
    using namespace XtfTestPackets;
    constexpr int pings = 2;
    const Stamp first;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("line.xtf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qinsyFile(pings, 256, first));
    }
    const auto configuration = Tvl::Decode::surveyConfigurationFromRawFile(path, false, true);
    ASSERT_NE(configuration, nullptr);
    m_handling = makeHandling({ path });
    start(configuration, {});

    // Per ping a position, an attitude and the ping, and a position and an attitude after them.
    constexpr size_t records = 3 * pings + 2;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_recorder->dataItems().size() >= 2 * records; }, waitMs));
    const auto items = m_recorder->dataItems();
    ASSERT_EQ(items.size(), 2 * records);
    int found = 0;
    for (size_t i = 0; i < items.size(); i += 2) {
        EXPECT_EQ(items[i + 1]->getKind(), 504);
        const auto parsed = parsedItemOf(items[i]);
        ASSERT_NE(parsed, nullptr);
        const auto ping = std::dynamic_pointer_cast<const Tvl::Data::RawDataMbe>(parsed);
        if (!ping)
            continue;
        EXPECT_EQ(ping->beams().size(), 256u);
        EXPECT_NEAR(ping->getTimeTag(), first.seconds() + 0.007 + 0.1 * found, 0.001);
        ++found;
    }
    EXPECT_EQ(found, pings);
    m_handling->stopIO();
}
