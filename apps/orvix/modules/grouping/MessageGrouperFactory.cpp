#include "modules/grouping/MessageGrouperFactory.h"

#include "modules/grouping/MessageGrouperAuto.h"
#include "modules/grouping/MessageGrouperDummy.h"
#include "modules/grouping/MessageGrouperFragmentCombiner.h"
#include "modules/grouping/MessageGrouperOnSameID.h"

using Tvl::SurveyConfig::Devices::IDecoder;

std::shared_ptr<MessageGrouperBase> createGrouper(
    const Tvl::SurveyConfig::Devices::IDecoder_Ptr &decoder)
{
    const qint32 mode = decoder != nullptr ? decoder->groupingMode() : IDecoder::GroupingNone;
    std::shared_ptr<MessageGrouperBase> grouper;
    switch (mode) {
    case IDecoder::GroupingNone:
        grouper = std::make_shared<MessageGrouperDummy>();
        break;
    case IDecoder::GroupingAutomatic:
        grouper = std::make_shared<MessageGrouperAuto>();
        break;
    case IDecoder::GroupingSameId:
        grouper = std::make_shared<MessageGrouperOnSameID>();
        break;
    case IDecoder::GroupingFragments:
        grouper = std::make_shared<MessageGrouperFragmentCombiner>();
        break;
    default:
        return nullptr;
    }
    grouper->configure(decoder);
    return grouper;
}
