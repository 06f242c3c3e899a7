#pragma once

#include "logging/LoggerPreRoll.h"

#include <QtGlobal>

#include <map>
#include <vector>

namespace Tvl::Data {
class FixResult;
class PingResult;
class VehiclePosResult;
} // namespace Tvl::Data

namespace Tvl::OrvixShared {
class Message_RawData;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

class LogSessionContainer;

// Decides packet by packet and result by result what goes into which recorded file: the
// open files, the pre-roll that begins every new file, and the files still closing (their
// run-out). Holds the sorted id lists it searches for every packet.
class LoggerDataRouting
{
public:
    LoggerDataRouting() = default;

    // Rebuilds the id lists from the configuration's devices and vehicles.
    void rebuildIds(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    // Vehicle positions are recorded only when some vehicle has no enabled system that
    // produces soundings.
    void updateVehiclePositionRule(const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    // One flag per packet: set for navigation and the other data of systems without
    // soundings, which a new file takes from the pre-roll and a closing file still takes.
    std::vector<bool> runInFlags(const Tvl::OrvixShared::Message_RawData &message) const;
    // One flag per packet: whether it goes into the open file. All clear when not
    // recording (no session open, or paused). A packet without a logging class goes in only
    // when a configured system uses one of its items, when it is a record its decoder
    // recognised but made no item of from a device that delivers configured systems, or
    // when its device records all raw data.
    std::vector<bool> writeToCurrentFlags(
        const Tvl::OrvixShared::Message_RawData &message, bool recording) const;
    // Keeps a copy of the message in the pre-roll when any packet belongs to the run-in.
    void keepInPreRoll(
        const Tvl::OrvixShared::Message_RawData &message, const std::vector<bool> &runIn);
    // recording: a session is open and not paused. Run-in packets reach the closing
    // sessions whatever the state. True when any write succeeded.
    bool writeRawData(LogSessionContainer &container,
        const Tvl::OrvixShared::Message_RawData &message, const std::vector<bool> &runIn,
        bool recording) const;
    // After the message itself made a new file open: as writeRawData while recording, but
    // without the packets that the new file's run-in has already carried.
    bool writeRawDataAfterStart(LogSessionContainer &container,
        const Tvl::OrvixShared::Message_RawData &message, const std::vector<bool> &runIn) const;
    // The run-in packets of the pre-roll, oldest first, to the current session only.
    void writeRunIn(LogSessionContainer &container) const;

    bool writePingResult(
        LogSessionContainer &container, const Tvl::Data::PingResult &ping, bool recording) const;
    bool writeVehiclePosResult(LogSessionContainer &container,
        const Tvl::Data::VehiclePosResult &position, bool recording);
    // Pausing does not stop fixes.
    bool writeFixResult(LogSessionContainer &container, const Tvl::Data::FixResult &fix) const;

    const LoggerPreRoll &preRoll() const { return m_preRoll; }
    bool writesVehiclePositions() const { return m_writeVehiclePositions; }
    const std::vector<qint32> &recordAllDeviceIds() const { return m_recordAllDeviceIds; }
    const std::vector<qint32> &allSystemIds() const { return m_allSystemIds; }
    const std::vector<qint32> &nonSoundingSystemIds() const { return m_nonSoundingSystemIds; }
    const std::vector<qint32> &soundingOnlyDeviceIds() const { return m_soundingOnlyDeviceIds; }

    // Seconds between two vehicle positions of one source that are both recorded.
    static constexpr double minVehiclePositionInterval = 0.095;

private:
    bool writePackets(LogSessionContainer &container,
        const Tvl::OrvixShared::Message_RawData &message, const std::vector<bool> &toCurrent,
        const std::vector<bool> &toClosing) const;
    static bool contains(const std::vector<qint32> &sorted, qint32 id);
    static bool anyItemIn(
        const Tvl::SurveyConfig::Devices::DecodeResult &decoded, const std::vector<qint32> &ids);

    std::vector<qint32> m_recordAllDeviceIds;
    // Devices with at least one configured system.
    std::vector<qint32> m_systemDeviceIds;
    std::vector<qint32> m_allSystemIds;
    std::vector<qint32> m_nonSoundingSystemIds;
    std::vector<qint32> m_soundingOnlyDeviceIds;
    bool m_writeVehiclePositions = false;
    LoggerPreRoll m_preRoll;
    std::map<qint32, double> m_lastPositionTime; // by source id
};
