#pragma once

#include "surveyconfig/SurveyConfiguration.h"

namespace Tvl::OrvixShared {
class Message_SurveyConfig;
}

// The configuration that a configuration message carries, with the message's
// file path; null when its document cannot be read.
Tvl::SurveyConfig::SurveyConfiguration_Ptr surveyConfigFromMessage(
    const Tvl::OrvixShared::Message_SurveyConfig &message);
