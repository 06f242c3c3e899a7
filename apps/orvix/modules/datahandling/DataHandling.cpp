#include "modules/datahandling/DataHandling.h"

#include "acquisition/bus/OrvixMultiMessage.h"
#include "acquisition/io/DataQueue.h"
#include "acquisition/io/PortEntry.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/IRawData.h"
#include "decode/decoders/DecoderPacket.h"
#include "modules/datahandling/DataHandlingLog.h"
#include "modules/grouping/MessageGrouperBase.h"
#include "modules/grouping/MessageGrouperFactory.h"
#include "modules/status/DecodedTimeAlignment.h"
#include "modules/status/RawDataCounting.h"
#include "platform/systemclock/SystemClock.h"
#include "shared/SurveyConfigFromMessage.h"

#include <algorithm>

using namespace Tvl;
using Tvl::OrvixShared::RawDataStatus;
using Tvl::SurveyConfig::Devices::ConnectionSnoop;
using Tvl::SurveyConfig::Devices::ConnectionUnknown;

namespace {

std::unique_ptr<Platform::ISystemClock> orMachineClock(
    std::unique_ptr<Platform::ISystemClock> systemClock)
{
    if (systemClock)
        return systemClock;
    return std::make_unique<Platform::SystemClock>();
}

struct DriverlessDevice
{
    PortOpenState::Device device;
    QString driverName;
};

// The driver handling gives every enabled device a chain, but for one whose driver plug-in it
// did not find.
QVector<DriverlessDevice> driverlessDevices(
    const SurveyConfig::SurveyConfiguration_Ptr &config, const DeviceWrapperMap &wrappers)
{
    QVector<DriverlessDevice> driverless;
    if (!config)
        return driverless;
    for (const auto &entry : config->devices.getDevices()) {
        const SurveyConfig::Devices::Device &device = entry.second;
        if (device.isEnabled() && wrappers.count(device.getId()) == 0)
            driverless.push_back({ { device.getId(), device.getName() }, device.getDriverName() });
    }
    return driverless;
}

void warnFailed(const PortOpenState &state, qint32 deviceId)
{
    for (const PortOpenState::Device &device : state.devices())
        if (device.id == deviceId)
            qCWarning(lcDataHandling).noquote()
                << QStringLiteral("Device '%1': %2").arg(device.name, device.reason);
}

} // namespace

DataHandling::DataHandling(const QStringList &replayFiles, double replaySpeed, bool replayRepeat,
    std::unique_ptr<Platform::ISystemClock> systemClock)
    : m_systemClock(orMachineClock(std::move(systemClock)))
    , m_timer(this)
    , m_threadHandler(this)
    , m_clockHandling(*m_systemClock, this)
    , m_replayer(this)
    , m_replayMode(!replayFiles.isEmpty())
{
    registerDataHandlingMetaTypes();
    Tvl::IO::registerDataMessageMetaTypes();

    m_replayer.setFiles(replayFiles, replaySpeed, replayRepeat);

    connect(&m_timer, &QTimer::timeout, this, &DataHandling::onTimer);
    connect(&m_threadHandler, &Tvl::IO::ThreadHandler::portIsOpen, this, &DataHandling::onPortOpen);
    // A TCP client is ready when it connects.
    connect(&m_threadHandler, &Tvl::IO::ThreadHandler::portIsConnected, this,
        &DataHandling::onPortOpen);
    connect(&m_threadHandler, &Tvl::IO::ThreadHandler::portOpenFailed, this,
        &DataHandling::onPortFailed);
    connect(&m_threadHandler, &Tvl::IO::ThreadHandler::portIsDisconnected, this,
        &DataHandling::onPortDisconnected);
    connect(m_threadHandler.inputQueue(), &Tvl::IO::DataQueue::HasNewData, this,
        &DataHandling::drainInput);
    connect(&m_replayer, &Replayer::hasNewMessage, this, &DataHandling::handleDataMessage);
    connect(&m_replayer, &Replayer::hasNewItems, this, &DataHandling::handleReplayedItems);
    // The end of the files ends their last group, on every pass of a looping replay too: the
    // next pass must not run on into it. A stop flushes in stopIO itself.
    connect(&m_replayer, &Replayer::passFinished, this, &DataHandling::flushPendingGroups);
    connect(&m_replayer, &Replayer::fileProblem, this, &DataHandling::replayFileProblem);
    m_timer.start(StatusIntervalMs);
}

DataHandling::~DataHandling()
{
    emit m_replayer.requestStopThread();
    m_timer.stop();
    m_threadHandler.closeAll();
}

QVector<qint32> DataHandling::subscribedKinds() const
{
    return {};
}

Tvl::IO::DataQueue *DataHandling::inputQueue() const
{
    return m_threadHandler.inputQueue();
}

void DataHandling::startIO(
    const SurveyConfig::SurveyConfiguration_Ptr &config, const DeviceWrapperMap &wrappers)
{
    stopIO();

    m_kindsBySystem = config ? config->getRawDataKindsBySystem() : Data::RawDataRouting();
    m_deviceWrappers = wrappers;
    for (auto &entry : m_deviceWrappers) {
        DeviceWrapper &wrapper = entry.second;
        // A decoder of an unknown grouping mode gets no grouper from the
        // factory; its packets then go out one by one.
        if (!wrapper.grouper)
            wrapper.grouper = createGrouper(nullptr);
        wrapper.grouper->reset();
    }
    linkSnoopers();

    if (m_replayMode) {
        m_replayer.start();
        m_online.exchange(1);
        setPortState(PortOpenState::started({}));
    } else {
        std::vector<Tvl::IO::sPortEntry> ports;
        QVector<PortOpenState::Device> devices;
        for (const auto &entry : m_deviceWrappers) {
            const DeviceWrapper &wrapper = entry.second;
            const qint32 type = wrapper.device.getPortProperties().connectionType;
            if (!wrapper.device.isEnabled() || type == ConnectionUnknown || type == ConnectionSnoop)
                continue;
            Tvl::IO::sPortEntry port;
            port.properties = wrapper.device.getPortProperties();
            port.packetizer = wrapper.packetizer;
            port.portControl = wrapper.portControl;
            port.port = wrapper.port;
            PortOpenState::Device device;
            device.id = port.properties.portId;
            device.name = wrapper.device.getName();
            devices.push_back(device);
            ports.push_back(std::move(port));
        }
        const QVector<DriverlessDevice> driverless = driverlessDevices(config, m_deviceWrappers);
        for (const DriverlessDevice &entry : driverless)
            devices.push_back(entry.device);
        std::sort(devices.begin(), devices.end(),
            [](const PortOpenState::Device &a, const PortOpenState::Device &b) {
                return a.id < b.id;
            });
        PortOpenState state = PortOpenState::started(devices);
        for (const DriverlessDevice &entry : driverless) {
            state.setFailed(entry.device.id,
                QStringLiteral("driver plug-in '%1' not found").arg(entry.driverName));
            warnFailed(state, entry.device.id);
        }
        // Before the ports start: their first answers find their devices.
        setPortState(state);
        if (!ports.empty())
            m_threadHandler.startPorts(ports);
        m_online.exchange(m_threadHandler.hasPorts() ? 1 : 0);
    }
    publishStatus();
}

void DataHandling::stopIO()
{
    if (m_replayMode) {
        emit m_replayer.requestStopThread();
        m_online.exchange(0);
    } else if (m_threadHandler.hasPorts()) {
        m_threadHandler.closeAll();
        m_online.exchange(m_threadHandler.hasPorts() ? 1 : 0);
        // What the ports delivered before closing belongs before the flush.
        drainInput();
    }
    flushPendingGroups();
    m_status.deviceCounters.clear();
    setPortState(PortOpenState());
    publishStatus();
}

void DataHandling::onPortOpen(qint32 portId)
{
    if (m_portState.setOpen(portId))
        setPortState(m_portState);
}

void DataHandling::onPortFailed(qint32 portId, const QString &reason)
{
    if (!m_portState.setFailed(portId, reason))
        return;
    warnFailed(m_portState, portId);
    setPortState(m_portState);
}

void DataHandling::onPortDisconnected(qint32 portId)
{
    if (!m_portState.setDisconnected(portId))
        return;
    warnFailed(m_portState, portId);
    setPortState(m_portState);
}

void DataHandling::setPortState(const PortOpenState &state)
{
    m_portState = state;
    emit portStateChanged(m_portState);
}

void DataHandling::writeWorkerOutput(int nDeviceID, const QByteArray &arMessage)
{
    const auto [clockTime, upTime] = OrvixShared::currentClockTimeAndSecondsSinceStartup();
    m_threadHandler.writeToPort(nDeviceID, clockTime, upTime, arMessage);
}

void DataHandling::onSurveyConfiguration(const OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    const SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration) {
        qCWarning(lcDataHandling) << "Survey configuration" << item->filePath() << "of change"
                                  << item->changeCounter() << "could not be read";
        return;
    }
    const auto changes = static_cast<quint32>(item->changeFlags());
    if ((changes & (SurveyConfig::ConfigChangeDevices | SurveyConfig::ConfigChangeVehicleSystems))
        != 0)
        rebuildSystemCounters(*configuration);
    m_clockHandling.setClockSettings(*configuration);
}

void DataHandling::onGlobalSettings(const OrvixShared::GlobalSettings *item)
{
    if (item)
        m_globalSettings = *item;
}

void DataHandling::onTimer()
{
    drainInput();
    publishStatus();
}

void DataHandling::drainInput()
{
    const std::vector<Tvl::IO::DataMessage_Ptr> messages = m_threadHandler.inputQueue()->takeAll();
    for (const Tvl::IO::DataMessage_Ptr &message : messages)
        handleDataMessage(message);
    sendBatch();
}

void DataHandling::sendBatch()
{
    if (m_batch.isEmpty())
        return;
    sendMultiMessage(OrvixShared::OrvixMultiMessage(moduleId(), m_batch));
    m_batch.clear();
}

void DataHandling::flushPendingGroups()
{
    for (auto &entry : m_deviceWrappers) {
        DeviceWrapper &wrapper = entry.second;
        if (!wrapper.grouper || !wrapper.grouper->flushPending())
            continue;
        const MessageGrouperBase::PacketList &packets = wrapper.grouper->outPackets();
        publishGroup(wrapper, packets.empty() ? 0.0 : packets.back()->upTime);
    }
    sendBatch();
}

void DataHandling::handleDataMessage(const Tvl::IO::DataMessage_Ptr &message)
{
    if (!message || message->bytes.empty())
        return;
    const auto found = m_deviceWrappers.find(message->portId);
    if (found == m_deviceWrappers.end())
        return;
    DeviceWrapper &wrapper = found->second;

    message->systemTime
        = OrvixShared::clockTimeFromSecondsSinceStartup(message->upTime, message->systemTime);
    handlePacket(message, wrapper);

    for (DeviceWrapper *snooper : wrapper.snoopers) {
        auto copy = std::make_shared<Tvl::IO::DataMessage>(*message);
        copy->portId = snooper->device.getId();
        handlePacket(copy, *snooper);
    }
}

void DataHandling::handleReplayedItems(const ReplayItems &items)
{
    // No packet and no device stand behind these items: they go out as one decoded packet of
    // a raw-data message, timed by the file.
    DecodedPacket decoded;
    for (const Data::IData_Ptr &item : items) {
        const auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
        if (!raw)
            continue;
        if (raw->getTimeTag() <= 0.0)
            raw->setTimeTag(raw->getDecodedTime());
        const qint32 linked = raw->assignSystem(m_kindsBySystem);
        if (linked == 1) {
            countSystemItem(*raw);
            m_batch.append(std::make_shared<OrvixShared::Message_ParsedData>(raw));
        }
        if (linked == 1 || linked == -1)
            decoded.items.push_back(item);
    }
    if (decoded.items.empty())
        return;
    ++m_packetCounter;
    decoded.sequence = m_packetCounter;
    decoded.timeTag = decoded.items.front()->getTimeTag();
    m_batch.append(std::make_shared<OrvixShared::Message_RawData>(
        std::vector<DecodedPacket> { std::move(decoded) },
        std::vector<Tvl::IO::DataMessage_Ptr> {}));
    sendBatch();
}

void DataHandling::handlePacket(const Tvl::IO::DataMessage_Ptr &message, DeviceWrapper &wrapper)
{
    countPortData(*message);

    DecodedPacket decoded;
    if (wrapper.decoder) {
        SurveyConfig::Devices::DecoderPacket packet;
        packet.deviceId = message->portId;
        packet.timeTag = message->systemTime;
        packet.readTime = message->upTime;
        packet.bytes = reinterpret_cast<const char *>(message->bytes.data());
        packet.byteCount = static_cast<qint32>(message->bytes.size());
        decoded = wrapper.decoder->decode(packet);
    }
    ++m_packetCounter;
    decoded.sequence = m_packetCounter;

    if (wrapper.grouper->addMessage(message, decoded) == MessageGrouperBase::GroupIncomplete)
        return;
    publishGroup(wrapper, message->upTime);
}

void DataHandling::publishGroup(DeviceWrapper &wrapper, double secondsSinceStartup)
{
    MessageGrouperBase::DecodedList group = wrapper.grouper->outDecoded();
    // Every item of the group is timed against its own packet, but linked to
    // the reception moment of the packet that completed the group.
    for (DecodedPacket &packet : group) {
        std::vector<Data::IData_Ptr> kept;
        kept.reserve(packet.items.size());
        for (const Data::IData_Ptr &item : packet.items) {
            const int linked = publishDecodedItem(std::dynamic_pointer_cast<Data::IRawData>(item),
                packet.timeTag, secondsSinceStartup, wrapper);
            if (linked == 1 || linked == -1)
                kept.push_back(item);
        }
        packet.items = std::move(kept);
    }
    m_batch.append(std::make_shared<OrvixShared::Message_RawData>(
        std::move(group), wrapper.grouper->outPackets()));
}

int DataHandling::publishDecodedItem(const std::shared_ptr<Data::IRawData> &item,
    double referenceTime, double secondsSinceStartup, const DeviceWrapper &wrapper)
{
    if (!item)
        return 0;

    const bool useArrivalTime = wrapper.device.getDriverSettings().timeTagMethod == UseArrivalTime;
    const DecodedTimeAlignment alignment = alignDecodedTime(*item, referenceTime, useArrivalTime);

    const qint32 linked = item->assignSystem(m_kindsBySystem);
    if (linked != 1)
        return linked;

    countSystemItem(*item);
    if (alignment.hasDecodedTime)
        m_clockHandling.onDecodedItem(*item, alignment.decoderTime, secondsSinceStartup);
    m_batch.append(std::make_shared<OrvixShared::Message_ParsedData>(item));
    return 1;
}

void DataHandling::countPortData(const Tvl::IO::DataMessage &message)
{
    countDevicePacket(
        m_status, message.portId, message.systemTime, static_cast<qint64>(message.bytes.size()));
}

void DataHandling::countSystemItem(const Data::IRawData &item)
{
    ::countSystemItem(m_status, item.getSourceId(), item.getKind(), item.getTimeTag());
}

void DataHandling::publishStatus()
{
    if (m_globalSettings.Remoting.role == OrvixShared::RemotingSettings::RoleClient)
        return;
    m_status.online = isOnline();
    m_status.time = OrvixShared::currentClockTime();
    m_status.clockStatus = m_clockHandling.status();
    m_status.droppedPackets = m_threadHandler.inputQueue()->droppedCount();
    m_status.onlineState = m_status.online ? m_portState.summaryText() : QString();
    sendItem(std::make_shared<RawDataStatus>(m_status));
}

void DataHandling::linkSnoopers()
{
    for (auto &entry : m_deviceWrappers)
        entry.second.snoopers.clear();
    for (auto &entry : m_deviceWrappers) {
        DeviceWrapper &wrapper = entry.second;
        const SurveyConfig::Devices::sPortProperties &port = wrapper.device.getPortProperties();
        if (port.connectionType != ConnectionSnoop)
            continue;
        const auto snooped = m_deviceWrappers.find(port.primaryPortNumber());
        if (snooped != m_deviceWrappers.end())
            snooped->second.snoopers.push_back(&wrapper);
    }
}

void DataHandling::rebuildSystemCounters(const SurveyConfig::SurveyConfiguration &configuration)
{
    m_status.systemCounters.clear();
    const Data::RawDataRouting routing = configuration.getRawDataKindsBySystem();
    for (const auto &route : routing.routes) {
        const qint32 systemId = route.second;
        const Data::SystemRouteEntry *system = routing.findSystem(systemId);
        if (system == nullptr || !system->enabled)
            continue;
        m_status.systemCounters[systemId][std::get<1>(route.first)] = OrvixShared::RawDataCounter();
    }
}
