#include "appwidgets/SliceCurveSet.h"

#include "appwidgets/SliceProjection.h"
#include "view/GlobalPointVisibility.h"

#include <QCoreApplication>

namespace Tvl::AppWidgets {

namespace {

constexpr quint8 rejectedBit = 0x01;
constexpr quint8 offsetBit = 0x10;

bool classShown(const Tvl::View::GlobalPointVisibility &visibility, int classification)
{
    return classification >= int(visibility.classVisible.size())
        || visibility.classVisible[size_t(classification)];
}

} // namespace

void SliceCurveSet::rebuild(const Tvl::Data::FootprintPCollection_t &footprints,
    const SliceProjection &projection, const Tvl::View::GlobalPointVisibility &visibility)
{
    rebuild(
        footprints, [&projection](const Tvl::Data::PingBeam &fp) { return projection.profileX(fp); },
        visibility, false);
}

void SliceCurveSet::rebuild(const Tvl::Data::FootprintPCollection_t &footprints,
    const std::function<double(const Tvl::Data::PingBeam &)> &xOf,
    const Tvl::View::GlobalPointVisibility &visibility, bool perChannel)
{
    m_acceptedCount = 0;
    m_rejectedCount = 0;
    size_t runs = 0;
    int previousFile = 0;
    for (size_t i = 0; i < footprints.size(); ++i) {
        const Tvl::Data::PingBeam &fp = *footprints[i];
        const bool rejected = fp.flags & rejectedBit;
        if (rejected)
            ++m_rejectedCount;
        else
            ++m_acceptedCount;
        const int runKey = perChannel ? fp.systemId : fp.fileId;
        if (runs == 0 || runKey != previousFile) {
            if (runs == m_accepted.size()) {
                m_accepted.emplace_back();
                m_rejected.emplace_back();
            }
            m_accepted[runs].clearPoints();
            m_rejected[runs].clearPoints();
            m_accepted[runs].fileId = runKey;
            m_rejected[runs].fileId = runKey;
            ++runs;
            previousFile = runKey;
        }
        if (!classShown(visibility, fp.classification))
            continue;
        const double x = xOf(fp);
        const double z = Tvl::Data::getBeamZ(fp);
        const int index = static_cast<int>(i);
        if (!rejected) {
            m_accepted[runs - 1].addPoint(x, z, index);
            if (fp.flags & offsetBit)
                m_rejected[runs - 1].addPoint(x, z - double(fp.verticalCorrection), index);
        } else if (visibility.isRejectionShown(fp.flags)) {
            m_rejected[runs - 1].addPoint(x, z, index);
        }
    }
    m_accepted.resize(runs);
    m_rejected.resize(runs);
}

void SliceCurveSet::updateVisibility(const std::set<int> &hiddenFileIds, bool showRejected)
{
    for (SliceCurve &curve : m_accepted)
        curve.visible = hiddenFileIds.count(curve.fileId) == 0;
    for (SliceCurve &curve : m_rejected)
        curve.visible = showRejected && hiddenFileIds.count(curve.fileId) == 0;
}

QString SliceCurveSet::statisticsText(int inspectionAreaCount) const
{
    const int total = m_acceptedCount + m_rejectedCount;
    const double percent = total > 0 ? double(m_rejectedCount) * 100.0 / double(total) : 0.0;
    return QCoreApplication::translate("SliceViewPlot", "Points: Accepted:")
        + QString::number(m_acceptedCount)
        + QCoreApplication::translate("SliceViewPlot", " Rejected:")
        + QString::number(m_rejectedCount) + QStringLiteral(" (")
        + QString::number(percent, 'f', 1)
        + QCoreApplication::translate("SliceViewPlot", "%) Total Inspection Area:")
        + QString::number(inspectionAreaCount);
}

} // namespace Tvl::AppWidgets
