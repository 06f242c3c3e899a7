#include "mbecalc/RayTracingModel.h"

#include "math/Point3D.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace Tvl::MbeCalc {

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double DegToRad = 0.017453292519943295;
constexpr double MergeTolerance = 0.02;
constexpr int MaxLayerSteps = 1000000;

using SurveyConfig::SvpEntry;
using Position = RayTracingModelContainer::Position;

bool near(double a, double b)
{
    return std::fabs(a - b) < MergeTolerance;
}

// Neighbouring samples that differ by less than the tolerance both take
// their mean, pair after pair along the profile.
void mergeNearVelocities(std::vector<SvpEntry> &samples)
{
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        if (near(samples[i].velocity, samples[i + 1].velocity)) {
            const double mean = (samples[i].velocity + samples[i + 1].velocity) / 2.0;
            samples[i].velocity = mean;
            samples[i + 1].velocity = mean;
        }
    }
}

// Drops the middle one of three samples when both the first and the middle
// lie within the tolerance of the third, then tests the first again.
void thinConstantRuns(std::vector<SvpEntry> &samples)
{
    if (samples.size() < 3)
        return;
    std::vector<SvpEntry> kept;
    kept.reserve(samples.size());
    kept.push_back(samples[0]);
    SvpEntry middle = samples[1];
    for (size_t j = 2; j < samples.size(); ++j) {
        const SvpEntry &third = samples[j];
        if (!(near(kept.back().velocity, third.velocity) && near(middle.velocity, third.velocity)))
            kept.push_back(middle);
        middle = third;
    }
    kept.push_back(middle);
    samples.swap(kept);
}

struct RayState
{
    double p; // ray parameter sin θ / v, never negative here
    double x; // horizontal distance
    double z; // depth below the start, positive down
    double t; // time left
    double s; // sine of the angle at the current boundary
    double c; // its cosine, valid while s < 1
};

// One step from boundary b in direction d (+1 down, -1 up) through the
// layer towards the neighbour n (null below the last boundary). Returns the
// direction afterwards. The sine and cosine at the boundary reached are
// carried on, so each layer costs one square root. The forms used are the exact constant-gradient
// solutions written without differences of nearly equal numbers, so that
// near-vertical rays and weak gradients keep their precision.
int layerStep(const SvBoundary &b, const SvBoundary *n, int d, RayState &ray)
{
    const double v = b.velocity;
    const double s = ray.s;
    if (s >= 1.0) {
        ray.x += v * ray.t;
        ray.t = 0.0;
        return d;
    }
    const double c = ray.c;
    if (!n) {
        ray.x += v * ray.t * s;
        ray.z += v * ray.t * c;
        ray.t = 0.0;
        return d;
    }

    const SvLayerTerms &layer = d > 0 ? b.down : b.up;
    const double vn = n->velocity;
    const double s2 = ray.p * vn;
    double dz = 0.0;

    // Position after time t inside a gradient layer, before any turn:
    // with k = tan(θ/2) growing to k·e^(gt), and W = (e^(gt) - 1)·v / (g·(1 + k²e^(2gt))),
    // x = k·(1 + e^(gt))·W and z = (1 - k²e^(gt))·W.
    const auto inGradientLayer = [&](double t) {
        const double k = s / (1.0 + c);
        const double e = std::exp(layer.gradient * t);
        const double w
            = std::expm1(layer.gradient * t) * layer.inverseGradient * v / (1.0 + k * k * e * e);
        ray.x += k * (1.0 + e) * w;
        dz = (1.0 - k * k * e) * w;
    };

    if (s2 > 1.0) {
        // The ray turns inside the layer (only with p > 0 and a gradient).
        if (!layer.hasGradient) {
            ray.x += v * ray.t;
            ray.t = 0.0;
            return d;
        }
        const double radius = layer.inverseGradient / ray.p;
        const double tTurn = layer.inverseGradient * std::log((1.0 + c) / s);
        if (ray.t >= 2.0 * tTurn) {
            ray.x += 2.0 * radius * c;
            ray.t -= 2.0 * tTurn;
            return -d;
        }
        if (ray.t >= tTurn) {
            ray.x += radius * c;
            const double zTurn = radius * (1.0 - s);
            const double thetaBack = 2.0 * std::atan(std::exp(-layer.gradient * (ray.t - tTurn)));
            ray.x += radius * std::cos(thetaBack);
            dz = zTurn + radius * (std::sin(thetaBack) - 1.0);
        } else {
            inGradientLayer(ray.t);
        }
        ray.t = 0.0;
    } else {
        const double c2 = std::sqrt(1.0 - s2 * s2);
        if (layer.hasGradient) {
            // ln((1 + c) / (1 + c2)) with c - c2 = (s2² - s²) / (c + c2).
            const double cosDifference = ray.p * ray.p * (vn - v) * (vn + v) / (c + c2);
            const double tLayer
                = layer.inverseGradient * std::log1p(cosDifference / (1.0 + c2)) + layer.timeTerm;
            if (ray.t > tLayer) {
                // R·(c - c2) and R·(s2 - s) with R = 1 / (p·g).
                ray.x += layer.thickness * (s + s2) / (c + c2);
                dz = layer.thickness;
                ray.t -= tLayer;
                ray.s = s2;
                ray.c = c2;
            } else {
                inGradientLayer(ray.t);
                ray.t = 0.0;
            }
        } else {
            const double tLayer = layer.timeTerm / c;
            if (ray.t > tLayer) {
                ray.x += v * tLayer * s;
                dz = v * tLayer * c;
                ray.t -= tLayer;
                ray.s = s2;
                ray.c = c2;
            } else {
                ray.x += v * ray.t * s;
                dz = v * ray.t * c;
                ray.t = 0.0;
            }
        }
    }
    ray.z += d > 0 ? dz : -dz;
    return d;
}

} // namespace

RayTracingModel::RayTracingModel() = default;

RayTracingModel::~RayTracingModel() = default;

std::unique_ptr<IRayTracer> RayTracingModel::clone() const
{
    auto copy = std::make_unique<RayTracingModel>();
    copy->m_container = m_container;
    return copy;
}

bool RayTracingModel::prepare(double /*time*/, const Math::Point3D & /*position*/,
    double transducerDepth, double transducerVelocity)
{
    return m_container.setTransducer(transducerDepth, transducerVelocity) != m_container.end();
}

double RayTracingModel::surfaceSoundVelocity() const
{
    return m_container.hasTransducer() ? m_container.current()->velocity : 0.0;
}

void RayTracingModel::clearProfile()
{
    m_container.clear();
}

int RayTracingModel::setSingleProfile(const SurveyConfig::SvpProfile &profile)
{
    m_container.clear();
    SurveyConfig::SvpProfile work(profile);
    work.cleanUp();
    std::vector<SvpEntry> &samples = work.entries();
    mergeNearVelocities(samples);
    thinConstantRuns(samples);
    work.extendToDepth();
    work.extendToSurface();
    for (const SvpEntry &sample : work.getEntries())
        m_container.appendBoundary(sample.depth, sample.velocity);
    return m_container.boundaryCount();
}

void RayTracingModel::traceRay(double travelTime, double launchAngle, double &horizontal,
    double &depth, bool angleInRadians) const
{
    horizontal = 0.0;
    depth = 0.0;
    if (m_container.isEmpty() || !(travelTime > 0.0))
        return;

    const double theta = angleInRadians ? launchAngle : launchAngle * DegToRad;
    const double vs = surfaceSoundVelocity();
    const double p = vs > 0.0 ? std::sin(theta) / vs : 0.0;
    // A negative ray parameter mirrors the ray across the vertical.
    const double side = p < 0.0 ? -1.0 : 1.0;
    const double s0 = std::fabs(p) * vs;
    const double c0 = s0 < 1.0 ? std::sqrt(1.0 - s0 * s0) : 0.0;
    RayState ray { std::fabs(p), 0.0, 0.0, travelTime, s0, c0 };
    int d = std::fabs(theta) <= HalfPi ? 1 : -1;

    const Position first = m_container.begin();
    const Position end = m_container.end();
    Position b = m_container.current();
    int steps = 0;
    while (steps < MaxLayerSteps) {
        ++steps;
        if ((d < 0 && b == first) || b == end)
            break;
        const SvBoundary *neighbour = nullptr;
        if (d > 0) {
            const Position next = std::next(b);
            if (next != end)
                neighbour = &*next;
        } else {
            neighbour = &*std::prev(b);
        }
        const int nd = layerStep(*b, neighbour, d, ray);
        if (ray.t <= 0.0)
            break;
        if (nd == d) {
            if (d > 0)
                ++b;
            else
                --b;
        }
        d = nd;
    }
    if (steps >= MaxLayerSteps)
        ray.z = 0.0;
    horizontal = side * ray.x;
    depth = ray.z;
}

} // namespace Tvl::MbeCalc
