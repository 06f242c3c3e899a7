#include "detection/BlockAligner.h"

#include "detection/IFitEvaluator.h"
#include "math/Bearings.h"
#include "util/IProgress.h"

#include <map>

namespace Tvl::Gantrel {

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
    for (const AlignStep &step : m_steps) {
        if (!searchStep(step, progress)) {
            m_record = saved;
            return;
        }
    }
}

bool BlockAligner::searchStep(const AlignStep &step, Util::IProgress *progress)
{
    const BlockTransform saved = m_record;
    std::map<double, double> offsetByFit;
    const int n = step.samples;
    for (int i = 0; i < n; ++i) {
        const double offset = n > 1 ? -step.width / 2.0 + i * step.width / (n - 1) : 0.0;
        applyOffset(step, offset, saved, m_record);
        offsetByFit[m_fit.fitFor(m_record)] = offset;
        ++m_samplesTaken;
        if (progress && m_totalSamples > 0 && progress->setProgress(m_samplesTaken * 100 / m_totalSamples))
            return false;
    }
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
