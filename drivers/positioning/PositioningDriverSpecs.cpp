#include "drivers/positioning/PositioningDriverSpecs.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerAIS.h"
#include "acquisition/packetizers/PacketizerAdvNavSpatial.h"
#include "acquisition/packetizers/PacketizerCodaOctopusMCOM.h"
#include "acquisition/packetizers/PacketizerIXBlueStdBin.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "acquisition/packetizers/PacketizerNovatel.h"
#include "acquisition/packetizers/PacketizerOXTS.h"
#include "acquisition/packetizers/PacketizerPOSMV.h"
#include "acquisition/packetizers/PacketizerSBGEkinox.h"
#include "acquisition/packetizers/PacketizerWitMotion.h"
#include "data/ObservationTypes.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

#include <QtGlobal>

using namespace Tvl::SurveyConfig;
namespace Flags = Tvl::OrvixShared::DriverSystemFlags;
namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
using Spec = PositioningDriverSpec;

namespace PositioningDriverSpecs {

namespace {

// Unit groups of the observation types.
constexpr qint32 unitNone = 0;
constexpr qint32 unitLength = 100;
constexpr qint32 unitTime = 400;

// Serial, TCP and UDP ports with decoding options; with or without the checksum box.
constexpr qint32 dataPort = DeviceType::DecodesPortData | DeviceType::OffersSerialTcp;
constexpr qint32 dataPortChecksum = dataPort | DeviceType::UsesChecksum;

// The serial drivers keep port 1 in the network list too, as stored settings
// have it.
constexpr qint32 serialListPort = 1;
constexpr qint32 sharedUdpPort = 2000;

constexpr quint64 positionFlags = Flags::ErrorObservations | Flags::DiffAge;
constexpr quint64 motionFlags
    = Flags::ErrorObservations | Flags::PitchPositive | Flags::HeaveNegative;

template <class T> std::unique_ptr<Tvl::IO::IPacketizer> make()
{
    return std::make_unique<T>();
}

std::unique_ptr<Tvl::IO::IPacketizer> makeLinePacketizer()
{
    return std::make_unique<Tvl::IO::PacketizerNMEA>(true);
}

const Spec::Observation delayedHeave { QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
    ObsDelayedHeave, unitLength };
const Spec::Observation delayedHeaveLatency { QT_TRANSLATE_NOOP(
                                                  "PositioningDriver", "Delayed Heave Latency"),
    ObsDelayedHeaveLatency, unitTime };

Spec::System systemSpec(const char *name, qint32 kind, bool primary, quint64 flags)
{
    Spec::System result;
    result.name = name;
    result.kind = kind;
    result.primary = primary;
    result.flags = flags;
    return result;
}

Spec::System withChannels(Spec::System system, qint32 choice, std::vector<Spec::Channel> channels)
{
    system.channelChoice = choice;
    system.channels = std::move(channels);
    return system;
}

Spec::System withObservations(Spec::System system, std::vector<Spec::Observation> observations)
{
    system.observations = std::move(observations);
    return system;
}

// Position, motion and delayed heave without channel choices.
std::vector<Spec::System> positionMotionDelayedHeave(
    quint64 positionSystemFlags, quint64 motionSystemFlags, quint64 delayedHeaveFlags)
{
    return {
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Position"), SystemKindPosition, true,
            positionSystemFlags),
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion, false,
            motionSystemFlags),
        withObservations(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
                             SystemKindAuxiliary, false, delayedHeaveFlags),
            { delayedHeave, delayedHeaveLatency }),
    };
}

} // namespace

PositioningDriverSpec posMV()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "Applanix POS MV");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads various groups from an Applanix POSMV output port. Supports "
        "Positioning and Motion.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionUdpClient;
    spec.networkPort = 5602;
    spec.deviceType = dataPort;
    spec.decoderKind = 112;
    spec.makePacketizer = &make<Tvl::IO::PacketizerPOSMV>;
    const Spec::Channel vessel { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Vessel(grp 1)") };
    const Spec::Channel sensor1 { 102, QT_TRANSLATE_NOOP("PositioningDriver", "Sensor1(grp 102)") };
    const Spec::Channel sensor2 { 103, QT_TRANSLATE_NOOP("PositioningDriver", "Sensor2(grp 103)") };
    spec.systems = {
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Position"),
                         SystemKindPosition, true, positionFlags),
            Spec::SeveralChannels,
            { vessel, sensor1, sensor2,
                { 10001, QT_TRANSLATE_NOOP("PositioningDriver", "GNSS1") } }),
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion,
                         false, motionFlags),
            Spec::SeveralChannels, { vessel, sensor1, sensor2 }),
        withObservations(
            withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
                             SystemKindAuxiliary, false, Flags::DelayedHeaveNegative),
                Spec::SeveralChannels, { sensor1 }),
            { delayedHeave,
                { QT_TRANSLATE_NOOP("PositioningDriver", "Real-time Heave"), ObsRealTimeHeave,
                    unitLength },
                delayedHeaveLatency }),
    };
    return spec;
}

PositioningDriverSpec ais()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "AIS Driver");
    spec.description
        = QT_TRANSLATE_NOOP("PositioningDriver", "This driver reads AIS Position info.");
    spec.timeTagMethod = 1;
    spec.useCheckSum = 2;
    spec.connectionType = Devices::ConnectionSerial;
    spec.networkPort = serialListPort;
    spec.deviceType = dataPortChecksum;
    spec.decoderKind = 142;
    spec.makePacketizer = &make<Tvl::Decode::PacketizerAIS>;
    const Spec::Channel ownShip { 99, QT_TRANSLATE_NOOP("PositioningDriver", "Own Ship") };
    spec.systems = {
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Targets"), SystemKindTargets, true, 0),
        withChannels(
            systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Pos"), SystemKindPosition, true, 0),
            Spec::SingleChannel, { ownShip }),
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Gyro"), SystemKindMotion,
                         false, Flags::PitchPositive),
            Spec::SingleChannel, { ownShip }),
    };
    return spec;
}

PositioningDriverSpec novatel()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "Novatel SPAN");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver decodes various ASCII messages from a Novatel (SPAN) receiver for "
        "Position, Motion, Time");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 2;
    spec.connectionType = Devices::ConnectionTcpClient;
    spec.networkPort = 3001;
    spec.networkIp = "192.168.0.1";
    spec.deviceType = dataPortChecksum;
    spec.decoderKind = 129;
    spec.makePacketizer = &make<Tvl::IO::PacketizerNovatel>;
    spec.systems = {
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Novatel Pos"),
                         SystemKindPosition, true, Flags::ErrorObservations),
            Spec::SeveralChannels,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "INS Position") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "GNSS Position") } }),
        systemSpec(
            QT_TRANSLATE_NOOP("PositioningDriver", "Novatel Time"), SystemKindTime, false, 0),
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Novatel Motion"), SystemKindMotion,
            false, Flags::ErrorObservations | Flags::PitchPositive),
    };
    return spec;
}

PositioningDriverSpec ixBlueStdBin()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "IXBLue Std Bin Protocol");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from the IXBLue Standard Bin Protocol V2-V5.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 2;
    spec.connectionType = Devices::ConnectionTcpClient;
    spec.networkPort = 8111;
    spec.networkIp = "192.168.36.111";
    spec.deviceType = dataPortChecksum;
    spec.decoderKind = 133;
    spec.makePacketizer = &make<Tvl::Decode::PacketizerIXBlueStdBin>;
    spec.systems = {
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Pos"),
                         SystemKindPosition, true, Flags::ErrorObservations),
            Spec::SeveralChannels,
            { { 10, QT_TRANSLATE_NOOP("PositioningDriver", "INS") },
                { 1, QT_TRANSLATE_NOOP("PositioningDriver", "GPS1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "GPS2") },
                { 3, QT_TRANSLATE_NOOP("PositioningDriver", "MAN_GPS") } }),
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Time"), SystemKindTime, false, 0),
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Motion"), SystemKindMotion, false,
            Flags::ErrorObservations),
        withObservations(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Del-Heave"),
                             SystemKindAuxiliary, false, 0),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Del-Heave"), ObsDelayedHeave,
                  unitLength },
                { QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Del-Heave-Latency"),
                    ObsDelayedHeaveLatency, unitTime } }),
    };
    return spec;
}

PositioningDriverSpec adNavSpatial()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "Advanced Navigation Spatial");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads positon and motion from the Advanced Navigation Spatial series.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 2;
    spec.connectionType = Devices::ConnectionSerial;
    spec.networkPort = serialListPort;
    spec.deviceType = dataPortChecksum;
    spec.decoderKind = 130;
    spec.makePacketizer = &make<Tvl::Decode::PacketizerAdvNavSpatial>;
    spec.systems = {
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Pos"), SystemKindPosition, true,
            Flags::ErrorObservations),
        systemSpec(
            QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Time"), SystemKindTime, false, 0),
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Mot"), SystemKindMotion, false,
            Flags::ErrorObservations | Flags::PitchPositive),
        withObservations(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Status"),
                             SystemKindAuxiliary, false, 0),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "System Status"), ObsGeneric1, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "IMU Temperature"), ObsGeneric2,
                    unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Pressure"), ObsGeneric3, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Pressure Temperature"), ObsGeneric4,
                    unitNone } }),
    };
    return spec;
}

PositioningDriverSpec sbgEkinox()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "SBG Ekinox");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads positon and motion from the binary log messages of an SBG Ekinox or "
        "Apogee IMU/Motion sensor.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionUdpClient;
    spec.networkPort = sharedUdpPort;
    spec.deviceType = dataPort;
    // The registry's number; 110 is another decoder's.
    spec.decoderKind = 111;
    spec.makePacketizer = &make<Tvl::IO::PacketizerSBGEkinox>;
    const Spec::Channel heave1 { 1, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE1") };
    spec.systems = {
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Position"),
                         SystemKindPosition, true, positionFlags),
            Spec::SeveralChannels,
            { { 10, QT_TRANSLATE_NOOP("PositioningDriver", "EKF_NAV") },
                { 1, QT_TRANSLATE_NOOP("PositioningDriver", "GPS1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "GPS2") } }),
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion,
                         false, motionFlags),
            Spec::SeveralChannels,
            { heave1, { 2, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE2") },
                { 3, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE3") },
                { 4, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE4") } }),
        withObservations(
            withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
                             SystemKindAuxiliary, false, Flags::DelayedHeaveNegative),
                Spec::SeveralChannels, { heave1 }),
            { delayedHeave, delayedHeaveLatency }),
    };
    return spec;
}

PositioningDriverSpec codaOctopusFSeries()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "Coda Octopus F-Series (MCOM)");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from the Coda Octopus F170/F175/F180/F185 series "
        "integrated motion and positioning systems.\nThis driver decodes the MCOM network "
        "message.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionUdpClient;
    spec.networkPort = 3000;
    spec.deviceType = dataPort;
    spec.decoderKind = 119;
    spec.makePacketizer = &make<Tvl::IO::PacketizerCodaOctopusMCOM>;
    spec.systems = positionMotionDelayedHeave(
        Flags::ErrorObservations, Flags::ErrorObservations | Flags::PitchPositive, 0);
    return spec;
}

PositioningDriverSpec qinsyNav()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "QINSy Navigation");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads the result position from the QINSY generic output driver, within "
        "QINSy this generic driver can be set up to output "
        "Time/Date/Easting/northing/Pitch/Roll/Heading/Heave etc.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionUdpClient;
    spec.networkPort = sharedUdpPort;
    spec.deviceType = dataPort;
    spec.decoderKind = 102;
    spec.makePacketizer = &makeLinePacketizer;
    spec.systems = {
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Position"),
                         SystemKindPosition, true, 0),
            Spec::SingleChannel, {}),
        withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion,
                         false, Flags::PitchPositive),
            Spec::SingleChannel, {}),
        withObservations(
            withChannels(systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Logging Control"),
                             SystemKindAuxiliary, false, 0),
                Spec::SingleChannel, {}),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "Logging Control - File Name"),
                  ObsLogControlFileName, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Logging Control - Status"),
                    ObsLogControlRecStatus, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Exernal FixNumber"), ObsFixNumber,
                    unitNone } }),
    };
    return spec;
}

PositioningDriverSpec oxts()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "OXTS IMU (NCOM)");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from IMU's from Oxford Technical "
        "Solutions.\nThis driver decodes the NCOM Message.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionUdpClient;
    spec.networkPort = sharedUdpPort;
    spec.deviceType = dataPort;
    spec.decoderKind = 117;
    spec.makePacketizer = &make<Tvl::IO::PacketizerOXTS>;
    spec.systems = {
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Position"), SystemKindPosition, true,
            Flags::ErrorObservations),
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion, false,
            Flags::ErrorObservations | Flags::PitchPositive),
    };
    return spec;
}

PositioningDriverSpec kongsbergSeapath()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "Kongsberg Seapath");
    spec.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from the binary 23 or 26 Seapath message.");
    spec.timeTagMethod = 2;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionUdpClient;
    spec.networkPort = sharedUdpPort;
    spec.deviceType = DeviceType::DecodesPortData;
    spec.decoderKind = 114;
    // One datagram is one message.
    spec.makePacketizer = nullptr;
    spec.systems = positionMotionDelayedHeave(0, motionFlags, Flags::DelayedHeaveNegative);
    return spec;
}

PositioningDriverSpec witMotion()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "WitMotion");
    spec.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads Attitude form a WitMotion MEMS sensor.");
    spec.timeTagMethod = 1;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionSerial;
    spec.networkPort = serialListPort;
    spec.deviceType = dataPort;
    spec.decoderKind = 143;
    spec.makePacketizer = &make<Tvl::Decode::PacketizerWitMotion>;
    spec.systems = {
        systemSpec(QT_TRANSLATE_NOOP("PositioningDriver", "WitM"), SystemKindMotion, true,
            Flags::PitchPositive),
    };
    return spec;
}

PositioningDriverSpec trimbleTotalStation()
{
    Spec spec;
    spec.name = QT_TRANSLATE_NOOP("PositioningDriver", "Trimble Total Station");
    spec.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads absolute position from a Trimble Total Station");
    spec.timeTagMethod = 1;
    spec.useCheckSum = 0;
    spec.connectionType = Devices::ConnectionSerial;
    spec.deviceType = dataPort;
    spec.decoderKind = 120;
    spec.makePacketizer = &makeLinePacketizer;
    spec.systems = {
        systemSpec(
            QT_TRANSLATE_NOOP("PositioningDriver", "Trimble-Pos"), SystemKindPosition, true, 0),
    };
    return spec;
}

} // namespace PositioningDriverSpecs
