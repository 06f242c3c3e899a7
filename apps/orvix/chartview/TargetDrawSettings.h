#pragma once

#include <QColor>

// How the AIS target layer draws: copied into every render job.
struct TargetDrawSettings
{
    QColor highlightColor = QColor(230, 230, 109, 190);
    QColor lostColor = QColor(200, 10, 50, 200);
    double markLostAge = 360.0; // seconds
    double hideLostAge = 480.0; // seconds
    bool overruleStatusOnSog = false;
    double overruleSog = 0.2; // knots
    int opacity = 200;
};
