#include "calibration/AnalyzeResults.h"

double sAnalyzeResults::bestValue() const
{
    const sAnalyzeStep *best = nullptr;
    for (const sAnalyzeStep &step : steps) {
        if (!best || step.dQuality < best->dQuality)
            best = &step;
    }
    return best ? best->dValue : 0.0;
}
