#pragma once

#include "decode/heave/IDelayedHeaveReader.h"

#include <QColor>
#include <QString>

#include <vector>

class QWidget;

namespace Tvl::AppWidgets {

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

// Real-time heave, delayed heave and their difference over the first records of a table.
void showDelayedHeavePreview(QWidget *parent,
    const std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample> &samples,
    const QString &fileName, const QString &settingsKey);

} // namespace Tvl::AppWidgets
