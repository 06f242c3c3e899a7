#include "drivers/positioning/PositioningDriverProfiles.h"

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
using Profile = PositioningDriverProfile;

namespace PositioningDriverProfiles {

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

const Profile::Observation delayedHeave { QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
    ObsDelayedHeave, unitLength };
const Profile::Observation delayedHeaveLatency { QT_TRANSLATE_NOOP(
                                                     "PositioningDriver", "Delayed Heave Latency"),
    ObsDelayedHeaveLatency, unitTime };

Profile::System systemProfile(const char *name, qint32 kind, bool primary, quint64 flags)
{
    Profile::System result;
    result.name = name;
    result.kind = kind;
    result.primary = primary;
    result.flags = flags;
    return result;
}

Profile::System withChannels(
    Profile::System system, qint32 choice, std::vector<Profile::Channel> channels)
{
    system.channelChoice = choice;
    system.channels = std::move(channels);
    return system;
}

Profile::System withObservations(
    Profile::System system, std::vector<Profile::Observation> observations)
{
    system.observations = std::move(observations);
    return system;
}

// Position, motion and delayed heave without channel choices.
std::vector<Profile::System> positionMotionDelayedHeave(
    quint64 positionSystemFlags, quint64 motionSystemFlags, quint64 delayedHeaveFlags)
{
    return {
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Position"), SystemKindPosition, true,
            positionSystemFlags),
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion, false,
            motionSystemFlags),
        withObservations(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
                             SystemKindAuxiliary, false, delayedHeaveFlags),
            { delayedHeave, delayedHeaveLatency }),
    };
}

} // namespace

PositioningDriverProfile posMV()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Applanix POS MV");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads various groups from an Applanix POSMV output port. Supports "
        "Positioning and Motion.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = 5602;
    profile.deviceType = dataPort;
    profile.decoderKind = 112;
    profile.makePacketizer = &make<Tvl::IO::PacketizerPOSMV>;
    const Profile::Channel vessel { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Vessel(grp 1)") };
    const Profile::Channel sensor1 { 102,
        QT_TRANSLATE_NOOP("PositioningDriver", "Sensor1(grp 102)") };
    const Profile::Channel sensor2 { 103,
        QT_TRANSLATE_NOOP("PositioningDriver", "Sensor2(grp 103)") };
    profile.systems = {
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Position"),
                         SystemKindPosition, true, positionFlags),
            Profile::SeveralChannels,
            { vessel, sensor1, sensor2,
                { 10001, QT_TRANSLATE_NOOP("PositioningDriver", "GNSS1") } }),
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"),
                         SystemKindMotion, false, motionFlags),
            Profile::SeveralChannels, { vessel, sensor1, sensor2 }),
        withObservations(
            withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
                             SystemKindAuxiliary, false, Flags::DelayedHeaveNegative),
                Profile::SeveralChannels, { sensor1 }),
            { delayedHeave,
                { QT_TRANSLATE_NOOP("PositioningDriver", "Real-time Heave"), ObsRealTimeHeave,
                    unitLength },
                delayedHeaveLatency }),
    };
    return profile;
}

PositioningDriverProfile ais()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "AIS Driver");
    profile.description
        = QT_TRANSLATE_NOOP("PositioningDriver", "This driver reads AIS Position info.");
    profile.timeTagMethod = 1;
    profile.useCheckSum = 2;
    profile.connectionType = Devices::ConnectionSerial;
    profile.networkPort = serialListPort;
    profile.deviceType = dataPortChecksum;
    profile.decoderKind = 142;
    profile.makePacketizer = &make<Tvl::Decode::PacketizerAIS>;
    const Profile::Channel ownShip { 99, QT_TRANSLATE_NOOP("PositioningDriver", "Own Ship") };
    profile.systems = {
        systemProfile(
            QT_TRANSLATE_NOOP("PositioningDriver", "Targets"), SystemKindTargets, true, 0),
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Pos"),
                         SystemKindPosition, true, 0),
            Profile::SingleChannel, { ownShip }),
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Gyro"), SystemKindMotion,
                         false, Flags::PitchPositive),
            Profile::SingleChannel, { ownShip }),
    };
    return profile;
}

PositioningDriverProfile novatel()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Novatel SPAN");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver decodes various ASCII messages from a Novatel (SPAN) receiver for "
        "Position, Motion, Time");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 2;
    profile.connectionType = Devices::ConnectionTcpClient;
    profile.networkPort = 3001;
    profile.networkIp = "192.168.0.1";
    profile.deviceType = dataPortChecksum;
    profile.decoderKind = 129;
    profile.makePacketizer = &make<Tvl::IO::PacketizerNovatel>;
    profile.systems = {
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Novatel Pos"),
                         SystemKindPosition, true, Flags::ErrorObservations),
            Profile::SeveralChannels,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "INS Position") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "GNSS Position") } }),
        systemProfile(
            QT_TRANSLATE_NOOP("PositioningDriver", "Novatel Time"), SystemKindTime, false, 0),
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Novatel Motion"), SystemKindMotion,
            false, Flags::ErrorObservations | Flags::PitchPositive),
    };
    return profile;
}

PositioningDriverProfile ixBlueStdBin()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "IXBLue Std Bin Protocol");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from the IXBLue Standard Bin Protocol V2-V5.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 2;
    profile.connectionType = Devices::ConnectionTcpClient;
    profile.networkPort = 8111;
    profile.networkIp = "192.168.36.111";
    profile.deviceType = dataPortChecksum;
    profile.decoderKind = 133;
    profile.makePacketizer = &make<Tvl::Decode::PacketizerIXBlueStdBin>;
    profile.systems = {
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Pos"),
                         SystemKindPosition, true, Flags::ErrorObservations),
            Profile::SeveralChannels,
            { { 10, QT_TRANSLATE_NOOP("PositioningDriver", "INS") },
                { 1, QT_TRANSLATE_NOOP("PositioningDriver", "GPS1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "GPS2") },
                { 3, QT_TRANSLATE_NOOP("PositioningDriver", "MAN_GPS") } }),
        systemProfile(
            QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Time"), SystemKindTime, false, 0),
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Motion"), SystemKindMotion,
            false, Flags::ErrorObservations),
        withObservations(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Del-Heave"),
                             SystemKindAuxiliary, false, 0),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Del-Heave"), ObsDelayedHeave,
                  unitLength },
                { QT_TRANSLATE_NOOP("PositioningDriver", "IXBlue-Del-Heave-Latency"),
                    ObsDelayedHeaveLatency, unitTime } }),
    };
    return profile;
}

PositioningDriverProfile adNavSpatial()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Advanced Navigation Spatial");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads positon and motion from the Advanced Navigation Spatial series.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 2;
    profile.connectionType = Devices::ConnectionSerial;
    profile.networkPort = serialListPort;
    profile.deviceType = dataPortChecksum;
    profile.decoderKind = 130;
    profile.makePacketizer = &make<Tvl::Decode::PacketizerAdvNavSpatial>;
    profile.systems = {
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Pos"), SystemKindPosition,
            true, Flags::ErrorObservations),
        systemProfile(
            QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Time"), SystemKindTime, false, 0),
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Mot"), SystemKindMotion,
            false, Flags::ErrorObservations | Flags::PitchPositive),
        withObservations(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Spatial Status"),
                             SystemKindAuxiliary, false, 0),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "System Status"), ObsGeneric1, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "IMU Temperature"), ObsGeneric2,
                    unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Pressure"), ObsGeneric3, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Pressure Temperature"), ObsGeneric4,
                    unitNone } }),
    };
    return profile;
}

PositioningDriverProfile sbgEkinox()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "SBG Ekinox");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads positon and motion from the binary log messages of an SBG Ekinox or "
        "Apogee IMU/Motion sensor.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = sharedUdpPort;
    profile.deviceType = dataPort;
    // The registry's number; 110 is another decoder's.
    profile.decoderKind = 111;
    profile.makePacketizer = &make<Tvl::IO::PacketizerSBGEkinox>;
    const Profile::Channel heave1 { 1, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE1") };
    profile.systems = {
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Position"),
                         SystemKindPosition, true, positionFlags),
            Profile::SeveralChannels,
            { { 10, QT_TRANSLATE_NOOP("PositioningDriver", "EKF_NAV") },
                { 1, QT_TRANSLATE_NOOP("PositioningDriver", "GPS1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "GPS2") } }),
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"),
                         SystemKindMotion, false, motionFlags),
            Profile::SeveralChannels,
            { heave1, { 2, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE2") },
                { 3, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE3") },
                { 4, QT_TRANSLATE_NOOP("PositioningDriver", "HEAVE4") } }),
        withObservations(
            withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Delayed Heave"),
                             SystemKindAuxiliary, false, Flags::DelayedHeaveNegative),
                Profile::SeveralChannels, { heave1 }),
            { delayedHeave, delayedHeaveLatency }),
    };
    return profile;
}

PositioningDriverProfile codaOctopusFSeries()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Coda Octopus F-Series (MCOM)");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from the Coda Octopus F170/F175/F180/F185 series "
        "integrated motion and positioning systems.\nThis driver decodes the MCOM network "
        "message.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = 3000;
    profile.deviceType = dataPort;
    profile.decoderKind = 119;
    profile.makePacketizer = &make<Tvl::IO::PacketizerCodaOctopusMCOM>;
    profile.systems = positionMotionDelayedHeave(
        Flags::ErrorObservations, Flags::ErrorObservations | Flags::PitchPositive, 0);
    return profile;
}

PositioningDriverProfile qinsyNav()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "QINSy Navigation");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads the result position from the QINSY generic output driver, within "
        "QINSy this generic driver can be set up to output "
        "Time/Date/Easting/northing/Pitch/Roll/Heading/Heave etc.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = sharedUdpPort;
    profile.deviceType = dataPort;
    profile.decoderKind = 102;
    profile.makePacketizer = &makeLinePacketizer;
    profile.systems = {
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Position"),
                         SystemKindPosition, true, 0),
            Profile::SingleChannel, {}),
        withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"),
                         SystemKindMotion, false, Flags::PitchPositive),
            Profile::SingleChannel, {}),
        withObservations(
            withChannels(systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Logging Control"),
                             SystemKindAuxiliary, false, 0),
                Profile::SingleChannel, {}),
            { { QT_TRANSLATE_NOOP("PositioningDriver", "Logging Control - File Name"),
                  ObsLogControlFileName, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Logging Control - Status"),
                    ObsLogControlRecStatus, unitNone },
                { QT_TRANSLATE_NOOP("PositioningDriver", "Exernal FixNumber"), ObsFixNumber,
                    unitNone } }),
    };
    return profile;
}

PositioningDriverProfile oxts()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "OXTS IMU (NCOM)");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from IMU's from Oxford Technical "
        "Solutions.\nThis driver decodes the NCOM Message.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = sharedUdpPort;
    profile.deviceType = dataPort;
    profile.decoderKind = 117;
    profile.makePacketizer = &make<Tvl::IO::PacketizerOXTS>;
    profile.systems = {
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Position"), SystemKindPosition, true,
            Flags::ErrorObservations),
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "Motion"), SystemKindMotion, false,
            Flags::ErrorObservations | Flags::PitchPositive),
    };
    return profile;
}

PositioningDriverProfile kongsbergSeapath()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Kongsberg Seapath");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads position and motion from the binary 23 or 26 Seapath message.");
    profile.timeTagMethod = 2;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = sharedUdpPort;
    profile.deviceType = DeviceType::DecodesPortData;
    profile.decoderKind = 114;
    // One datagram is one message.
    profile.makePacketizer = nullptr;
    profile.systems = positionMotionDelayedHeave(0, motionFlags, Flags::DelayedHeaveNegative);
    return profile;
}

PositioningDriverProfile witMotion()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "WitMotion");
    profile.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads Attitude form a WitMotion MEMS sensor.");
    profile.timeTagMethod = 1;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionSerial;
    profile.networkPort = serialListPort;
    profile.deviceType = dataPort;
    profile.decoderKind = 143;
    profile.makePacketizer = &make<Tvl::Decode::PacketizerWitMotion>;
    profile.systems = {
        systemProfile(QT_TRANSLATE_NOOP("PositioningDriver", "WitM"), SystemKindMotion, true,
            Flags::PitchPositive),
    };
    return profile;
}

PositioningDriverProfile trimbleTotalStation()
{
    Profile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Trimble Total Station");
    profile.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads absolute position from a Trimble Total Station");
    profile.timeTagMethod = 1;
    profile.useCheckSum = 0;
    profile.connectionType = Devices::ConnectionSerial;
    profile.deviceType = dataPort;
    profile.decoderKind = 120;
    profile.makePacketizer = &makeLinePacketizer;
    profile.systems = {
        systemProfile(
            QT_TRANSLATE_NOOP("PositioningDriver", "Trimble-Pos"), SystemKindPosition, true, 0),
    };
    return profile;
}

} // namespace PositioningDriverProfiles
