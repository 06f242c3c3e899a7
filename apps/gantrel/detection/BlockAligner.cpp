#include "detection/BlockAligner.h"

#include "detection/IFitEvaluator.h"
#include "math/Bearings.h"
#include "util/IProgress.h"

#include <algorithm>
#include <map>

namespace Tvl::Gantrel {

namespace {

// A round lowering the mean distance by less than this (metres) is not worth
// another: far below any survey's noise.
constexpr double kLeastGain = 1e-5;

} // namespace

BlockAligner::BlockAligner(BlockTransform &record, IFitEvaluator &fit, AxisLocks locks)
    : m_record(record)
    , m_fit(fit)
    , m_locks(locks)
{ }

void BlockAligner::buildSteps()
{
    m_steps.clear();
    // Per pass: Z, Y, X, heading, pitch, roll widths.
    static const double kWidths[4][6] = {{0.1, 0.2, 0.2, 10.0, 5.0, 5.0}, {0.05, 0.1, 0.1, 5.0, 2.5, 2.5},
        {0.025, 0.05, 0.05, 2.5, 1.25, 1.25}, {0.01, 0.02, 0.02, 1.0, 0.5, 0.5}};
    static const AlignAxis kAxes[6] = {
        AlignAxis::Z, AlignAxis::Y, AlignAxis::X, AlignAxis::Heading, AlignAxis::Pitch, AlignAxis::Roll};
    for (const auto &pass : kWidths) {
        for (int k = 0; k < 6; ++k) {
            const AlignAxis axis = kAxes[k];
            if ((axis == AlignAxis::Heading && m_locks.heading) || (axis == AlignAxis::Pitch && m_locks.pitch)
                || (axis == AlignAxis::Roll && m_locks.roll))
                continue;
            m_steps.push_back(AlignStep{axis, pass[k], 11});
        }
    }
    storeTotal();
}

void BlockAligner::buildShiftSteps()
{
    m_steps = {AlignStep{AlignAxis::Z, 1.0, 11}, AlignStep{AlignAxis::Y, 1.0, 11}, AlignStep{AlignAxis::X, 1.0, 11}};
    storeTotal();
}

void BlockAligner::storeTotal()
{
    m_totalSamples = 0;
    for (const AlignStep &step : m_steps)
        m_totalSamples += step.samples;
}

void BlockAligner::run(Util::IProgress *progress)
{
    m_samplesTaken = 0;
    if (progress)
        progress->setProgress(0);
    const BlockTransform saved = m_record;
    // One axis at a time, an early angle step can make up for a shift not yet
    // found, and the narrower windows after it cannot reach back; the whole
    // sequence is run again from its result while that lowers the fit.
    double fit = m_fit.fitFor(m_record);
    for (int round = 0; round < kMaxRounds; ++round) {
        for (const AlignStep &step : m_steps) {
            if (!searchStep(step, progress)) {
                m_record = saved;
                return;
            }
        }
        if (m_steps.empty() || !(m_stepFit < fit - kLeastGain))
            break;
        fit = m_stepFit;
    }
    if (progress)
        progress->setProgress(100);
}

bool BlockAligner::searchStep(const AlignStep &step, Util::IProgress *progress)
{
    const BlockTransform saved = m_record;
    std::map<double, double> offsetByFit;
    const int n = step.samples;
    const int planned = m_totalSamples * kMaxRounds;
    for (int i = 0; i < n; ++i) {
        const double offset = n > 1 ? -step.width / 2.0 + i * step.width / (n - 1) : 0.0;
        applyOffset(step, offset, saved, m_record);
        offsetByFit[m_fit.fitFor(m_record)] = offset;
        ++m_samplesTaken;
        // Counted against the most rounds a run may take; a run that settles
        // sooner jumps to 100 at its end.
        if (progress && planned > 0 && progress->setProgress(std::min(m_samplesTaken * 100 / planned, 99)))
            return false;
    }
    m_stepFit = offsetByFit.begin()->first;
    applyOffset(step, offsetByFit.begin()->second, saved, m_record);
    return true;
}

void BlockAligner::applyOffset(
    const AlignStep &step, double offset, const BlockTransform &saved, BlockTransform &target)
{
    target = saved;
    switch (step.axis) {
    case AlignAxis::X:
    case AlignAxis::Y: {
        double dx = step.axis == AlignAxis::X ? offset : 0.0;
        double dy = step.axis == AlignAxis::Y ? offset : 0.0;
        Math::rotate2D(dx, dy, saved.heading);
        target.x = saved.x + dx;
        target.y = saved.y + dy;
        break;
    }
    case AlignAxis::Z:
        target.z = saved.z + offset;
        break;
    case AlignAxis::Heading:
        target.heading = saved.heading + offset;
        break;
    case AlignAxis::Pitch:
        target.pitch = saved.pitch + offset;
        break;
    case AlignAxis::Roll:
        target.roll = saved.roll + offset;
        break;
    }
}

} // namespace Tvl::Gantrel
