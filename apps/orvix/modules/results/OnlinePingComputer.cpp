#include "modules/results/OnlinePingComputer.h"

#include "data/results/PingResult.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/backscatter/BeamBackscatterCalculator.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "mbecalc/engine/PingNavigator.h"
#include "mbecalc/engine/PingResultFromRecord.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "mbecalc/tpu/TpuNavigationUpdate.h"
#include "modules/results/PendingPing.h"
#include "surveyconfig/SurveyConfiguration.h"

namespace {

constexpr qint32 singleBeamKind = 5;

} // namespace

OnlinePingComputer::OnlinePingComputer(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    Tvl::MbeCalc::NavManagerCollection &navigation, Tvl::MbeCalc::RayTracingModel &rayTracer,
    const Tvl::Math::IGeoTransform_Ptr &geoTransform,
    Tvl::MbeCalc::SystemTpuTable &uncertaintyParameters)
    : m_configuration(configuration)
    , m_navigation(navigation)
    , m_rayTracer(rayTracer)
    , m_geoTransform(geoTransform)
    , m_uncertaintyParameters(uncertaintyParameters)
{ }

OnlinePingComputer::~OnlinePingComputer() = default;

OnlinePingComputer::Outcome OnlinePingComputer::compute(const PendingPing &ping,
    Intensities intensities, const Tvl::Data::IData *backscatter,
    std::shared_ptr<Tvl::Data::PingResult> &result)
{
    if (!ping.item || !m_geoTransform)
        return Outcome::Dropped;
    const Tvl::Data::IData &item = *ping.item;
    const qint32 systemId = item.getSourceId();

    // A fresh record over the beam storage of the last ping, so that nothing
    // of that ping carries over.
    std::vector<Tvl::MbeCalc::BeamEntry> storage;
    storage.swap(m_workPing.beams);
    m_workPing = Tvl::MbeCalc::PingRecord();
    m_workPing.beams.swap(storage);

    Tvl::MbeCalc::FootprintCalculator calculator(m_configuration);
    if (!calculator.calculate(m_workPing, item))
        return Outcome::Dropped;

    Tvl::MbeCalc::PingNavigator navigator(m_configuration, m_navigation);
    if (!navigator.attachNavigation(m_workPing))
        return Outcome::Retry;

    const std::int32_t mode = m_configuration.tpuSetup.calcMode;
    Tvl::MbeCalc::TpuNavigationUpdate update(m_navigation, mode);
    update.updateFromNavigation(m_uncertaintyParameters, systemId, m_workPing.pingTime());
    update.updateFromRawItem(m_uncertaintyParameters, item);

    Tvl::MbeCalc::FootprintEngine engine(m_configuration.vehicles, m_rayTracer,
        m_configuration.esProcessingSettings, *m_geoTransform);
    engine.setUncertaintySettings(&m_uncertaintyParameters, mode);
    engine.compute({ &m_workPing });

    if (intensities == Intensities::FromBackscatter)
        Tvl::MbeCalc::BeamBackscatterCalculator(m_workPing.beams, backscatter).apply();
    else if (intensities == Intensities::Zero)
        Tvl::MbeCalc::BeamBackscatterCalculator(m_workPing.beams, nullptr).apply();

    result = std::make_shared<Tvl::Data::PingResult>();
    Tvl::MbeCalc::pingResultFromPingRecord(
        *result, m_workPing, 0, systemId, static_cast<qint32>(m_workPing.pingNumber));
    if (item.getKind() == singleBeamKind && !result->beams.empty())
        result->beams[result->beams.size() / 2].classification
            = static_cast<quint8>(calculator.sbeSlotId() & 0xFF);
    return Outcome::Done;
}
