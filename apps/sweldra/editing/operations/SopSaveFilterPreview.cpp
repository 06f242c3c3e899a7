#include "editing/operations/SopSaveFilterPreview.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingEditList.h"
#include "history/UndoKind.h"
#include "project/SpatialAccessor.h"
#include "util/IProgress.h"

SopSaveFilterPreview::SopSaveFilterPreview(const std::vector<Tvl::Data::PingResult> &previewPings)
    : m_pings(previewPings)
{ }

int SopSaveFilterPreview::undoKind() const
{
    return UndoSaveFilterPreview;
}

ISpatialOperation::OperationResult SopSaveFilterPreview::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(QStringLiteral("Saving Preview Changes"));
    const size_t count = m_pings.size();
    for (size_t i = 0; i < count; ++i) {
        Tvl::Sp::PingEditList edits;
        edits.addPings(m_pings[i]);
        if (!edits.isEmpty())
            accessor.writePingEdits(edits);
        if (progress.setProgress(int(i * 100 / count)))
            return Cancelled;
    }
    return Done;
}
