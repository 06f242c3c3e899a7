#pragma once

#include "data/IData.h"
#include "math/IGeoTransform.h"
#include "mbecalc/ping/PingRecord.h"

#include <memory>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::MbeCalc {
class NavManagerCollection;
class RayTracingModel;
class SystemTpuTable;
} // namespace Tvl::MbeCalc

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

struct PendingPing;

// The footprint computation of one ready ping: the raw item into the
// working record, navigation attached, uncertainty parameters refreshed
// from the sensors, footprints computed, intensities settled and the ping
// result filled. One working record serves every ping. Holds references to
// its owner's state, which must outlive it; one thread only.
class OnlinePingComputer
{
public:
    enum class Outcome
    {
        // The result was made.
        Done,
        // The calculator refused the item.
        Dropped,
        // The navigation could not be attached yet.
        Retry
    };

    // How the intensities end.
    enum class Intensities
    {
        Keep,
        FromBackscatter,
        Zero
    };

    OnlinePingComputer(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        Tvl::MbeCalc::NavManagerCollection &navigation, Tvl::MbeCalc::RayTracingModel &rayTracer,
        const Tvl::Math::IGeoTransform_Ptr &geoTransform,
        Tvl::MbeCalc::SystemTpuTable &uncertaintyParameters);
    ~OnlinePingComputer();
    OnlinePingComputer(const OnlinePingComputer &) = delete;
    OnlinePingComputer &operator=(const OnlinePingComputer &) = delete;

    // backscatter: the ping's backscatter item with FromBackscatter.
    Outcome compute(const PendingPing &ping, Intensities intensities,
        const Tvl::Data::IData *backscatter, std::shared_ptr<Tvl::Data::PingResult> &result);

    const Tvl::MbeCalc::PingRecord &workPing() const { return m_workPing; }

private:
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    Tvl::MbeCalc::NavManagerCollection &m_navigation;
    Tvl::MbeCalc::RayTracingModel &m_rayTracer;
    const Tvl::Math::IGeoTransform_Ptr &m_geoTransform;
    Tvl::MbeCalc::SystemTpuTable &m_uncertaintyParameters;
    Tvl::MbeCalc::PingRecord m_workPing;
};
