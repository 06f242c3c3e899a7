#include "surveyconfig/SurveyConfigLog.h"

namespace Tvl::SurveyConfig {

Q_LOGGING_CATEGORY(lcSurveyConfig, "tvl.surveyconfig")

} // namespace Tvl::SurveyConfig
