#pragma once

#include "acquisition/io/PortPseudo.h"

#include <atomic>
#include <memory>
#include <thread>

namespace Tvl::Platform::Polaris {
class IPolarisKit;
}

// The Polaris driver's port: while open, a processing thread takes the point
// blocks the kit computes and pushes each valid one into the pseudo port's
// queue, one packet a block.
class PolarisPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    explicit PolarisPort(Tvl::Platform::Polaris::IPolarisKit &kit);
    ~PolarisPort() override;

    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;

    bool isProcessing() const { return m_thread.joinable(); }

private:
    void startProcessing();
    // Never called from the processing thread itself.
    void stopProcessing();
    void processingThread();

    Tvl::Platform::Polaris::IPolarisKit &m_kit;
    std::atomic<bool> m_run { false };
    std::thread m_thread;
};
