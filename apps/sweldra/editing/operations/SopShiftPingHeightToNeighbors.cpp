#include "editing/operations/SopShiftPingHeightToNeighbors.h"

#include "data/results/PingBeam.h"
#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "math/PolyLine3D.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

using Tvl::Data::PingResult;

namespace {

constexpr int MinimumFootprints = 6;

QString tr(const char *text)
{
    return QCoreApplication::translate("SopShiftPingHeightToNeighbors", text);
}

// Moves the pings of the given files out of the query into their own list.
Tvl::Sp::FileQueryResults takeFiles(Tvl::Sp::FileQueryResults &query, int32_t a, int32_t b)
{
    Tvl::Sp::FileQueryResults taken;
    Tvl::Sp::FileQueryResults rest;
    for (auto &file : query)
        (file.fileId == a || file.fileId == b ? taken : rest).push_back(std::move(file));
    query = std::move(rest);
    return taken;
}

} // namespace

SopShiftPingHeightToNeighbors::SopShiftPingHeightToNeighbors(
    int32_t fileId, const std::optional<Tvl::Math::OrientedBox2D> &area)
    : m_fileId(fileId)
    , m_area(area)
{ }

int SopShiftPingHeightToNeighbors::undoKind() const
{
    return UndoHeightShiftToNeighbors;
}

QString SopShiftPingHeightToNeighbors::name() const
{
    return QStringLiteral("Shift Ping Heights To Neighbors [ID:%1]").arg(m_fileId);
}

QString SopShiftPingHeightToNeighbors::nameDigits(const QString &name)
{
    QString digits;
    for (const QChar c : name)
        if (c.isDigit())
            digits += c;
    return digits;
}

int32_t SopShiftPingHeightToNeighbors::findTwin(
    const Tvl::Sp::Index &index, const Tvl::Sp::FileQueryResults &query) const
{
    const auto track = index.find(m_fileId);
    const QString digits = nameDigits(QString::fromStdWString(track->second.name));
    if (digits.isEmpty())
        return -1;
    for (const auto &file : query) {
        if (file.fileId == m_fileId)
            continue;
        const auto other = index.find(file.fileId);
        if (other == index.end())
            continue;
        if (nameDigits(QString::fromStdWString(other->second.name)) == digits
            && std::abs(other->second.startTime - track->second.startTime) < 1.0
            && std::abs(other->second.endTime - track->second.endTime) < 1.0)
            return file.fileId;
    }
    return -1;
}

ISpatialOperation::OperationResult SopShiftPingHeightToNeighbors::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(tr("Looking up data"));
    Tvl::Sp::Index &index = accessor.getIndex();
    const auto track = index.find(m_fileId);
    if (track == index.end())
        return Failed;
    Tvl::Sp::FileQueryResults query;
    if (!index.queryPingsInArea(query, m_area ? *m_area : track->second.footprint, -1))
        return Failed;

    m_twinId = findTwin(index, query);
    Tvl::Math::OrientedBox2D working = track->second.footprint;
    if (m_twinId >= 0) {
        Tvl::Math::PolyLine3D corners = track->second.footprint.toPolyLine();
        // The twin's outline is kept: the loop reads its points.
        const Tvl::Math::PolyLine3D twin = index.find(m_twinId)->second.footprint.toPolyLine();
        for (const auto &p : twin.points())
            corners.addPoint(p);
        working.fitToLine(corners, false);
        if (!m_area) {
            query.clear();
            if (!index.queryPingsInArea(query, working, -1))
                return Failed;
        }
    }
    Tvl::Sp::FileQueryResults shifted = takeFiles(query, m_fileId, m_twinId);

    progress.setText(tr("Gridding Neighbors [1/3]"));
    Tvl::Grid::Grid &projectGrid = accessor.getGrid();
    Tvl::Grid::Grid neighbours;
    neighbours.setOrigin(
        projectGrid.centre().x, projectGrid.centre().y, projectGrid.cellSize(), false);
    {
        Tvl::Grid::GridUpdater updater(neighbours, 0);
        auto pings = accessor.createPingIterator(query);
        while (pings->next()) {
            // A ping that meets the working area brings all of its footprints, so that the
            // cells along the area's edge average the whole neighbourhood.
            if (pings->currentArea().intersects(working)) {
                for (const auto &beam : pings->ping().beams)
                    updater.addPoint(beam.easting, beam.northing, Tvl::Data::getBeamZ(beam),
                        !(beam.flags & PingResult::BeamFlagRejected));
            }
            if (progress.setProgress(pings->progress()))
                return Cancelled;
        }
    }

    progress.setText(tr("Calculating Shifts [2/3]"));
    m_samples.clear();
    Tvl::Grid::ToolCellFinder finder(neighbours, 0);
    auto pings = accessor.createPingIterator(shifted);
    while (pings->next()) {
        double sum = 0.0;
        int32_t count = 0;
        for (const auto &beam : pings->ping().beams) {
            if (beam.flags & PingResult::BeamFlagRejected)
                continue;
            const auto cell = finder.valueAt(beam.easting, beam.northing);
            if (!cell || cell->count() == 0)
                continue;
            sum += Tvl::Data::getBeamZ(beam) - cell->mean();
            ++count;
        }
        if (count >= MinimumFootprints)
            m_samples.add(pings->ping().time, sum, count);
        if (progress.setProgress(pings->progress()))
            return Cancelled;
    }
    if (m_samples.isEmpty())
        return Failed;

    progress.setText(tr("Apply Ping Shifts [3/3]"));
    m_samples.sortAndMerge();
    PingShiftWriter writer(accessor);
    pings = accessor.createPingIterator(shifted);
    while (pings->next()) {
        PingResult ping = pings->ping();
        const double v = m_samples.valueAt(ping.time);
        ping.resetMarks(false);
        ping.verticalCorrection = float(double(ping.verticalCorrection) - v);
        ping.flags |= PingResult::FlagApplyCorrections;
        ping.correctionEdited = true;
        writer.write(ping);
        if (progress.setProgress(pings->progress()))
            return Cancelled;
    }
    return Done;
}
