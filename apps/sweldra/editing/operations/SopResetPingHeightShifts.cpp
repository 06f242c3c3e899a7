/*
 * Takes the applied height correction off the pings of one file. It queries the pings in an area,
 * passes over those without the correction flag and writes a changed copy of each of the others.
 * Where no area was given, the file's own footprint from the index serves as one.
 */
#include "editing/operations/SopResetPingHeightShifts.h"

#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QCoreApplication>

using Tvl::Data::PingResult;

SopResetPingHeightShifts::SopResetPingHeightShifts(
    int32_t fileId, const std::optional<Tvl::Math::OrientedBox2D> &area)
    : m_fileId(fileId)
    , m_area(area)
{ }

int SopResetPingHeightShifts::undoKind() const
{
    return UndoResetHeightShifts;
}

QString SopResetPingHeightShifts::name() const
{
    return QStringLiteral("Reset Ping Height Shifts [ID:%1]").arg(m_fileId);
}

ISpatialOperation::OperationResult SopResetPingHeightShifts::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(
        QCoreApplication::translate("SopResetPingHeightShifts", "Looking up data [1/2]"));
    Tvl::Sp::Index &index = accessor.getIndex();
    const auto entry = index.find(m_fileId);
    if (entry == index.end())
        return Failed;
    const Tvl::Math::OrientedBox2D area = m_area ? *m_area : entry->second.footprint;
    Tvl::Sp::FileQueryResults query;
    if (!index.queryPingsInArea(query, area, m_fileId))
        return Failed;
    progress.setText(QCoreApplication::translate("SopResetPingHeightShifts", "Reset Shifts [2/2]"));
    PingShiftWriter writer(accessor);
    auto pings = accessor.createPingIterator(query);
    while (pings->next()) {
        const PingResult &ping = pings->ping();
        // A ping without the flag is not rewritten, whatever its verticalCorrection holds, so the
        // run writes only pings it changes.
        if (ping.fileId == m_fileId && (ping.flags & PingResult::FlagApplyCorrections)) {
            PingResult reset = ping;
            reset.verticalCorrection = 0.0f;
            // Clears this one bit and keeps the ping's other flags. The cast brings the int that ~
            // yields back to 16 bits.
            reset.flags &= quint16(~PingResult::FlagApplyCorrections);
            reset.resetMarks(false);
            reset.correctionEdited = true;
            writer.write(reset);
        }
        if (progress.setProgress(pings->progress()))
            return Cancelled;
    }
    return Done;
}
