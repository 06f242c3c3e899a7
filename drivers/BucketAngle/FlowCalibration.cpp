/*
 * Turns averaged flow-meter readings into a calibration and words the question that offers it to
 * the operator. Points are split into closed and open groups: both groups together give offset and
 * scale, one group gives the offset alone, and no points leave the result invalid. The question is
 * built from the stored result, so it belongs after a computation that came back valid.
 */
#include "FlowCalibration.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Each point weighs the same, whatever its Count. An empty group also returns 0.0, so callers must
// look at count to tell it from a real mean of zero.
double meanOf(const QList<FlowCalibrationPoint> &points, bool open, int &count)
{
    double sum = 0.0;
    count = 0;
    for (const FlowCalibrationPoint &point : points) {
        if (point.IsOpen == open) {
            sum += point.Mean;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

FlowCalibration FlowCalibration::compute(const QList<FlowCalibrationPoint> &points, double dgMin,
    double dgMax, double extraScale, double configuredScale)
{
    FlowCalibration result;
    int closedCount = 0;
    int openCount = 0;
    const double closedMean = meanOf(points, false, closedCount);
    const double openMean = meanOf(points, true, openCount);
    result.valid = closedCount > 0 || openCount > 0;
    if (closedCount > 0 && openCount > 0) {
        result.full = true;
        const double v = std::min(closedMean, openMean);
        const double u = std::max(closedMean, openMean);
        result.minimumMean = v;
        result.maximumMean = u;
        // Equal means would divide by zero below, and equal limits would give scale 0 and then
        // divide by it, so both cases fall back to neutral values.
        if (u == v || dgMin == dgMax) {
            result.offset = 0.0;
            result.scale = 1.0;
        } else {
            // Solves (mean + offset) * scale = length at both ends. Means 11 and 21 with limits 2
            // and 4 give scale 0.2 and offset 4 / 0.2 - 21 = -1; check: (11 - 1) * 0.2 = 2.
            result.scale = (dgMax - dgMin) / (u - v);
            result.offset = dgMax / result.scale - u;
        }
        return result;
    }
    if (!result.valid) {
        return result;
    }
    const double mean = closedCount > 0 ? closedMean : openMean;
    result.minimumMean = mean;
    // With points from one end only, closed stands for the longest cylinder and open for the
    // shortest.
    result.usedMaximum = closedCount > 0;
    result.usedLength = result.usedMaximum ? dgMax : dgMin;
    // The existing scale factors stay in force here, so the length is divided by them first:
    // length 4, product 0.5 and mean 7 give offset 8 - 7 = 1.
    const double w = extraScale * configuredScale;
    result.offset = w == 0.0 ? 0.0 : result.usedLength / w - mean;
    result.scale = 1.0;
    return result;
}

QString FlowCalibration::question(double configuredOffset, double configuredScale) const
{
    QString text;
    if (full) {
        text = QStringLiteral("There is enough data for a full calibration.\n")
            + QStringLiteral("Min Flow Value:") + number(minimumMean, 2)
            + QStringLiteral(", Max Flow Value: ") + number(maximumMean, 2) + QStringLiteral(".\n")
            + QStringLiteral(" The new offset = ") + number(offset, 4)
            + QStringLiteral(" and new scale factor = ") + number(scale, 4) + QStringLiteral(".");
    } else {
        text = QStringLiteral("There is only enough data for calibrating the offset (C-O),\n")
            + QStringLiteral("Mean Flow Value: ") + number(minimumMean, 2)
            + QStringLiteral(", Used length: ") + number(usedLength, 2) + QStringLiteral("(")
            + (usedMaximum ? QStringLiteral("Maximum Length") : QStringLiteral("Minimum Length"))
            + QStringLiteral(").\n") + QStringLiteral(" The new offset = ") + number(offset, 4)
            + QStringLiteral(".");
        if (configuredOffset != 0.0 || configuredScale != 1.0) {
            text += QStringLiteral("Using C-O (") + number(configuredOffset, 4)
                + QStringLiteral(")") + QStringLiteral(" and scale factor + (")
                + number(configuredScale, 4) + QStringLiteral(") from the survey configuration.");
        }
    }
    return text + QStringLiteral("\n\nApply Calibration Now?");
}
