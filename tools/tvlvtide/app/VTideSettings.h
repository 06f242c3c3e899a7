#pragma once

#include <QString>

class QSettings;

// The virtual tide tool's settings: UDP input and output, output rate, averaging period and
// the accepted position modes.
struct VTideSettings
{
    static const QString groupName;

    int inputPortNumber = 2000;
    QString inputIPAddress = QStringLiteral("0.0.0.0");
    int outputPortNumber = 2012;
    QString outputIPAddress = QStringLiteral("127.0.0.1");
    double outputRate = 1.0; // Hz
    int averageTime = 60; // seconds
    int minPosMode = 3;
    int maxPosMode = 3;

    // Starts from the defaults; a missing key keeps its default; the upper mode is raised to
    // the lower one.
    void read(QSettings &settings);
    void write(QSettings &settings) const;

    // The interval of the output timer. A rate of 0 or less would send without pause: it
    // counts as 1 Hz.
    int outputIntervalMs() const;
};
