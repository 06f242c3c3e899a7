#include "util/widgets/SharedGeoTransform.h"

#include "math/IGeoTransform.h"
#include "surveyconfig/settings/GeodeticSettings.h"

namespace Tvl::AppUtil {

std::shared_ptr<Math::IGeoTransform> sharedGeoTransform(
    const SurveyConfig::GeodeticSettings &settings)
{
    return std::shared_ptr<Math::IGeoTransform>(settings.createGeoTransform());
}

} // namespace Tvl::AppUtil
