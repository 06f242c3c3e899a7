#pragma once

#include "surveyconfig/validation/ConfigCheckResult.h"

namespace Tvl::SurveyConfig {

class SurveyConfiguration;

// Examines a whole configuration before it is used and reports the problem
// that matters most, so that the operator fixes problems one at a time. Reads
// the document only.
class ConfigValidator
{
public:
    explicit ConfigValidator(const SurveyConfiguration &document);

    // The sound-velocity checks run only when asked.
    ConfigCheckResult check(bool checkSoundVelocity) const;

private:
    const SurveyConfiguration &m_document;
};

ConfigCheckResult checkConfiguration(const SurveyConfiguration &document, bool checkSoundVelocity);

} // namespace Tvl::SurveyConfig
