#pragma once

#include <memory>

namespace Tvl::Math {
class IGeoTransform;
}
namespace Tvl::SurveyConfig {
class GeodeticSettings;
}

namespace Tvl::AppUtil {

// The settings' transform, owned by the shared pointer.
std::shared_ptr<Math::IGeoTransform> sharedGeoTransform(
    const SurveyConfig::GeodeticSettings &settings);

} // namespace Tvl::AppUtil
