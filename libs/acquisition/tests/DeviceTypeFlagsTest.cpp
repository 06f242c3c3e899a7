/*
 * Checks which connection types are offered for a driver, given the port types it names itself and
 * its device type bits. Each case runs through one parameterized test.
 */
#include "acquisition/drivers/DeviceTypeFlags.h"

#include "surveyconfig/PortProperties.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tvl::SurveyConfig::Devices;
namespace Flags = Tvl::OrvixShared::DeviceTypeFlags;

namespace {

constexpr qint32 serial = ConnectionSerial;
constexpr qint32 udp = ConnectionUdpClient;
constexpr qint32 tcp = ConnectionTcpClient | ConnectionTcpServer;
constexpr qint32 pseudo = ConnectionPseudo;

struct OfferCase
{
    std::string name;
    // Zero means that the driver names no port types, and the device type bits decide. A nonzero
    // value takes precedence: 4 with device type 20 offers the TCP client alone, although 20 by
    // itself would add UDP, serial and the TCP server.
    qint32 supportedPortTypes;
    qint32 deviceType;
    qint32 offered;
};

class OfferedConnectionTypesTest : public testing::TestWithParam<OfferCase>
{ };

} // namespace

TEST_P(OfferedConnectionTypesTest, PortTypesOrDeviceTypeBitsDecide)
{
    const OfferCase &c = GetParam();
    EXPECT_EQ(Flags::offeredConnectionTypes(c.supportedPortTypes, c.deviceType), c.offered);
}

// 0x14 is 4 + 16, so it joins the UDP of 4 with the serial and TCP of 16. 53 is 32 + 16 + 4 + 1
// and gives the same, as 1 and 32 add nothing.
INSTANTIATE_TEST_SUITE_P(Cases, OfferedConnectionTypesTest,
    testing::Values(OfferCase { "DecodesOnly", 0, 4, udp },
        OfferCase { "SerialAndTcp", 0, 16, serial | tcp },
        OfferCase { "DecodesSerialAndTcp", 0, 0x14, udp | serial | tcp },
        OfferCase { "AllNetworkAndSerial", 0, 8, udp | serial | tcp },
        OfferCase { "Nmea", 0, 53, udp | serial | tcp },
        OfferCase { "GrabDredging", 0, 67, pseudo }, OfferCase { "LaserScanner", 0, 4, udp },
        OfferCase { "NothingOffered", 0, 1 | 2 | 32 | 128, 0 },
        OfferCase { "OwnTcpClient", 4, 20, ConnectionTcpClient },
        OfferCase { "OwnSerialAndPseudo", 1 | 64, 4, serial | pseudo },
        // Snooping and multi-port UDP are never the driver's to offer.
        OfferCase { "OwnBitsOutsideTheOffer", 2 | 16 | 32, 0, udp }),
    [](const testing::TestParamInfo<OfferCase> &info) { return info.param.name; });
