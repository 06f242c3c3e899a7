/*
 * Chooses a sound velocity profile for the current ping and hands it to an inner ray tracer that
 * does the tracing. setup stores a prepared copy of the collection; prepare then calls select once
 * the ping time has moved far enough from the last selection, and reloads the tracer when the
 * choice has changed or has no samples. surfaceSoundVelocity and traceRay just forward to that
 * tracer, so they rely on an earlier prepare that returned true.
 */
#include "processing/AdvancedSvpModel.h"

#include "math/GeoTransformDummy.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "util/TimeStamp.h"
#include "util/log/ProcessLog.h"

#include <QDebug>
#include <QThread>

#include <cfloat>
#include <cmath>

namespace Tvl::MbeProc {

namespace {

using SurveyConfig::SvpProfile;

QString timeText(double seconds)
{
    Util::TimeStamp stamp;
    stamp.set(seconds);
    return stamp.toText(3);
}

QString threadText()
{
    return QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

// Degrees get ten decimals, since two would resolve only about a kilometre; projected coordinates
// get two.
QString positionText(double value, bool geographic)
{
    return QString::number(value, 'f', geographic ? 10 : 2);
}

} // namespace

AdvancedSvpModel::AdvancedSvpModel() = default;

int AdvancedSvpModel::setup(int advancedMode, const SurveyConfig::SvpProfileCollection &collection,
    Math::IGeoTransform *transform)
{
    m_mode = advancedMode;
    // With zero here, the first ping whose time lies more than one interval from zero triggers a
    // selection.
    m_lastSelectionTime = 0.0;
    // In seconds of ping time. Interpolation builds a new profile at each selection, so it is
    // repeated less often than a plain choice among stored profiles.
    m_reselectInterval = advancedMode == InterpolatedInTime ? 10.0 : 1.0;
    // combineProfiles averages samples index by index, which makes sense only when equal indexes
    // mean equal depths. The other modes use a profile whole and keep its own depths.
    m_profiles
        = advancedMode == InterpolatedInTime ? collection.resampleToCommonDepths() : collection;
    if (transform) {
        // The pass-through transform leaves degrees as they are: clearing the flag would
        // make metres of them.
        if (dynamic_cast<Math::GeoTransformDummy *>(transform)) {
            // Each geographic profile is reported here whatever the mode, although only selection
            // by position skips it.
            for (const SvpProfile &p : m_profiles.getProfiles()) {
                if (p.isPosWgs84()) {
                    log(true,
                        QStringLiteral("SVP Processing - profile ") + QString::number(p.getId())
                            + QStringLiteral(" has a geographic position and no projection is"
                                             " set; it is not selected by position"));
                }
            }
        } else {
            m_profiles.convertWgs84Positions(*transform);
        }
    }
    return m_profiles.count() == 0 ? 0 : m_profiles.getProfiles().front().entryCount();
}

std::unique_ptr<MbeCalc::IRayTracer> AdvancedSvpModel::clone() const
{
    // The copy takes along the profiles, the current selection and the log function, so a function
    // given to setLog can be called from every thread that runs a clone.
    return std::make_unique<AdvancedSvpModel>(*this);
}

void AdvancedSvpModel::log(bool isError, const QString &line) const
{
    // A function given to setLog takes the place of the process log; lines do not go to both.
    if (m_log)
        m_log(isError, line);
    else if (isError)
        Util::ProcessLog::error(line);
    else
        Util::ProcessLog::info(line);
}

// Linear in time: with A at 100, B at 200 and t at 125, A weighs 0.75 and B 0.25. Equal times
// would divide by zero and get one half each. Clamping keeps a t outside the span from producing
// negative weights, and the two always add up to 1.
void AdvancedSvpModel::timeWeights(double tA, double tB, double t, double &wA, double &wB)
{
    if (tA == tB) {
        wA = 0.5;
    } else {
        wA = 1.0 + (t - tA) * (0.0 - 1.0) / (tB - tA);
        wA = std::min(1.0, std::max(0.0, wA));
    }
    wB = 1.0 - wA;
}

// Weighted mean of position, time and samples. The weights need not add up to 1, because the sums
// are divided by their total: weights 1 and 3 with velocities 1500 and 1508 give 6024 / 4 = 1506.
// The profile pointers must not be null. The report gets one line for each entry.
SvpProfile AdvancedSvpModel::combineProfiles(
    const std::vector<WeightedProfile> &entries, QString &report)
{
    SvpProfile combined;
    report.clear();
    if (entries.empty()) {
        report = QStringLiteral("No profiles found for weighting\n");
        return combined;
    }
    double w = 0.0, x = 0.0, y = 0.0, z = 0.0, time = 0.0;
    for (const WeightedProfile &e : entries) {
        w += e.weight;
        x += e.weight * e.profile->getX();
        y += e.weight * e.profile->getY();
        z += e.weight * e.profile->getZ();
        time += e.weight * e.profile->getTime();
        report += QStringLiteral("Profile ") + e.profile->getName() + QLatin1Char('(')
            + QString::number(e.profile->getId()) + QStringLiteral(") Interpolation Weight = ")
            + QString::number(e.weight, 'f', 2) + QLatin1Char('\n');
    }
    // A total of zero must not become a divisor; the early return below then leaves the result
    // without samples, which prepare treats as having no profile.
    const double norm = w != 0.0 ? 1.0 / w : 1.0;
    combined.setPosition(x * norm, y * norm, z * norm);
    combined.setTime(time * norm);
    combined.setPosIsWgs84(false);
    if (w == 0.0) {
        report += QStringLiteral("Overall Weight is zero, no active svp found\n");
        return combined;
    }
    // The first profile sets the sample count. A longer one is read only up to that count, while a
    // shorter one makes the whole result empty.
    const size_t count = entries.front().profile->getEntries().size();
    std::vector<SurveyConfig::SvpEntry> samples(count, SurveyConfig::SvpEntry(0.0, 0.0, 0.0));
    for (const WeightedProfile &e : entries) {
        const auto &source = e.profile->getEntries();
        // Profiles of one resampled collection share their depths; others cannot mix.
        if (source.size() < count)
            return SvpProfile();
        for (size_t i = 0; i < count; ++i) {
            samples[i].depth += e.weight * source[i].depth;
            samples[i].velocity += e.weight * source[i].velocity;
            samples[i].temperature += e.weight * source[i].temperature;
        }
    }
    for (auto &s : samples) {
        s.depth /= w;
        s.velocity /= w;
        s.temperature /= w;
    }
    combined.setEntries(samples);
    return combined;
}

// One pass over the profiles marked as selected. The comparisons are strict, so on a tie the
// profile that comes first in the collection wins.
SvpProfile AdvancedSvpModel::select(double t, const Math::Point3D &position) const
{
    const SvpProfile *best = nullptr;
    const SvpProfile *after = nullptr;
    double bestValue = 0.0;
    for (const SvpProfile &p : m_profiles.getProfiles()) {
        if (!p.isSelected())
            continue;
        const double pt = p.getTime();
        switch (m_mode) {
        case NearestInTime: {
            const double d = std::fabs(pt - t);
            if (!best || d < bestValue) {
                best = &p;
                bestValue = d;
            }
            break;
        }
        case LatestBefore:
        case InterpolatedInTime:
            // For t = 250 and profiles at 100, 200 and 300, best becomes the one at 200 and, when
            // interpolating, after becomes the one at 300. A profile timed exactly at t counts as
            // neither.
            if (pt < t && (!best || pt > best->getTime()))
                best = &p;
            if (m_mode == InterpolatedInTime && pt > t && (!after || pt < after->getTime()))
                after = &p;
            break;
        case NearestInPosition: {
            // Degrees cannot be compared with the ping's grid coordinates.
            if (p.isPosWgs84())
                break;
            const double d = std::hypot(p.getX() - position.x, p.getY() - position.y);
            // A NaN distance taken as the first best would stay there, since no later distance
            // compares less than NaN.
            if (!std::isfinite(d) || d == DBL_MAX)
                break;
            if (!best || d < bestValue) {
                best = &p;
                bestValue = d;
            }
            break;
        }
        // An unknown mode, including the 0 held before setup, picks nothing and so yields an empty
        // profile.
        default:
            break;
        }
    }
    // Interpolation needs a profile on both sides of the ping. Before the first profile or after
    // the last, the nearest one in time on the side that has any is used unchanged.
    if (m_mode == InterpolatedInTime && best && after) {
        double wA = 0.0, wB = 0.0;
        timeWeights(best->getTime(), after->getTime(), t, wA, wB);
        QString report;
        return combineProfiles({ { wA, best }, { wB, after } }, report);
    }
    if (m_mode == InterpolatedInTime && !best)
        best = after;
    return best ? *best : SvpProfile();
}

bool AdvancedSvpModel::prepare(
    double t, const Math::Point3D &position, double transducerDepth, double transducerVelocity)
{
    // The absolute difference also triggers a new selection when time jumps backwards.
    if (std::fabs(t - m_lastSelectionTime) > m_reselectInterval) {
        SvpProfile candidate = select(t, position);
        // An interpolated profile is given no ID by combineProfiles, so a change shows only in its
        // samples; stored profiles can be told apart by ID.
        const bool changed = m_mode == InterpolatedInTime ? !candidate.samplesEqual(m_current)
                                                          : candidate.getId() != m_current.getId();
        const bool hasSamples = candidate.entryCount() > 0;
        if (hasSamples && changed) {
            const bool geographic = candidate.isPosWgs84();
            log(false,
                (m_current.entryCount() == 0
                        ? QStringLiteral("SVP Processing - Initial Profile - ")
                        : QStringLiteral("SVP Processing - New Profile Selected - "))
                    + QStringLiteral(" Thread ") + threadText() + QStringLiteral(" Ping Time:")
                    + timeText(t) + QStringLiteral(" Pos X:") + positionText(position.x, geographic)
                    + QStringLiteral(",Y:") + positionText(position.y, geographic)
                    + QStringLiteral(",ID:") + QString::number(candidate.getId())
                    + QStringLiteral(",Time:") + timeText(candidate.getTime())
                    + QStringLiteral(",Mean SV:")
                    + QString::number(candidate.getMeanVelocity(), 'f', 2)
                    + QStringLiteral(",Num. Entries:") + QString::number(candidate.entryCount()));
        }
        if (!hasSamples) {
            const bool geographic = candidate.isPosWgs84();
            log(true,
                QStringLiteral("SVP Processing - NO SVP!!!!!") + QStringLiteral(" Thread ")
                    + threadText() + QStringLiteral(" Time:") + timeText(t)
                    + QStringLiteral(" Position X:") + positionText(position.x, geographic)
                    + QStringLiteral(",Y:") + positionText(position.y, geographic));
        }
        // Without samples the tracer is cleared as well, so that rays are not traced through a
        // profile that no longer applies.
        if (changed || !hasSamples) {
            m_current = candidate;
            if (hasSamples)
                m_tracer.setSingleProfile(m_current);
            else
                m_tracer.clearProfile();
        }
        // Recorded after a failed selection too, so the search and its error line are not repeated
        // for each ping within the interval.
        m_lastSelectionTime = t;
    }
    // Also catches the pings that follow a failed selection inside the interval.
    if (m_current.entryCount() == 0)
        return false;
    // Needed for each ping even when the profile stays the same, because position, transducer
    // depth and velocity are passed anew.
    return m_tracer.prepare(t, position, transducerDepth, transducerVelocity);
}

double AdvancedSvpModel::surfaceSoundVelocity() const
{
    return m_tracer.surfaceSoundVelocity();
}

void AdvancedSvpModel::traceRay(double travelTime, double launchAngle, double &horizontal,
    double &depth, bool angleInRadians) const
{
    m_tracer.traceRay(travelTime, launchAngle, horizontal, depth, angleInRadians);
}

} // namespace Tvl::MbeProc
