#include "appwidgets/SliceEditor.h"

#include "appwidgets/SliceCurveSet.h"
#include "data/results/PingResult.h"
#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <set>

namespace Tvl::AppWidgets {

namespace {

constexpr quint8 rejectedBit = 0x01;
constexpr quint8 manualBit = 0x04;
constexpr quint8 filterBit = 0x08;
constexpr quint8 offsetBit = 0x10;
constexpr quint8 modifiedBit = 0x20;

// Height of a line sorted by x at x, between the two vertices around it.
double lineHeightAt(const std::vector<Tvl::Math::Point3D> &line, double x)
{
    const auto after = std::lower_bound(line.begin(), line.end(), x,
        [](const Tvl::Math::Point3D &vertex, double value) { return vertex.x < value; });
    if (after == line.end())
        return line.back().y;
    if (after == line.begin() || after->x == x)
        return after->y;
    const auto before = after - 1;
    return Tvl::Math::interpolateLinear(before->x, after->x, before->y, after->y, x, false);
}

} // namespace

SliceEditor::SliceEditor(
    const Tvl::Data::FootprintPCollection_t &footprints, const SliceCurveSet &curves)
    : m_footprints(footprints)
    , m_curves(curves)
{ }

bool SliceEditor::isRejected(int index) const
{
    return index >= 0 && size_t(index) < m_footprints.size()
        && (m_footprints[size_t(index)]->flags & rejectedBit);
}

std::pair<SliceEdit, SliceEdit> SliceEditor::fromSelection(
    const Tvl::Math::PolyLine3D &selection, int mode, const Options &options) const
{
    if (selection.count() < 3)
        return {};
    switch (mode) {
    case Accept:
        return { statusEdit(selection, true, options), SliceEdit() };
    case Reject:
        return { statusEdit(selection, false, options), SliceEdit() };
    case Interpolate:
        return { interpolation(selection), SliceEdit() };
    case Digitize:
        return digitizing(selection, options.changeHeightFileId);
    default:
        return {};
    }
}

SliceEdit SliceEditor::statusEdit(
    const Tvl::Math::PolyLine3D &selection, bool accept, const Options &options) const
{
    const Tvl::Math::PointInPolygon polygon(selection, false);
    SliceEdit edit;
    edit.kind = accept ? SliceEdit::Accept : SliceEdit::Reject;
    const std::vector<SliceCurve> &curves = accept ? m_curves.rejected() : m_curves.accepted();
    for (const SliceCurve &curve : curves) {
        if (!curve.visible || (options.clipSelected && curve.fileId != options.clipFileId))
            continue;
        for (size_t i = 0; i < curve.indices.size(); ++i) {
            const int index = curve.indices[i];
            // The rejected curve also draws shifted accepted points at their old height.
            if (isRejected(index) == accept && polygon.contains(curve.keys[int(i)], curve.values[int(i)]))
                edit.indices.push_back(index);
        }
    }
    return edit;
}

SliceEdit SliceEditor::interpolation(const Tvl::Math::PolyLine3D &selection) const
{
    const Tvl::Math::PointInPolygon polygon(selection, false);
    SliceEdit edit;
    edit.kind = SliceEdit::HeightChange;
    for (const SliceCurve &curve : m_curves.accepted()) {
        if (!curve.visible)
            continue;
        const int n = curve.keys.size();
        int i = 0;
        while (i < n) {
            if (!polygon.contains(curve.keys[i], curve.values[i])) {
                ++i;
                continue;
            }
            int end = i;
            while (end + 1 < n && polygon.contains(curve.keys[end + 1], curve.values[end + 1]))
                ++end;
            const int before = i - 1;
            const int after = end + 1;
            if (before >= 0 || after < n) {
                for (int j = i; j <= end; ++j) {
                    double height = 0.0;
                    if (before < 0)
                        height = curve.values[after];
                    else if (after >= n)
                        height = curve.values[before];
                    else
                        height = Tvl::Math::interpolateLinear(curve.keys[before],
                            curve.keys[after], curve.values[before], curve.values[after],
                            curve.keys[j], false);
                    edit.indices.push_back(curve.indices[size_t(j)]);
                    edit.heightDeltas.push_back(height - curve.values[j]);
                }
            }
            i = end + 1;
        }
    }
    return edit;
}

std::pair<SliceEdit, SliceEdit> SliceEditor::digitizing(
    const Tvl::Math::PolyLine3D &selection, int fileId) const
{
    SliceEdit accept;
    SliceEdit heights;
    accept.kind = SliceEdit::HeightChange;
    heights.kind = SliceEdit::HeightChange;
    if (fileId < 0)
        return {};
    Tvl::Math::PolyLine3D line = selection;
    line.sortVertices();
    line.removeDuplicatePoints(-1);
    if (line.isEmpty())
        return {};
    const std::vector<Tvl::Math::Point3D> &vertices = line.points();
    const double first = vertices.front().x;
    const double last = vertices.back().x;
    const auto addUnderLine = [&](const SliceCurve &curve, SliceEdit &edit) {
        for (size_t i = 0; i < curve.indices.size(); ++i) {
            const double x = curve.keys[int(i)];
            if (x < first || x > last)
                continue;
            edit.indices.push_back(curve.indices[i]);
            edit.heightDeltas.push_back(lineHeightAt(vertices, x) - curve.values[int(i)]);
        }
    };
    const std::vector<SliceCurve> &acceptedCurves = m_curves.accepted();
    for (size_t run = 0; run < acceptedCurves.size(); ++run) {
        const SliceCurve &curve = acceptedCurves[run];
        if (!curve.visible || curve.fileId != fileId)
            continue;
        addUnderLine(m_curves.rejected()[run], accept);
        addUnderLine(curve, heights);
    }
    // A shifted accepted point is in both curves: its accepted place decides.
    const std::set<int> moved(heights.indices.begin(), heights.indices.end());
    SliceEdit kept;
    for (size_t i = 0; i < accept.indices.size(); ++i) {
        if (moved.count(accept.indices[i]) != 0)
            continue;
        kept.indices.push_back(accept.indices[i]);
        heights.indices.push_back(accept.indices[i]);
        heights.heightDeltas.push_back(accept.heightDeltas[i]);
    }
    kept.kind = SliceEdit::Accept;
    return { kept, heights };
}

SliceEdit SliceEditor::forFile(bool accept, int fileId) const
{
    SliceEdit edit;
    edit.kind = accept ? SliceEdit::Accept : SliceEdit::Reject;
    if (fileId == -1)
        return edit;
    const std::vector<SliceCurve> &curves = accept ? m_curves.rejected() : m_curves.accepted();
    for (const SliceCurve &curve : curves) {
        if (curve.fileId != fileId)
            continue;
        for (const int index : curve.indices) {
            if (isRejected(index) == accept)
                edit.indices.push_back(index);
        }
    }
    return edit;
}

void SliceEditor::apply(const SliceEdit &edit, const Tvl::Data::FootprintPCollection_t &footprints)
{
    const bool withHeights = edit.heightDeltas.size() == edit.indices.size();
    for (size_t i = 0; i < edit.indices.size(); ++i) {
        const int index = edit.indices[i];
        if (index < 0 || size_t(index) >= footprints.size())
            continue;
        // The slice shows the provider's own records and edits them in place.
        auto &fp = const_cast<Tvl::Data::PingBeam &>(*footprints[size_t(index)]);
        fp.flags |= modifiedBit;
        if (edit.kind == SliceEdit::Reject) {
            fp.flags &= quint8(~filterBit);
            fp.flags |= rejectedBit | manualBit;
        } else if (edit.kind == SliceEdit::Accept) {
            fp.flags &= quint8(~(rejectedBit | filterBit));
        }
        if (withHeights && !edit.heightDeltas.empty()) {
            // Start from the offset the current height holds, not from a value left behind
            // while no offset applied.
            const bool pingApplies
                = fp.ping && (fp.ping->flags & Tvl::Data::PingResult::FlagApplyCorrections);
            const float held = (fp.flags & offsetBit) || pingApplies ? fp.verticalCorrection : 0.0f;
            // In single precision, as stored: a change and its undo then meet at exactly 0.
            const float offset = held + static_cast<float>(edit.heightDeltas[i]);
            if (offset == 0.0f) {
                fp.verticalCorrection = 0.0f;
                fp.flags &= quint8(~offsetBit);
            } else {
                fp.verticalCorrection = offset;
                fp.flags |= offsetBit;
            }
        }
    }
}

} // namespace Tvl::AppWidgets
