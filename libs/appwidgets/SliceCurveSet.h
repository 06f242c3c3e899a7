#pragma once

#include "appwidgets/SliceCurve.h"
#include "data/results/PingBeam.h"

#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace Tvl::View {
class GlobalPointVisibility;
}

namespace Tvl::AppWidgets {

class SliceProjection;

// The slice's footprints sorted into curves: a pair (accepted, rejected) for
// every run of one file, in list order. A rebuild reuses the records in place,
// so the n-th run keeps the n-th pair.
class SliceCurveSet
{
public:
    // Hidden classes add no point; rejected points only show their visible kinds of
    // rejection; an accepted point with a height offset is drawn once more, rejected, at
    // its height before the shift.
    void rebuild(const Tvl::Data::FootprintPCollection_t &footprints,
        const SliceProjection &projection, const Tvl::View::GlobalPointVisibility &visibility);
    // As above with the horizontal position from xOf; with perChannel the runs are those of
    // one channel (the footprints' system id), which the curves then carry as their file id.
    void rebuild(const Tvl::Data::FootprintPCollection_t &footprints,
        const std::function<double(const Tvl::Data::PingBeam &)> &xOf,
        const Tvl::View::GlobalPointVisibility &visibility, bool perChannel);
    // Accepted curves unless their file is hidden; rejected ones only when shown at all.
    void updateVisibility(const std::set<int> &hiddenFileIds, bool showRejected);

    std::vector<SliceCurve> &accepted() { return m_accepted; }
    std::vector<SliceCurve> &rejected() { return m_rejected; }
    const std::vector<SliceCurve> &accepted() const { return m_accepted; }
    const std::vector<SliceCurve> &rejected() const { return m_rejected; }
    int acceptedCount() const { return m_acceptedCount; }
    int rejectedCount() const { return m_rejectedCount; }

    // "Points: Accepted:a Rejected:r (p%) Total Inspection Area:n".
    QString statisticsText(int inspectionAreaCount) const;

private:
    std::vector<SliceCurve> m_accepted;
    std::vector<SliceCurve> m_rejected;
    int m_acceptedCount = 0;
    int m_rejectedCount = 0;
};

} // namespace Tvl::AppWidgets
