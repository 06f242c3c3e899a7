/*
 * Checks the built Kongsberg EM driver with datagrams put together byte by byte. position() and
 * xyz() write a body and emDatagram() wraps it in header, end mark and checksum; packetOf() then
 * presents the bytes to the driver's decoder in the form it takes from the host. The tests cover
 * the unchanged passage of received bytes, the decoding of positions and depths, and the way the
 * driver appears in the driver list.
 */
#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/PacketizerDummy.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/IDecoder.h"
#include "decode/kongsberg/DatagramParser.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    // Static, so the plugin is loaded once and outlives the interface pointer handed out.
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_KongsbergEM.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// An EM datagram as sent over the network, from the maker's description: STX, type, model,
// date (YYYYMMDD), time (ms since midnight), counter, serial number, the body, ETX and the
// 16-bit sum of the bytes between STX and ETX. All little-endian.
QByteArray emDatagram(char type, quint16 counter, const QByteArray &body)
{
    // The fixed header: STX at 0, type at 1, model at 2, date at 4, time at 8, counter at 12 and
    // serial number at 14. The body starts at 16.
    QByteArray bytes(16, '\0');
    bytes[0] = 0x02;
    bytes[1] = type;
    qToLittleEndian<quint16>(712, bytes.data() + 2);
    qToLittleEndian<quint32>(20240315, bytes.data() + 4);
    // 45296789 ms after midnight is 12:34:56.789.
    qToLittleEndian<quint32>(45296789, bytes.data() + 8);
    qToLittleEndian<quint16>(counter, bytes.data() + 12);
    qToLittleEndian<quint16>(210, bytes.data() + 14);
    bytes += body;
    // A spare byte keeps the whole datagram, with ETX and checksum, at an even length.
    if (bytes.size() % 2 == 0) {
        bytes += '\0';
    }
    quint16 sum = 0;
    // Starts at 1 to leave out STX and runs before ETX is appended, so neither is counted. The sum
    // wraps at 16 bits.
    for (int i = 1; i < bytes.size(); ++i) {
        sum = quint16(sum + quint8(bytes[i]));
    }
    bytes += char(0x03);
    char checksum[2];
    qToLittleEndian<quint16>(sum, checksum);
    bytes.append(checksum, 2);
    return bytes;
}

// Callers name T explicitly, since it fixes how many bytes go into the datagram; a deduced int
// would take 4 where the field may have 2.
template <typename T> void append(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian<T>(value, raw);
    bytes.append(raw, sizeof(T));
}

// Position: latitude in 1/20 000 000 degree, longitude in 1/10 000 000 degree, fix quality,
// speed, course, heading, system descriptor, input length and the input sentence.
QByteArray position(double latitude, double longitude)
{
    QByteArray body;
    // These scales fit 32 bits: 90 degrees of latitude and 180 of longitude both come to 1 800 000
    // 000. Rounding rather than truncating keeps the error within half a step.
    append<qint32>(body, qint32(std::lround(latitude * 20000000.0)));
    append<qint32>(body, qint32(std::lround(longitude * 10000000.0)));
    append<quint16>(body, 150);
    append<quint16>(body, 250);
    append<quint16>(body, 9000);
    append<quint16>(body, 9010);
    body += char(0x81);
    // An input length of 0, so no sentence follows.
    body += char(0);
    return emDatagram('P', 7, body);
}

// XYZ 88: heading, sound speed (dm/s), transducer depth, beam count, valid count, sampling
// frequency, scanning info, 3 spare bytes, then 20 bytes per beam.
QByteArray xyz(const std::vector<float> &depths)
{
    QByteArray body;
    append<quint16>(body, 4500);
    append<quint16>(body, 14950);
    append<float>(body, 3.25f);
    append<quint16>(body, quint16(depths.size()));
    // The valid count equals the beam count: all beams are good.
    append<quint16>(body, quint16(depths.size()));
    append<float>(body, 14000.0f);
    // Scanning info and the 3 spare bytes in one go.
    body += QByteArray(4, '\0');
    for (std::size_t i = 0; i < depths.size(); ++i) {
        append<float>(body, depths[i]);
        // Across-track distance, from -10 m in steps of 5, so the third beam lies at 0.
        append<float>(body, -10.0f + 5.0f * float(i));
        append<float>(body, 0.5f);
        append<quint16>(body, 30);
        body += char(40);
        body += char(0);
        body += char(0);
        body += char(0);
        append<qint16>(body, -255);
    }
    return emDatagram('X', 8, body);
}

Tvl::SurveyConfig::Devices::DecoderPacket packetOf(const QByteArray &bytes)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 2;
    packet.timeTag = 100.0;
    // The packet only points at the bytes, so the array must outlive it. That is why the tests
    // keep each datagram in a named variable.
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    return packet;
}

TEST(OrvixDriverKongsbergEMTest, DatagramsReachTheDecoderAsReceived)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    // The host's pass-through packetizer stands in for the missing one.
    EXPECT_EQ(runtime.packetizer, nullptr);
    Tvl::IO::PacketizerDummy passThrough;
    passThrough.init(1, 0.0);
    // Two datagrams of 38 and 60 bytes in one read must come out as one packet of 98, since the
    // pass-through doesn't cut at datagram borders.
    const QByteArray two = position(1.0, 2.0) + xyz({ 10.0f });
    const auto packets = passThrough.packetize(Tvl::IO::ByteVector(two.begin(), two.end()), 1.0, 1.0);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(packets[0]->bytes.data()),
                  int(packets[0]->bytes.size())),
        two);
}

TEST(OrvixDriverKongsbergEMTest, PositionAndDepthDatagramsDecode)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 105);

    const QByteArray fix = position(59.4321875, -10.56789);
    const auto result = runtime.decoder->decode(packetOf(fix));
    ASSERT_EQ(result.items.size(), 1U);
    const auto item = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(result.items[0]);
    ASSERT_NE(item, nullptr);
    // One step of the encoding is 0.00000005 degree in latitude and 0.0000001 in longitude, so the
    // tolerance covers the rounding.
    EXPECT_NEAR(item->getLatitude(), 59.4321875, 1e-7);
    EXPECT_NEAR(item->getLongitude(), -10.56789, 1e-7);

    // Depth datagrams are grouped with their ping by the datagram counter.
    const QByteArray depths = xyz({ 21.5f, 22.25f, 23.0f });
    const auto grouped = runtime.decoder->decode(packetOf(depths));
    EXPECT_EQ(grouped.messageId, 10623);
    // The group is the counter 8 that xyz() writes into the header.
    EXPECT_EQ(grouped.groupId, 8);
    // The decoder's result is checked for its grouping alone, so the depth values are read with
    // the parser directly.
    Tvl::Decode::KongsbergEM::DatagramParser parser;
    ASSERT_TRUE(parser.parseAllDatagram(depths.constData(), depths.size()));
    ASSERT_EQ(parser.soundings.size(), 3U);
    // 21.5, 22.25 and 3.25 are exact in binary, so passing through a 32-bit float doesn't change
    // them.
    EXPECT_DOUBLE_EQ(parser.soundings[0].depth, 21.5);
    EXPECT_DOUBLE_EQ(parser.soundings[1].depth, 22.25);
    EXPECT_DOUBLE_EQ(parser.soundings[2].acrossTrack, 0.0);
    EXPECT_DOUBLE_EQ(parser.transducerDepth, 3.25);
}

TEST(OrvixDriverKongsbergEMTest, ListedAsMultibeam)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    const auto descriptions = driverDescriptions(DriverFolder::programFolder());
    const auto found = std::find_if(descriptions.begin(), descriptions.end(),
        [](const DriverDescription &entry) { return entry.fileName == "OrvixDrv_KongsbergEM.dll"; });
    ASSERT_NE(found, descriptions.end());
    // The list shows kind 4, that of the primary head, although the position system of kind 1
    // comes first.
    EXPECT_EQ(found->systemKind, 4);
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 3);
    EXPECT_TRUE(systems[2].primary);
    EXPECT_EQ(systems[2].systemKind, 4);
    // Asking for a channel without listing one gives mode 1 and an empty list.
    EXPECT_EQ(systems[2].channelMode, 1);
    EXPECT_TRUE(systems[2].channels.isEmpty());
    EXPECT_EQ(systems[1].flags, 0x0aU);
    EXPECT_EQ(systems[1].channels[2].name, QStringLiteral("External Gyro"));
    const auto streams = d->getExtraRawStreams(d->getDefaultDeviceSettings());
    // The profile adds one stream; it comes second, after the one present without it.
    ASSERT_EQ(streams.size(), 2);
    EXPECT_EQ(streams[1].recordTypes, (std::set<qint32> { 10625 }));
    EXPECT_EQ(d->getDeviceType(), 4);
    EXPECT_EQ(d->getDefaultPortProperties().networkPorts, (std::set<int32_t> { 16000 }));
}

} // namespace
