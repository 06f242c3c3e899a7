#pragma once

#include "mbecalc/IRayTracer.h"
#include "mbecalc/RayTracingModel.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/svp/SvpProfileCollection.h"

#include <QString>

#include <functional>
#include <vector>

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::MbeProc {

// A ray tracer that picks, ping by ping, a sound-velocity profile of a collection by time or
// position (or interpolates one in time) and traces through it. Each worker thread uses its
// own clone, which selects on its own.
class AdvancedSvpModel : public MbeCalc::IRayTracer
{
public:
    enum Mode
    {
        NearestInTime = 1,
        LatestBefore = 2,
        InterpolatedInTime = 3,
        NearestInPosition = 4
    };

    // isError false: an Info line.
    using LogFunction = std::function<void(bool isError, const QString &line)>;

    struct WeightedProfile
    {
        double weight = 0.0;
        const SurveyConfig::SvpProfile *profile = nullptr;
    };

    AdvancedSvpModel();

    // Geographic profile positions become grid ones only through a real projection; with
    // none they stay geographic and position selection passes them over. Returns the sample
    // count of the first prepared profile.
    int setup(int advancedMode, const SurveyConfig::SvpProfileCollection &collection,
        Math::IGeoTransform *transform);
    void setLog(LogFunction log) { m_log = std::move(log); }

    std::unique_ptr<MbeCalc::IRayTracer> clone() const override;
    bool prepare(double time, const Math::Point3D &position, double transducerDepth,
        double transducerVelocity) override;
    double surfaceSoundVelocity() const override;
    void traceRay(double travelTime, double launchAngle, double &horizontal, double &depth,
        bool angleInRadians) const override;

    // The candidate for a ping; an empty profile when there is none.
    SurveyConfig::SvpProfile select(double time, const Math::Point3D &position) const;
    static SurveyConfig::SvpProfile combineProfiles(
        const std::vector<WeightedProfile> &entries, QString &report);
    // Weights of A and B at time t between their times.
    static void timeWeights(double tA, double tB, double t, double &wA, double &wB);

    const SurveyConfig::SvpProfile &currentProfile() const { return m_current; }
    double reselectInterval() const { return m_reselectInterval; }

private:
    void log(bool isError, const QString &line) const;

    int m_mode = 0;
    SurveyConfig::SvpProfileCollection m_profiles;
    SurveyConfig::SvpProfile m_current;
    MbeCalc::RayTracingModel m_tracer;
    double m_lastSelectionTime = 0.0;
    double m_reselectInterval = 1.0;
    LogFunction m_log;
};

} // namespace Tvl::MbeProc
