/*
 * Turns a driver's port types, or failing those its device-type bits, into the connection types on
 * offer.
 */
#include "acquisition/drivers/DeviceTypeFlags.h"

#include "surveyconfig/PortProperties.h"

namespace Tvl::OrvixShared::DeviceTypeFlags {

namespace {

using namespace SurveyConfig::Devices;

constexpr qint32 offerablePortTypes = ConnectionSerial | ConnectionUdpClient | ConnectionTcpClient
    | ConnectionTcpServer | ConnectionPseudo;
constexpr qint32 serialAndTcp = ConnectionSerial | ConnectionTcpClient | ConnectionTcpServer;

} // namespace

qint32 offeredConnectionTypes(qint32 supportedPortTypes, qint32 deviceType)
{
    // The mask may leave 0; the device-type bits are still not consulted then.
    if (supportedPortTypes != 0)
        return supportedPortTypes & offerablePortTypes;

    // The bits add up: device type 20 (4 + 16) gives UDP client, serial and both TCP types.
    qint32 offered = 0;
    if (deviceType & DecodesPortData)
        offered |= ConnectionUdpClient;
    if (deviceType & OffersUdpSerialTcp)
        offered |= ConnectionUdpClient | serialAndTcp;
    if (deviceType & OffersSerialTcp)
        offered |= serialAndTcp;
    if (deviceType & UsesPseudoPort)
        offered |= ConnectionPseudo;
    return offered;
}

} // namespace Tvl::OrvixShared::DeviceTypeFlags
