// Feeds arbitrary bytes, cut into lines as the line packetizer cuts them, to the NMEA decoder
// under several settings, so that pairing and held positions see corrupted streams too; the
// whole input also goes once to the SBG frame parser.

#include "decode/decoders/DecoderNMEA.h"
#include "decode/parsers/SbgBinaryParser.h"

#include <QVariantMap>

#include <cstddef>
#include <cstdint>

namespace {

using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;

sDriverSettings settingsFor(int variant)
{
    sDriverSettings settings;
    switch (variant) {
    case 0:
        break;
    case 1:
        settings.useCheckSum = 2;
        settings.detailedSettings = { { QStringLiteral("PosMessageID"), 10124 },
            { QStringLiteral("MotionMessageID"), 10112 } };
        break;
    default:
        settings.detailedSettings = { { QStringLiteral("MotionMessageID"), 10105 },
            { QStringLiteral("UsblMessageID"), 10118 }, { QStringLiteral("FillZeroPRH"), true } };
        break;
    }
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    for (int variant = 0; variant < 3; ++variant) {
        Tvl::Decode::DecoderNMEA decoder;
        decoder.configure(settingsFor(variant), {});
        // Replayed records of other makers' files carry no times.
        const double timeTag = variant == 2 ? 0.0 : 1583064000.0;
        size_t start = 0;
        while (start < size) {
            size_t end = start;
            while (end < size && bytes[end] != '\n')
                ++end;
            if (end < size)
                ++end;
            DecoderPacket packet;
            packet.deviceId = 1;
            packet.timeTag = timeTag;
            packet.readTime = 10.0;
            packet.bytes = bytes + start;
            packet.byteCount = int(end - start);
            decoder.decode(packet);
            start = end;
        }
    }

    Tvl::Decode::SbgBinaryParser sbg(false);
    sbg.decodeFrame(data, qint64(size), 0.0, 1);
    return 0;
}
