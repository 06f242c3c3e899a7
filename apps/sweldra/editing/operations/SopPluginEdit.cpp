/*
 * Puts the pings a plug-in changed into one PingEditList and writes it through the accessor in a
 * single call. The pings are held by reference, so the caller's vector has to live until execute
 * has returned.
 */
#include "editing/operations/SopPluginEdit.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingEditList.h"
#include "history/UndoKind.h"
#include "project/SpatialAccessor.h"
#include "util/IProgress.h"

SopPluginEdit::SopPluginEdit(const QString &text, const std::vector<Tvl::Data::PingResult> &pings,
    bool updateGrid, bool showProgress)
    : m_text(text)
    , m_pings(pings)
    , m_updateGrid(updateGrid)
    , m_showProgress(showProgress)
{ }

int SopPluginEdit::undoKind() const
{
    return UndoPluginEdit;
}

ISpatialOperation::OperationResult SopPluginEdit::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setProgress(20);
    Tvl::Sp::PingEditList edits;
    edits.addPings(m_pings);
    progress.setProgress(50);
    accessor.writePingEdits(edits);
    progress.setProgress(100);
    return Done;
}
