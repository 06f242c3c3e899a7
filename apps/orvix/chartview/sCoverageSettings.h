#pragma once

#include <QColor>

// How a multibeam's coverage is drawn on the chart.
struct sCoverageSettings
{
    bool ShowCoverage = true;
    bool DrawSwathLine = true;
    QColor SwathLine = Qt::black;
    int SwathLinePenWidth = 2;
    bool DrawPortLine = true;
    QColor PortLine = Qt::red;
    int PortLinePenWidth = 2;
    bool DrawStbdLine = true;
    QColor StbdLine = Qt::green;
    int StbdLinePenWidth = 2;

    bool operator==(const sCoverageSettings &other) const;
    bool operator!=(const sCoverageSettings &other) const { return !(*this == other); }
};
