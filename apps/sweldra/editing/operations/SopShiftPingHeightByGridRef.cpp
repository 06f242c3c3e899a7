#include "editing/operations/SopShiftPingHeightByGridRef.h"

#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "project/SpatialAccessor.h"
#include "util/IProgress.h"

#include <QCoreApplication>

namespace {

constexpr int32_t referenceLayer = 1;

QString tr(const char *text)
{
    return QCoreApplication::translate("SopShiftPingHeightByGridRef", text);
}

} // namespace

int SopShiftPingHeightByGridRef::undoKind() const
{
    return UndoHeightShiftByGridReference;
}

QString SopShiftPingHeightByGridRef::name() const
{
    return QStringLiteral("Ping Height Shift by Grid Reference");
}

bool SopShiftPingHeightByGridRef::resultMessage(QString &text, bool &isWarning) const
{
    if (applied == 0 && notFound == 0)
        return false;
    isWarning = notFound > 0 || applied == 0;
    if (applied == 0)
        text = tr("No height shifts were applied. Please check that the grid reference layer is "
                  "properly filled.");
    else if (notFound > 0)
        text = tr("No height shift value found for ") + QString::number(notFound)
            + tr(" pings. Please Check reference layer for holes.");
    else
        text = tr("Shifting OK, mean shift is ")
            + QString::number(sumOfShifts / double(applied), 'f', 2) + QLatin1Char('.');
    text += QStringLiteral("\n[Ping Summary : Applied: %1, Reference not found: %2]")
                .arg(applied)
                .arg(notFound);
    return true;
}

ISpatialOperation::OperationResult SopShiftPingHeightByGridRef::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(tr("Applying Height Shift(s)"));
    progress.setProgress(0);
    applied = notFound = 0;
    sumOfShifts = 0.0;
    Tvl::Grid::Grid &grid = accessor.getGrid();
    if (grid.layerCount() <= referenceLayer)
        return Done;
    Tvl::Grid::ToolCellFinder reference(grid, referenceLayer);
    PingShiftWriter writer(accessor);
    const bool finished
        = forEachEnabledPing(accessor, progress, [&](const Tvl::Data::PingResult &ping) {
              const auto cell = reference.valueAt(ping.tdEasting, ping.tdNorthing);
              if (!cell || cell->isEmpty()) {
                  ++notFound;
                  return;
              }
              const double shift = cell->mean();
              ++applied;
              sumOfShifts += shift;
              writer.shift(ping, shift);
          });
    return finished ? Done : Cancelled;
}
