#include "shared/SurveyConfigFromMessage.h"

#include "acquisition/items/Message_SurveyConfig.h"

Tvl::SurveyConfig::SurveyConfiguration_Ptr surveyConfigFromMessage(
    const Tvl::OrvixShared::Message_SurveyConfig &message)
{
    auto configuration = std::make_shared<Tvl::SurveyConfig::SurveyConfiguration>();
    if (!configuration->loadFromByteArray(message.configurationXml()))
        return nullptr;
    configuration->filePath = message.filePath();
    return configuration;
}
