#include "mbecalc/backscatter/BackscatterIntensities.h"

#include "mbecalc/backscatter/BeamBackscatterCalculator.h"
#include "mbecalc/ping/PingRecord.h"

namespace Tvl::MbeCalc {

bool applyBackscatterIntensities(PingRecord &ping, const Data::IData *item)
{
    // The computation of the online results, so that a raw file processed again gives the
    // backscatter its recording showed.
    return BeamBackscatterCalculator(ping.beams, item).apply();
}

} // namespace Tvl::MbeCalc
