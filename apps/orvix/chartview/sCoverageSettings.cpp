#include "chartview/sCoverageSettings.h"

#include <tuple>

bool sCoverageSettings::operator==(const sCoverageSettings &o) const
{
    const auto tie = [](const sCoverageSettings &s) {
        return std::tie(s.ShowCoverage, s.DrawSwathLine, s.SwathLine, s.SwathLinePenWidth,
            s.DrawPortLine, s.PortLine, s.PortLinePenWidth, s.DrawStbdLine, s.StbdLine,
            s.StbdLinePenWidth);
    };
    return tie(*this) == tie(o);
}
