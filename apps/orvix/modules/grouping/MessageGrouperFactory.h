#pragma once

#include "modules/grouping/MessageGrouperBase.h"

#include <memory>

// The grouper of the decoder's grouping mode (none without a decoder),
// configured with the decoder; null for a mode that has no grouper.
std::shared_ptr<MessageGrouperBase> createGrouper(
    const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder);
