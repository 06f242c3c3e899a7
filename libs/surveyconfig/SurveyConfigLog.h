#pragma once

#include <QLoggingCategory>

namespace Tvl::SurveyConfig {

Q_DECLARE_LOGGING_CATEGORY(lcSurveyConfig)

} // namespace Tvl::SurveyConfig
