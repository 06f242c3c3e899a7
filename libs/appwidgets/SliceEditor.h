#pragma once

#include "appwidgets/SliceEdit.h"
#include "data/results/PingBeam.h"

#include <utility>

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::AppWidgets {

class SliceCurveSet;

// Turns what the user drew in the slice view into edits of the slice's
// footprints, and applies them to the records in memory.
class SliceEditor
{
public:
    // The cursor modes that make edits.
    enum Mode
    {
        Accept = 2,
        Reject = 3,
        Interpolate = 4,
        Digitize = 5
    };

    struct Options
    {
        bool clipSelected = false;
        int clipFileId = -1;
        int changeHeightFileId = -1;
    };

    SliceEditor(const Tvl::Data::FootprintPCollection_t &footprints, const SliceCurveSet &curves);

    // The two edits a selection (plot x, height) makes, to be applied in order; either may
    // be empty. Digitising gives the accept of the rejected points under the line first,
    // then the height change of every point of the file under it.
    std::pair<SliceEdit, SliceEdit> fromSelection(
        const Tvl::Math::PolyLine3D &selection, int mode, const Options &options) const;
    // Every drawn point of the file whose status would change, shown or not.
    SliceEdit forFile(bool accept, int fileId) const;

    // Marks every footprint modified and changes its status and height offset.
    static void apply(const SliceEdit &edit, const Tvl::Data::FootprintPCollection_t &footprints);

private:
    bool isRejected(int index) const;
    SliceEdit statusEdit(const Tvl::Math::PolyLine3D &selection, bool accept,
        const Options &options) const;
    SliceEdit interpolation(const Tvl::Math::PolyLine3D &selection) const;
    std::pair<SliceEdit, SliceEdit> digitizing(
        const Tvl::Math::PolyLine3D &selection, int fileId) const;

    const Tvl::Data::FootprintPCollection_t &m_footprints;
    const SliceCurveSet &m_curves;
};

} // namespace Tvl::AppWidgets
