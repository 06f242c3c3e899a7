#include "shell/commands/FootprintCommands.h"

#include "history/UndoKind.h"
#include "editing/dialogs/DiaEditFootPrints.h"
#include "editing/dialogs/FootprintInfo.h"
#include "project/ProjectManagement.h"
#include "shell/ViewContextMenuBuilder.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"
#include "views/ChartView.h"

#include <QApplication>
#include <QClipboard>

FootprintCommands::FootprintCommands(ICommandContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{ }

FootprintCommands::~FootprintCommands() = default;

const Tvl::Data::PingBeam *FootprintCommands::footprintOf(const QObject *entry)
{
    return entry ? entry->property("fp").value<const Tvl::Data::PingBeam *>() : nullptr;
}

void FootprintCommands::OnCopyPointToClipboard()
{
    const Tvl::Data::PingBeam *fp = footprintOf(sender());
    if (!fp)
        return;
    const Tvl::Sp::Index &index = m_context.project().getIndex();
    const auto entry = index.find(fp->fileId);
    QString path = entry == index.end() ? QString() : index.getFilePath(entry);
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        path.truncate(dot);
    QApplication::clipboard()->setText(formatFootprintInfo(path, *fp, false));
}

void FootprintCommands::editInspectionArea(
    const Tvl::Data::PingBeam *single, const std::function<void()> &sliceChanged)
{
    ProjectManagement &project = m_context.project();
    const Tvl::Data::FootprintPCollection_t &inside = project.inspection().insideBeams();
    if (!single && inside.empty()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Edit Points"),
            QStringLiteral("No footprints loaded in inspection area, select area first."));
        return;
    }
    DiaEditFootPrints dialog(project.getGrid(), inside, single, m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaEditFootPrints"));
    if (!dialog.isConfirmed() || !m_context.runDialog(dialog))
        return;
    // The inspection area's own soundings, which the commit writes back.
    std::vector<Tvl::Data::PingBeam *> footprints = project.inspection().editableInsideBeams();
    if (!dialog.writeBackEdits(footprints))
        return;
    const bool committed = project.commitPointEdits(false, UndoEditByList, QString());
    m_context.informRefusedEdits(QStringLiteral("Edit Points"), project.refusedPointEditsNotice());
    m_context.informNotices(QStringLiteral("Edit Points"), project.takeNotices());
    if (committed) {
        m_context.chartView()->refreshAll(false);
        if (sliceChanged)
            sliceChanged();
    }
}
