#include "mbecalc/nav/PosSource.h"

#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavUncertaintyDefaults.h"
#include "mbecalc/nav/PositionRecord.h"

#include <cmath>

namespace Tvl::MbeCalc {

PosSource::~PosSource() = default;

bool PosSource::isDerived() const
{
    return false;
}

int PosSource::matchesLocation(int) const
{
    return NoMatch;
}

int PosSource::secondSystemId() const
{
    return 0;
}

int PosSource::linkedVehicleId() const
{
    return 0;
}

SurveyConfig::OffsetLocation PosSource::targetLocation() const
{
    return SurveyConfig::OffsetLocation();
}

void PosSource::combineErrors(PositionRecord &record, double errorH, double errorV) const
{
    double startH = 0.0;
    double startV = 0.0;
    if (m_manager) {
        const NavUncertaintyDefaults &defaults = m_manager->uncertaintyDefaults();
        const bool recordHasErrors = record.errorH != 0.0f || record.errorV != 0.0f;
        if (defaults.positionUsesSensorErrors && recordHasErrors) {
            startH = record.errorH;
            startV = record.errorV;
        } else {
            startH = defaults.positionErrorH;
            startV = defaults.positionErrorV;
        }
    }
    record.errorH = float(std::sqrt(startH * startH + errorH * errorH));
    record.errorV = float(std::sqrt(startV * startV + errorV * errorV));
}

} // namespace Tvl::MbeCalc
