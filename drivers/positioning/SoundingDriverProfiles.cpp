#include "drivers/positioning/SoundingDriverProfiles.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerHMS.h"
#include "acquisition/packetizers/PacketizerInnomar.h"
#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "acquisition/packetizers/PacketizerTritech.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderOdomEchotracMk3.h"
#include "decode/decoders/ObservationItemGroups.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

#include <QtGlobal>

using namespace Tvl::SurveyConfig;
namespace Flags = Tvl::OrvixShared::DriverSystemFlags;
namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
using Profile = PositioningDriverProfile;

namespace SoundingDriverProfiles {

namespace {

constexpr qint32 streamPort = DeviceType::DecodesPortData | DeviceType::OffersSerialTcp;
constexpr qint32 datagramPort = DeviceType::DecodesPortData;
constexpr qint32 serialBaudRate = 115200;

template <class T> std::unique_ptr<Tvl::IO::IPacketizer> make()
{
    return std::make_unique<T>();
}

// Packets that cannot be dated are dropped unless the arrival time stands in.
std::unique_ptr<Devices::IDecoder> makeMk3Decoder(const Devices::sDriverSettings &settings)
{
    return std::make_unique<Tvl::Decode::DecoderOdomEchotracMk3>(
        settings.timeTagMethod != 1 ? 1 : 0);
}

Profile::Observation observation(const char *name, qint32 type)
{
    return { name, type, Tvl::Decode::unitGroupOfItemType(type) };
}

Profile::System system(const char *name, qint32 kind, quint64 flags,
    std::vector<Profile::Channel> channels = {},
    std::vector<Profile::Observation> observations = {})
{
    Profile::System result;
    result.name = name;
    result.kind = kind;
    result.primary = kind == SystemKindSinglebeam;
    result.flags = flags;
    result.channelChoice = channels.empty() ? Profile::NoChannelChoice : Profile::SeveralChannels;
    result.channels = std::move(channels);
    result.observations = std::move(observations);
    return result;
}

Profile sounder(const char *name, const char *description, qint32 timeTagMethod)
{
    Profile profile;
    profile.name = name;
    profile.description = description;
    profile.timeTagMethod = timeTagMethod;
    profile.useCheckSum = 0;
    return profile;
}

} // namespace

PositioningDriverProfile innomar()
{
    Profile profile = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "Innomar SES-2000"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads Raw Data from the Innomar SES-2000. This driver can not be used for "
            "control."),
        1);
    profile.connectionType = Devices::ConnectionTcpClient;
    profile.networkPort = 4001;
    profile.networkIp = "127.0.0.1";
    profile.icon = ":/Resources/InnomarLogo.png";
    profile.deviceType = streamPort;
    profile.decoderKind = 127;
    profile.makePacketizer = &make<Tvl::IO::PacketizerInnomar>;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "SES-Channel"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 2") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth Channel"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "SV Channel"), ObsSbeUsedSV),
                observation(
                    QT_TRANSLATE_NOOP("PositioningDriver", "Draft Channel"), ObsSbeUsedDraft),
                observation(
                    QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data Channel"), ObsSbeTrace) }),
        // Heave comes with the opposite sign.
        system(QT_TRANSLATE_NOOP("PositioningDriver", "MRU"), SystemKindMotion,
            Flags::PitchPositive | Flags::HeaveNegative),
        system(QT_TRANSLATE_NOOP("PositioningDriver", "Draft"), SystemKindAuxiliary, 0, {},
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Draft"), ObsDraft) }),
    };
    return profile;
}

PositioningDriverProfile hms()
{
    Profile profile = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "FSI HMS-6XX CHIRPceiver"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads Raw Data from the Falmouth Scientific(FSI) HMS-6XX CHIRPceiver. "
            "This driver can not be used for control."),
        2);
    profile.connectionType = Devices::ConnectionTcpClient;
    profile.networkPort = 1400;
    profile.networkIp = "192.168.0.104";
    profile.icon = ":/Resources/FSI.png";
    profile.deviceType = streamPort;
    profile.decoderKind = 134;
    profile.makePacketizer = &make<Tvl::IO::PacketizerHMS>;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "HMS-Channel"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Ch1-Bottom") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "Ch2-Bottom") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "PingNumber"), ObsPingNumber),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data"), ObsSbeTrace) }),
        system(
            QT_TRANSLATE_NOOP("PositioningDriver", "MRU"), SystemKindMotion, Flags::PitchPositive),
    };
    return profile;
}

PositioningDriverProfile tritechSbp()
{
    Profile profile
        = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "Tritech SeaKing Sub-Bottom Profiler"),
            QT_TRANSLATE_NOOP("PositioningDriver",
                "This driver reads Raw Data from the Tritech SeaKing Parametric Sub-Bottom "
                "Profiler. This driver can not be used for control."),
            2);
    profile.connectionType = Devices::ConnectionSerial;
    profile.serialBaudRate = serialBaudRate;
    profile.icon = ":/Resources/Tritech.png";
    profile.deviceType = streamPort;
    profile.decoderKind = 136;
    profile.makePacketizer = &make<Tvl::IO::PacketizerTritech>;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "SBP"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "LF 20KHz") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "HF 200KHz") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth Channel"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "SV Channel"), ObsSbeUsedSV),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Draft"), ObsSbeUsedDraft),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Ping Number"), ObsPingNumber),
                observation(
                    QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data Channel"), ObsSbeTrace) }),
    };
    return profile;
}

PositioningDriverProfile ceeScope()
{
    Profile profile = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "CEESCOPE/CEE ECHO"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads the  Odom Mk3 acoustic data packets from a CEE HydroSystems "
            "CEESCOPE or CEE ECHO."),
        1);
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = 1235;
    profile.networkIp = "0.0.0.0";
    profile.icon = ":/Resources/CEEScope.png";
    profile.deviceType = datagramPort;
    profile.decoderKind = Tvl::Decode::DecoderOdomEchotracMk3::decoderKind;
    profile.makeDecoder = &makeMk3Decoder;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "CEE-Channel"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Channel A") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "Channel B") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Ping Number"), ObsPingNumber),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Draft"), ObsSbeUsedDraft),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data"), ObsSbeTrace) }),
    };
    return profile;
}

PositioningDriverProfile kongsbergEa()
{
    Profile profile
        = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "Kongsberg EA 400/440/500/600 E/S"),
            QT_TRANSLATE_NOOP("PositioningDriver",
                "This driver reads the D# depth packets and acoustic data packets from the "
                "Kongsberg EA Series echosounders"),
            2);
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = 2000;
    profile.deviceType = datagramPort;
    profile.decoderKind = 103;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "EA-Channel"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 2") },
                { 3, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 3") },
                { 4, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 4") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth Channel"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "SV Channel"), ObsSbeUsedSV),
                observation(
                    QT_TRANSLATE_NOOP("PositioningDriver", "Draft Channel"), ObsSbeUsedDraft),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Channel Intensity(dB)"),
                    ObsSbeIntensity),
                observation(
                    QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data Channel"), ObsSbeTrace) }),
    };
    return profile;
}

PositioningDriverProfile teledyneE20()
{
    Profile profile = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "Teledyne Odom Echotrac E20"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads bathymetry/pos/motion from a Teledyne Odom E20 SBE."),
        2);
    profile.connectionType = Devices::ConnectionTcpClient;
    profile.networkPort = 7000;
    profile.networkIp = "10.11.10.1";
    profile.icon = ":/Resources/Teledyne.png";
    profile.deviceType = streamPort;
    profile.decoderKind = 104;
    profile.makePacketizer = &make<Tvl::Decode::PacketizerSeabat7K>;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "E20-Sbe"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "ChannelA") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "ChannelB") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "SV"), ObsSbeUsedSV),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Draft"), ObsSbeUsedDraft),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Intensity"), ObsSbeIntensity),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data"), ObsSbeTrace) }),
        system(QT_TRANSLATE_NOOP("PositioningDriver", "E20-Pos"), SystemKindPosition, 0),
        // The 7k roll-pitch-heave record; the E20 gives no heading.
        system(QT_TRANSLATE_NOOP("PositioningDriver", "E20-MRU"), SystemKindMotion,
            Flags::PitchPositive | Flags::NoHeading,
            { { 1012, QT_TRANSLATE_NOOP("PositioningDriver", "Pitch/Roll/Heave") } }),
    };
    return profile;
}

PositioningDriverProfile odomEchotracMk3()
{
    Profile profile = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "Teledyne Odom Echotrac Mk3"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads the acoustic data packets from the Teledyne Odom Echotrac Mk3 "
            "echosounder.\nIt can also annotate the paper roll."),
        1);
    profile.connectionType = Devices::ConnectionUdpClient;
    profile.networkPort = 1600;
    profile.networkIp = "0.0.0.0";
    // Commands go to the next port up, as broadcasts from a socket bound to any address.
    profile.networkOutputPortOffset = 1;
    profile.networkFlags = 0x3;
    profile.icon = ":/Resources/odom.png";
    profile.deviceType = DeviceType::AdvancedSettings | DeviceType::DecodesPortData
        | DeviceType::OffersUdpSerialTcp;
    profile.decoderKind = Tvl::Decode::DecoderOdomEchotracMk3::decoderKind;
    profile.makeDecoder = &makeMk3Decoder;
    profile.systems = {
        system(QT_TRANSLATE_NOOP("PositioningDriver", "EchoTrac-Channel"), SystemKindSinglebeam, 0,
            { { 1, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 1") },
                { 2, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 2") },
                { 3, QT_TRANSLATE_NOOP("PositioningDriver", "Channel 3") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Ping Number"), ObsPingNumber),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "SV"), ObsSbeUsedSV),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Draft"), ObsSbeUsedDraft),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data"), ObsSbeTrace) }),
    };
    return profile;
}

PositioningDriverProfile echoLogger()
{
    Profile profile = sounder(QT_TRANSLATE_NOOP("PositioningDriver", "EchoLogger BINARY/ASCII"),
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads Depth and Echogram data from an EchoLogger series echosounder."),
        1);
    profile.connectionType = Devices::ConnectionSerial;
    profile.serialBaudRate = serialBaudRate;
    profile.icon = ":/Resources/EchoLoggerLogo.png";
    profile.deviceType = streamPort | DeviceType::AdvancedSettings;
    profile.decoderKind = 124;
    Profile::System sounder
        = system(QT_TRANSLATE_NOOP("PositioningDriver", "EchoLogger"), SystemKindSinglebeam, 0,
            { { 0, QT_TRANSLATE_NOOP("PositioningDriver", "Single Channel") },
                { 30, QT_TRANSLATE_NOOP("PositioningDriver", "30KHz") },
                { 50, QT_TRANSLATE_NOOP("PositioningDriver", "50KHz") },
                { 200, QT_TRANSLATE_NOOP("PositioningDriver", "200KHz") },
                { 450, QT_TRANSLATE_NOOP("PositioningDriver", "450KHz") },
                { 750, QT_TRANSLATE_NOOP("PositioningDriver", "750KHz") },
                { 1000, QT_TRANSLATE_NOOP("PositioningDriver", "1000KHz") } },
            { observation(QT_TRANSLATE_NOOP("PositioningDriver", "Depth"), ObsSbeDepth),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Ping Number"), ObsPingNumber),
                observation(QT_TRANSLATE_NOOP("PositioningDriver", "Raw Data"), ObsSbeTrace) });
    // One frequency at a time.
    sounder.channelChoice = Profile::SingleChannel;
    profile.systems = {
        sounder,
        system(QT_TRANSLATE_NOOP("PositioningDriver", "Internal MRU"), SystemKindMotion,
            Flags::PitchPositive),
    };
    return profile;
}

} // namespace SoundingDriverProfiles
