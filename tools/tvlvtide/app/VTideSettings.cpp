#include "tvlvtide/app/VTideSettings.h"

#include <QSettings>

#include <cmath>

const QString VTideSettings::groupName = QStringLiteral("VTideSettings");

void VTideSettings::read(QSettings &settings)
{
    *this = VTideSettings();
    settings.beginGroup(groupName);
    inputPortNumber = settings.value(QStringLiteral("InputPortNumber"), inputPortNumber).toInt();
    inputIPAddress = settings.value(QStringLiteral("InputIPAddress"), inputIPAddress).toString();
    outputPortNumber = settings.value(QStringLiteral("OutputPortNumber"), outputPortNumber).toInt();
    outputIPAddress = settings.value(QStringLiteral("OutputIPAddress"), outputIPAddress).toString();
    outputRate = settings.value(QStringLiteral("OutputRate"), outputRate).toDouble();
    averageTime = settings.value(QStringLiteral("AverageTime"), averageTime).toInt();
    minPosMode = settings.value(QStringLiteral("MinPosMode"), minPosMode).toInt();
    maxPosMode = settings.value(QStringLiteral("MaxPosMode"), maxPosMode).toInt();
    settings.endGroup();
    if (maxPosMode < minPosMode)
        maxPosMode = minPosMode;
}

void VTideSettings::write(QSettings &settings) const
{
    settings.beginGroup(groupName);
    settings.setValue(QStringLiteral("InputPortNumber"), inputPortNumber);
    settings.setValue(QStringLiteral("InputIPAddress"), inputIPAddress);
    settings.setValue(QStringLiteral("OutputPortNumber"), outputPortNumber);
    settings.setValue(QStringLiteral("OutputIPAddress"), outputIPAddress);
    settings.setValue(QStringLiteral("OutputRate"), outputRate);
    settings.setValue(QStringLiteral("AverageTime"), averageTime);
    settings.setValue(QStringLiteral("MinPosMode"), minPosMode);
    settings.setValue(QStringLiteral("MaxPosMode"), maxPosMode);
    settings.endGroup();
}

int VTideSettings::outputIntervalMs() const
{
    const double rate = outputRate > 0.0 && std::isfinite(outputRate) ? outputRate : 1.0;
    return std::max(1, static_cast<int>(1000.0 / rate));
}
