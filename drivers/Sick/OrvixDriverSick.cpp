#include "OrvixDriverSick.h"

#include "SickControl.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/packetizers/PacketizerSTXETX.h"
#include "decode/decoders/DecoderSick.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

namespace {

template <class T, class Base> std::unique_ptr<Base> make()
{
    return std::make_unique<T>();
}

PositioningDriverProfile sickProfile()
{
    namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
    PositioningDriverProfile profile;
    profile.name = QT_TRANSLATE_NOOP("PositioningDriver", "Sick Laser Scanner");
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads data from a sick LMS5xx laser scanner. The data is decoded as a laser "
        "system. Please Control the laser with the sick SOPAS Tool.");
    // The telegrams' own time is not used.
    profile.timeTagMethod = 1;
    profile.useCheckSum = 0;
    profile.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    profile.networkPort = 2111;
    profile.networkIp = "196.254.178.7";
    profile.deviceType = DeviceType::DecodesPortData | DeviceType::OffersSerialTcp;
    profile.decoderKind = Tvl::Decode::DecoderSick::decoderKind;
    profile.makePacketizer = &make<Tvl::IO::PacketizerSTXETX, Tvl::IO::IPacketizer>;
    profile.makePortControl = &make<Tvl::IO::SickControl, Tvl::IO::PortControl>;
    PositioningDriverProfile::System laser;
    laser.name = QT_TRANSLATE_NOOP("PositioningDriver", "Sick Scanner");
    laser.kind = Tvl::SurveyConfig::SystemKindLaser;
    laser.primary = true;
    profile.systems = { laser };
    return profile;
}

} // namespace

OrvixDriverSick::OrvixDriverSick()
    : PositioningDriver(sickProfile())
{ }
