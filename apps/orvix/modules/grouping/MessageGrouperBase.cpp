#include "modules/grouping/MessageGrouperBase.h"

MessageGrouperBase::~MessageGrouperBase() = default;

void MessageGrouperBase::configure(const Tvl::SurveyConfig::Devices::IDecoder_Ptr &) { }

void MessageGrouperBase::reset() { }

bool MessageGrouperBase::flushPending()
{
    return false;
}
