#include "mbecalc/tpu/TpuNavigationUpdate.h"

#include "data/raw/RawDataMbe.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PositionRecord.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "surveyconfig/settings/TpuSetup.h"

namespace Tvl::MbeCalc {

TpuNavigationUpdate::TpuNavigationUpdate(INavManagerAccess &navigation, std::int32_t calcMode)
    : m_navigation(navigation)
    , m_calcMode(calcMode)
{ }

bool TpuNavigationUpdate::updateFromNavigation(
    SystemTpuTable &table, std::int32_t systemId, double t)
{
    SystemTpuParameters *p = table.find(systemId);
    if (!p)
        return false;
    NavManager *manager = m_navigation.getNavManager(p->vehicleId);
    if (!manager)
        return false;

    // The navigation keeps position errors in coordinate units, the table
    // in metres.
    const double unitScale = table.unitScale() > 0.0 ? table.unitScale() : 1.0;
    PositionRecord position;
    if (manager->vehiclePositionAt(t, position)) {
        if (m_calcMode == SurveyConfig::TpuSetup::CalcPseudoQuality) {
            const double quality = position.mode;
            p->positionXYAccuracy2 = quality * quality;
            p->positionZAccuracy2 = quality * quality;
        } else if (position.errorH != 0.0f || position.errorV != 0.0f) {
            p->positionXYAccuracy2 = Math::sqr(position.errorH / unitScale);
            p->positionZAccuracy2 = Math::sqr(position.errorV / unitScale);
        }
    }

    AttitudeRecord attitude;
    if (manager->interpolateAt(t, attitude)) {
        if (attitude.headingError != 0.0f)
            p->headingAccuracy2 = Math::sqr(attitude.headingError * Math::DegToRad);
        if (attitude.pitchError != 0.0f)
            p->pitchAccuracy2 = Math::sqr(attitude.pitchError * Math::DegToRad);
        if (attitude.rollError != 0.0f)
            p->rollAccuracy2 = Math::sqr(attitude.rollError * Math::DegToRad);
        if (attitude.heaveError != 0.0f) {
            p->heaveAccuracy2 = Math::sqr(attitude.heaveError);
            p->heavePercentage2 = 0.0;
        }
    }
    return true;
}

bool TpuNavigationUpdate::updateFromRawItem(SystemTpuTable &table, const Data::IData &item)
{
    SystemTpuParameters *p = table.find(item.getSourceId());
    if (!p || !p->systemSensorErrors)
        return false;
    if (const auto *ping = dynamic_cast<const Data::RawDataMbe *>(&item)) {
        if (ping->txBeamWidth() != 0.0 || ping->rxBeamWidth() != 0.0) {
            p->beamWidthAcross = ping->txBeamWidth() * Math::DegToRad;
            p->beamWidthAlong = ping->rxBeamWidth() * Math::DegToRad;
        }
        if (ping->pulseWidth() != 0.0)
            p->pulseWidth = ping->pulseWidth();
    }
    return true;
}

} // namespace Tvl::MbeCalc
