#include "decode/decoders/DecoderRegistry.h"

#include "EchoLoggerTestRecords.h"
#include "EchotracMk3TestPackets.h"
#include "EdgeTechTestMessages.h"
#include "ImagenexTestPings.h"
#include "KnudsenTestRecords.h"
#include "KongsbergEATestPackets.h"
#include "OdomMb1TestPackets.h"
#include "PicoMBTestMessages.h"
#include "PingDSPTestMessages.h"
#include "R2SonicTestPackets.h"
#include "Seabat8KTestPackets.h"
#include "SubBottomTestMessages.h"
#include "SwathAndProfilerTestRecords.h"
#include "WASSPTestPackets.h"
#include "decode/parsers/BathyFromTruePix.h"

#include <gtest/gtest.h>

#include <functional>

using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

struct TruncationCase
{
    qint32 kind;
    const char *what;
    std::function<void(sDriverSettings &)> setUp;
    QByteArray packet;
};

DecodeResult decodeWith(const TruncationCase &c, const QByteArray &bytes)
{
    std::unique_ptr<Tvl::Decode::IDecoder> decoder = Tvl::Decode::createDecoder(c.kind);
    sDriverSettings settings;
    if (c.setUp)
        c.setUp(settings);
    decoder->configure(settings, {});
    DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = 1700000000.0;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return decoder->decode(packet);
}

std::vector<TruncationCase> cases()
{
    using namespace R2SonicTestPackets;
    const auto truePix
        = [](sDriverSettings &s) { Tvl::Decode::writeBathyFromTruePix(s.detailedSettings, true); };
    PingDSPTestMessages::Message pingDsp;
    pingDsp.points(2, { { 7.5f, 0.5f, 100.0f, 2.0f } }).sensors({ "$GPHDT,271.5,T" });
    return {
        { 101, "Echotrac MK3 acoustic", nullptr,
            EchotracMk3TestPackets::acoustic(EchotracMk3TestPackets::Acoustic()) },
        { 103, "EA raw samples", nullptr, KongsbergEATestPackets::raw(3, { 1, 2, 3 }) },
        { 103, "EA binary depth", nullptr, KongsbergEATestPackets::binaryDepth(32, "10203050") },
        { 109, "R2Sonic bathymetry", nullptr, bathymetry() },
        { 109, "R2Sonic TruePix", truePix,
            Packet("TPX0")
                .section("H0", PingHeader().body(136))
                .section("D1", detections(77, 500, 1.0f, { { 1, 1, 2, 2 } }))
                .bytes() },
        { 109, "R2Sonic snippets", nullptr,
            Packet("SNI0")
                .section("H0", PingHeader().body())
                .section("S1", snippet(0, 1, 0.0f, 0.0f, { 1, 2 }))
                .bytes() },
        { 110, "WASSP raw bathymetry", nullptr, WASSPTestPackets::threeBeams(3) },
        { 110, "WASSP raw sensor", nullptr, WASSPTestPackets::rawSensor("$GPHDT,123.4,T", 1) },
        { 113, "SeaBat 8000 type 24", nullptr, Seabat8KTestPackets::threeBeams(24) },
        { 113, "SeaBat 8000 type 23", nullptr, Seabat8KTestPackets::threeBeams(23) },
        { 118, "PingDSP ping and heading", nullptr, pingDsp.bytes() },
        { 121, "PicoMB bathymetry", nullptr,
            PicoMBTestMessages::bathymetry(1, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f }, { 0, 0 }) },
        { 121, "PicoMB snippets", nullptr,
            PicoMBTestMessages::snippets({ { 0, 1, 1, 2, { 100, 200 } } }) },
        { 123, "Imagenex 83P", nullptr, ImagenexTestPings::ping83P() },
        { 123, "Imagenex D1P", nullptr,
            ImagenexTestPings::pingD1P("140320231020310000$GPHDT,90.5,T\r\n") },
        { 124, "EchoLogger binary", nullptr, EchoLoggerTestRecords::binary(2, { 1, 2, 3 }) },
        { 125, "MB1 bathymetry", nullptr, OdomMb1TestPackets::bathy() },
        { 125, "MB1 serial sentence", nullptr, OdomMb1TestPackets::rta("$GPHDT,271.5,T") },
        { 127, "Innomar two channels", nullptr,
            SubBottomTestMessages::innomar(16, 2, { 1, -2 }, { 3 }) },
        { 134, "HMS two channels", nullptr, SubBottomTestMessages::hms(2, 2, QByteArray(8, '\1')) },
        { 135, "BathySwath ping", nullptr,
            SwathAndProfilerTestRecords::bathySwathPing(
                1, 0, { { 10, 1, 1, 1 }, { 20, 2, 2, 2 } }) },
        { 135, "BathySwath position", nullptr,
            SwathAndProfilerTestRecords::bathySwathPosition(1.0, 2.0) },
        { 148, "Knudsen echogram", nullptr, KnudsenTestRecords::echogram({ { { 1, 2 } } }) },
        { 126, "EdgeTech bathymetry", nullptr,
            EdgeTechTestMessages::bathymetry(1, { { 10, 10, 10, 0, 0 }, { 20, 20, 20, 0, 0 } }) },
        { 126, "EdgeTech position", nullptr, EdgeTechTestMessages::position(0x8, 52.0, 4.0) },
        { 126, "EdgeTech sensor", nullptr, EdgeTechTestMessages::sensor(0x30, 1480.0f, 2.0f) },
    };
}

} // namespace

// The whole test packet of each decoder is decoded; every shorter piece of it gives nothing.
TEST(DecoderTruncationTest, EveryTruncatedPacketGivesNoItems)
{
    for (const TruncationCase &c : cases()) {
        ASSERT_NE(Tvl::Decode::createDecoder(c.kind), nullptr) << c.what;
        EXPECT_FALSE(decodeWith(c, c.packet).items.empty()) << c.what;
        for (int length = 0; length < c.packet.size(); ++length) {
            const QByteArray piece = c.packet.left(length);
            EXPECT_TRUE(decodeWith(c, piece).items.empty()) << c.what << " of " << length;
        }
    }
}
