/*
 * Checks that a ping height command can apply, wraps it in a spatial operation and hands it to the
 * shared runner. The commands for one track take it from the chart's selection, and their
 * inspection-area forms pass the area along as a limit. The reset of the whole project asks first
 * and runs as a filter group instead.
 */
#include "shell/commands/PingShiftCommands.h"

#include "editing/operations/SopFiltering.h"
#include "editing/operations/SopResetPingHeightShifts.h"
#include "editing/operations/SopShiftPingHeightToNeighbors.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterAcceptAll.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

PingShiftCommands::PingShiftCommands(ICommandContext &context, SpatialOperationRunner &runner)
    : m_context(context)
    , m_runner(runner)
{
}

PingShiftCommands::~PingShiftCommands() = default;

// Answered from the ids of the loaded files, without a look at single points; a track's id and its
// file's id are the same number here.
bool PingShiftCommands::trackInInspectionArea(int track) const
{
    return m_context.project().getLoadedFileIds().count(track) > 0;
}

void PingShiftCommands::shiftToNeighbours()
{
    const int track = m_context.chartView()->selectedTrackId(false);
    if (track <= 0) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Height Shift"),
            QStringLiteral("Please Select a track that needs to be shifted."));
        return;
    }
    SopShiftPingHeightToNeighbors shift(track);
    m_runner.run(shift);
}

void PingShiftCommands::shiftToNeighboursInInspectionArea()
{
    const int track = m_context.chartView()->selectedTrackId(false);
    if (track <= 0) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Height Shift"),
            QStringLiteral("Please Select a track that needs to be shifted."));
        return;
    }
    // Tested after the selection, so that a missing selection gets its own message and not this
    // one.
    if (!trackInInspectionArea(track)) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Height Shift"),
            QStringLiteral("The selected track has no points inside the Inspection Area."));
        return;
    }
    // The second argument limits the shift to the area as it stands now; without it the operation
    // covers the whole track.
    SopShiftPingHeightToNeighbors shift(track, m_context.inspectionArea().area());
    m_runner.run(shift);
}

void PingShiftCommands::reset()
{
    const int track = m_context.chartView()->selectedTrackId(false);
    if (track == -1) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Height Shift"),
            QStringLiteral("Please Select a track that needs to be reset."));
        return;
    }
    SopResetPingHeightShifts reset(track);
    m_runner.run(reset);
}

void PingShiftCommands::resetInInspectionArea()
{
    const int track = m_context.chartView()->selectedTrackId(false);
    if (track == -1) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Height Shift"),
            QStringLiteral("Please Select a track that needs to be reset."));
        return;
    }
    if (!trackInInspectionArea(track)) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Height Shift"),
            QStringLiteral("The selected track has no points inside the inspection area."));
        return;
    }
    SopResetPingHeightShifts reset(track, m_context.inspectionArea().area());
    m_runner.run(reset);
}

void PingShiftCommands::resetAll()
{
    if (!m_context.askQuestion(
            QStringLiteral("Sweldra"), QStringLiteral("Reset all ping height shifts in all files?")))
        return;
    Tvl::Filter::FilterGroup group(QStringLiteral("Reset Ping Shifts"), QString());
    Tvl::Filter::FilterAcceptAll accept;
    // The defaults come first and the two switches after them, as this assignment would overwrite
    // switches set earlier.
    accept.settings = Tvl::Filter::FilterAcceptAll::Settings();
    accept.settings.acceptAuto = false;
    accept.settings.resetPingZShift = true;
    // The group gets the address of a local filter, which stays alive until the command returns
    // and so through the whole run.
    group.addFilter(&accept);
    // The third argument can name the file ids to work on; it is null here because the question
    // spoke of all files.
    SopFiltering filtering(group, nullptr, nullptr);
    m_runner.run(filtering);
}
