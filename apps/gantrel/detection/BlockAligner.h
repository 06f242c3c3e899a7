#pragma once

#include "detection/BlockTransform.h"

#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Gantrel {

class IFitEvaluator;

enum class AlignAxis
{
    X = 0,
    Y = 1,
    Z = 2,
    Heading = 3,
    Pitch = 4,
    Roll = 5
};

struct AlignStep
{
    AlignAxis axis = AlignAxis::X;
    double width = 0.0;
    int samples = 11;
};

struct AxisLocks
{
    bool roll = false;
    bool pitch = false;
    bool heading = false;
};

// The grid search: each step samples one axis across a window around the
// current placement and keeps the offset of the best fit; the passes narrow
// the windows. The steps are run in rounds until a round no longer lowers the
// fit noticeably, at most kMaxRounds. Works on the caller's placement record.
class BlockAligner
{
public:
    static constexpr int kMaxRounds = 4;

    BlockAligner(BlockTransform &record, IFitEvaluator &fit, AxisLocks locks);

    void buildSteps();
    // Shift only, 1 m windows, whatever the locks.
    void buildShiftSteps();
    // Cancelling restores the placement that stood before the run.
    void run(Util::IProgress *progress);
    bool searchStep(const AlignStep &step, Util::IProgress *progress);
    static void applyOffset(const AlignStep &step, double offset, const BlockTransform &saved, BlockTransform &target);

    const std::vector<AlignStep> &steps() const { return m_steps; }
    // The samples of one round of the steps.
    int totalSamples() const { return m_totalSamples; }
    int samplesTaken() const { return m_samplesTaken; }

private:
    void storeTotal();

    BlockTransform &m_record;
    IFitEvaluator &m_fit;
    AxisLocks m_locks;
    std::vector<AlignStep> m_steps;
    int m_totalSamples = 0;
    int m_samplesTaken = 0;
    // The best fit the last completed step found.
    double m_stepFit = 0.0;
};

} // namespace Tvl::Gantrel
