#pragma once

#include <QColor>
#include <QString>

#include <vector>

class QWidget;

// A modal time plot of table curves (value over UTC time) in a dialog that keeps its geometry
// under the settings key.
struct PreviewCurve
{
    QString name;
    QColor colour;
    std::vector<double> times;
    std::vector<double> values;
};

void showTablePreview(QWidget *parent, const QString &title, const QString &settingsKey,
    const QString &tickFormat, const QString &axisLabel, const std::vector<PreviewCurve> &curves,
    bool legend);
