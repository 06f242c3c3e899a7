/*
 * Watches a port's packets for the two questions the sounder asks and builds the reply bytes for
 * them. setup() has to run before anything is answered, because it creates the decoder that
 * handlePackets() uses both to tell the packet types apart and to compose the replies.
 */
#include "KnudsenControl.h"

#include "decode/decoders/DecoderKnudsen.h"
#include "decode/decoders/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDecodeSetup.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 moduleInfoQuestion = 2;
constexpr qint32 moduleMapQuestion = 3;

} // namespace

KnudsenControl::KnudsenControl() = default;

KnudsenControl::~KnudsenControl() = default;

void KnudsenControl::setup(const QVariantMap &detailedSettings,
    const SurveyConfig::Devices::sPortProperties &, const SurveyConfig::DeviceDecodeSetup &)
{
    SurveyConfig::Devices::sDriverSettings settings;
    settings.detailedSettings = detailedSettings;
    auto decoder = std::make_unique<DecoderKnudsen>();
    decoder->configure(settings, SurveyConfig::Devices::DeviceDecodeSetup());
    m_decoder = std::move(decoder);
}

QByteArray KnudsenControl::handlePackets(
    const std::vector<IO::DataMessage_Ptr> &packets, bool &pass)
{
    // Set ahead of the decoder check, so packets go on to decoding even before setup() has run.
    pass = true;
    QByteArray answers;
    if (!m_decoder) {
        return answers;
    }
    // Replies are joined in packet order: a type 2 followed by a type 3 in one call gives two
    // 36-byte replies, 72 bytes in all.
    for (const IO::DataMessage_Ptr &packet : packets) {
        const auto *bytes = reinterpret_cast<const char *>(packet->bytes.data());
        const qint32 type = m_decoder->packetType(bytes, static_cast<qint64>(packet->bytes.size()));
        if (type == moduleInfoQuestion) {
            answers += m_decoder->moduleInfoRequest();
        } else if (type == moduleMapQuestion) {
            answers += m_decoder->moduleMapRequest();
        }
    }
    return answers;
}

} // namespace Tvl::Decode
