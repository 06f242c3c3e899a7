#pragma once

#include "acquisition/io/PortControl.h"

#include <memory>

namespace Tvl::Decode {

class DecoderKnudsen;

// Answers the sounder's module-information and module-map requests, which it
// waits for before going on; every packet still goes on to decoding. A
// private decoder of the configured protocol edition tells requests apart.
class KnudsenControl : public IO::PortControl
{
    Q_OBJECT

public:
    KnudsenControl();
    ~KnudsenControl() override;

    void setup(const QVariantMap &detailedSettings,
        const SurveyConfig::Devices::sPortProperties &port,
        const SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray handlePackets(const std::vector<IO::DataMessage_Ptr> &packets, bool &pass) override;

private:
    std::unique_ptr<DecoderKnudsen> m_decoder;
};

} // namespace Tvl::Decode
