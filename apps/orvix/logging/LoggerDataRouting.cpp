#include "logging/LoggerDataRouting.h"

#include "acquisition/items/Message_RawData.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "logging/LogSessionContainer.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>

using Tvl::OrvixShared::Message_RawData;
using Tvl::SurveyConfig::Devices::DecodeResult;

namespace {

// Logging classes that decoders give their packets.
constexpr qint32 classUnclassified = 0;
constexpr qint32 classNavigation = 2;
constexpr qint32 classSoundingState = 3;

void sortUnique(std::vector<qint32> &ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// A device without decoder hands over a default result; so does a message whose decoded
// list is short.
const DecodeResult &decodedAt(const Message_RawData &message, size_t index)
{
    static const DecodeResult none;
    return index < message.decoded.size() ? message.decoded[index] : none;
}

} // namespace

void LoggerDataRouting::rebuildIds(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_recordAllDeviceIds.clear();
    m_systemDeviceIds.clear();
    m_soundingOnlyDeviceIds.clear();
    m_allSystemIds.clear();
    m_nonSoundingSystemIds.clear();

    for (const auto &[id, device] : configuration.devices.getDevices()) {
        if (device.getDriverSettings().recordAllRawData)
            m_recordAllDeviceIds.push_back(id);
        const auto systems = configuration.getSystemsByDevice(id);
        if (!systems.empty())
            m_systemDeviceIds.push_back(id);
        const bool allSound = std::all_of(systems.begin(), systems.end(),
            [](const Tvl::SurveyConfig::SystemBase_Ptr &s) { return s && s->producesSoundings(); });
        if (!systems.empty() && allSound)
            m_soundingOnlyDeviceIds.push_back(id);
    }
    for (const auto &vehicle : configuration.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (!system)
                continue;
            m_allSystemIds.push_back(system->getId());
            if (!system->producesSoundings())
                m_nonSoundingSystemIds.push_back(system->getId());
        }
    }
    sortUnique(m_recordAllDeviceIds);
    sortUnique(m_systemDeviceIds);
    sortUnique(m_soundingOnlyDeviceIds);
    sortUnique(m_allSystemIds);
    sortUnique(m_nonSoundingSystemIds);
}

void LoggerDataRouting::updateVehiclePositionRule(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_writeVehiclePositions = std::any_of(configuration.vehicles.begin(),
        configuration.vehicles.end(), [](const Tvl::SurveyConfig::Vehicle &vehicle) {
            const auto &systems = vehicle.getSystems();
            return std::none_of(
                systems.begin(), systems.end(), [](const Tvl::SurveyConfig::SystemBase_Ptr &s) {
                    return s && s->isEnabled() && s->producesSoundings();
                });
        });
}

bool LoggerDataRouting::contains(const std::vector<qint32> &sorted, qint32 id)
{
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

bool LoggerDataRouting::anyItemIn(const DecodeResult &decoded, const std::vector<qint32> &ids)
{
    return std::any_of(
        decoded.items.begin(), decoded.items.end(), [&ids](const Tvl::Data::IData_Ptr &item) {
            return item && contains(ids, item->getSourceId());
        });
}

std::vector<bool> LoggerDataRouting::runInFlags(const Message_RawData &message) const
{
    std::vector<bool> flags(message.packets.size(), false);
    for (size_t i = 0; i < message.packets.size(); ++i) {
        const DecodeResult &decoded = decodedAt(message, i);
        const qint32 v = decoded.keepFlag;
        if (v == classNavigation) {
            flags[i] = true;
        } else if (v == classUnclassified || v == classSoundingState) {
            flags[i] = anyItemIn(decoded, m_nonSoundingSystemIds);
        } else {
            const qint32 device = message.packets[i] ? message.packets[i]->portId : 0;
            flags[i] = !contains(m_soundingOnlyDeviceIds, device)
                || anyItemIn(decoded, m_nonSoundingSystemIds);
        }
    }
    return flags;
}

void LoggerDataRouting::keepInPreRoll(
    const Message_RawData &message, const std::vector<bool> &runIn)
{
    if (std::find(runIn.begin(), runIn.end(), true) != runIn.end())
        m_preRoll.add(message, runIn);
}

std::vector<bool> LoggerDataRouting::writeToCurrentFlags(
    const Message_RawData &message, bool recording) const
{
    std::vector<bool> flags(message.packets.size(), false);
    if (!recording)
        return flags;
    // The device of the whole message: a group holds the packets of one device.
    const qint32 messageDevice
        = !message.packets.empty() && message.packets.front() ? message.packets.front()->portId : 0;
    const bool recordAll = contains(m_recordAllDeviceIds, messageDevice);
    const bool deliversSystems = contains(m_systemDeviceIds, messageDevice);
    for (size_t i = 0; i < message.packets.size(); ++i) {
        const DecodeResult &decoded = decodedAt(message, i);
        // A record its decoder recognised but made no item of (an echogram too short for a
        // trace, say) is still part of what the device's systems deliver.
        const bool recognisedWithoutItems
            = decoded.items.empty() && decoded.decoderKind != 0 && decoded.messageId != 0;
        flags[i] = decoded.keepFlag != classUnclassified || recordAll
            || anyItemIn(decoded, m_allSystemIds) || (deliversSystems && recognisedWithoutItems);
    }
    return flags;
}

bool LoggerDataRouting::writeRawData(LogSessionContainer &container, const Message_RawData &message,
    const std::vector<bool> &runIn, bool recording) const
{
    return writePackets(container, message, writeToCurrentFlags(message, recording), runIn);
}

bool LoggerDataRouting::writeRawDataAfterStart(LogSessionContainer &container,
    const Message_RawData &message, const std::vector<bool> &runIn) const
{
    std::vector<bool> toCurrent = writeToCurrentFlags(message, true);
    for (size_t i = 0; i < toCurrent.size() && i < runIn.size(); ++i)
        toCurrent[i] = toCurrent[i] && !runIn[i];
    return writePackets(container, message, toCurrent, runIn);
}

bool LoggerDataRouting::writePackets(LogSessionContainer &container, const Message_RawData &message,
    const std::vector<bool> &toCurrent, const std::vector<bool> &toClosing) const
{
    bool written = false;
    for (size_t i = 0; i < message.packets.size(); ++i) {
        const auto &packet = message.packets[i];
        const bool current = i < toCurrent.size() && toCurrent[i];
        const bool closing = i < toClosing.size() && toClosing[i];
        if (!packet || (!current && !closing))
            continue;
        const DecodeResult &decoded = decodedAt(message, i);
        written = container.writeRawPacket(current, false, closing, packet->portId,
                      decoded.messageId, decoded.decoderKind, packet->systemTime, packet->upTime,
                      reinterpret_cast<const char *>(packet->bytes.data()),
                      static_cast<int>(packet->bytes.size()))
            || written;
    }
    return written;
}

void LoggerDataRouting::writeRunIn(LogSessionContainer &container) const
{
    for (const auto &element : m_preRoll.elements()) {
        const Message_RawData &message = element.message;
        for (size_t i = 0; i < message.packets.size(); ++i) {
            const auto &packet = message.packets[i];
            if (!packet || i >= element.runIn.size() || !element.runIn[i])
                continue;
            const DecodeResult &decoded = decodedAt(message, i);
            container.writeRawPacket(true, true, false, packet->portId, decoded.messageId,
                decoded.decoderKind, packet->systemTime, packet->upTime,
                reinterpret_cast<const char *>(packet->bytes.data()),
                static_cast<int>(packet->bytes.size()));
        }
    }
}

bool LoggerDataRouting::writePingResult(
    LogSessionContainer &container, const Tvl::Data::PingResult &ping, bool recording) const
{
    if (!recording || ping.beams.empty())
        return false;
    return container.writePingResult(ping);
}

bool LoggerDataRouting::writeVehiclePosResult(
    LogSessionContainer &container, const Tvl::Data::VehiclePosResult &position, bool recording)
{
    if (!recording || position.offsetPositions.empty() || !m_writeVehiclePositions)
        return false;
    const qint32 source = position.getSourceId();
    const double time = position.getTime();
    const auto last = m_lastPositionTime.find(source);
    if (last != m_lastPositionTime.end()
        && std::abs(time - last->second) < minVehiclePositionInterval)
        return false;
    m_lastPositionTime[source] = time;
    return container.writeVehiclePosResult(position);
}

bool LoggerDataRouting::writeFixResult(
    LogSessionContainer &container, const Tvl::Data::FixResult &fix) const
{
    return container.writeFixResult(fix);
}
