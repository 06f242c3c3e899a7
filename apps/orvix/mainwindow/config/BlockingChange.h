#pragma once

namespace Tvl::OrvixShared {
class EsProcSettingsChangeRequest;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Applies a dragged blocking limit to the configuration: each entry changes its system's
// enabled limit pair; disabled pairs, unknown parameters and unknown systems are skipped.
// Answers whether any limit changed.
bool applyBlockingChange(Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const Tvl::OrvixShared::EsProcSettingsChangeRequest &request);
