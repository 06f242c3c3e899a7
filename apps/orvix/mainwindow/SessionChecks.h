#pragma once

#include "acquisition/settings/GlobalSettings.h"

#include <memory>

class IHostEnvironment;
namespace Tvl::Util {
class IUserPrompt;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// The operator's checks before going online and before starting a recording,
// in their order; each refusal is told to the user and nothing is written.
class SessionChecks
{
public:
    // Free space at or below this asks before recording.
    static constexpr qint64 lowDiskSpaceBytes = 2147483647;

    SessionChecks(std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
        std::shared_ptr<const IHostEnvironment> host);

    // The log folder, the ASCII log's single file, then the clock rights; the device and
    // configuration checks come before these.
    bool mayGoOnline(const Tvl::OrvixShared::GlobalSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const;
    bool mayStartRecording(const Tvl::OrvixShared::GlobalSettings &settings) const;

private:
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    std::shared_ptr<const IHostEnvironment> m_host;
};
