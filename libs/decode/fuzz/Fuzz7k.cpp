// Feeds arbitrary bytes to the 7k decoder as a stream of packets, so that records meet the
// state earlier ones left (settings, geometry, navigation, echosounder headers).
//
// Input: one byte of options (bit 0 old bathymetry records, bit 1 slots from the system
// enumerator, bit 2 network frame, bits 3-4 the snippet record wanted), then packets, each
// a little-endian u16 length and its bytes; a length past the end takes what is left.

#include "decode/decoders/DecodeResonSeabat7K.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::DeviceDecodeSetup;
using Tvl::SurveyConfig::Devices::sDriverSettings;

DeviceDecodeSetup setupFor(uint8_t options)
{
    DeviceDecodeSetup setup;
    switch ((options >> 3) & 3) {
    case 1:
        setup.wantedRecordIds = { 10027 };
        break;
    case 2:
        setup.wantedRecordIds = { 10028 };
        break;
    default:
        break;
    }
    return setup;
}

// The decoder's debug lines for unmatched records would flood the fuzzer's output.
void dropDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropDebugLines);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    Tvl::Decode::DecodeResonSeabat7K decoder(options & 1, options & 2, options & 4);
    // Settings without detailed keys keep the options given above.
    decoder.configure(sDriverSettings(), setupFor(options));

    size_t at = 1;
    while (at < size) {
        size_t length = size - at;
        if (length >= 2) {
            const size_t declared = size_t(data[at]) | (size_t(data[at + 1]) << 8);
            at += 2;
            length = declared < size - at ? declared : size - at;
        } else {
            at = size;
            length = 0;
        }
        // Each packet in a buffer of its own size, so that a read past it is caught.
        const std::vector<char> bytes(data + at, data + at + length);
        DecoderPacket packet;
        packet.deviceId = 1;
        packet.timeTag = 1676378096.0;
        packet.readTime = 10.0;
        packet.bytes = bytes.data();
        packet.byteCount = int(length);
        decoder.decode(packet);
        at += length;
    }
    return 0;
}
