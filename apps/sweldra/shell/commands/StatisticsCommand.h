#pragma once

#include "statistics/StatisticsReport.h"

class ICommandContext;
class ProjectManagement;

// "Show Survey Statistics": the statistics dialog over the project's grid, with the points
// files' times, the tracks' lengths, the favourite areas and the survey boundary.
class StatisticsCommand
{
public:
    explicit StatisticsCommand(ICommandContext &context);

    // With holesShown the holes the dialog found become the project's, shown on the chart.
    void open(bool holesShown = false);
    // The enabled and disabled files' recording times and tracks' lengths; firstTime the
    // earliest start of a file, 0 without one.
    static StatisticsReport::TrackStatistics trackStatistics(
        const ProjectManagement &project, double &firstTime);

private:
    ICommandContext &m_context;
};
