#include "surveyconfig/systems/SystemAuxiliary.h"

#include <QXmlStreamReader>

namespace Tvl::SurveyConfig {

SystemAuxiliary::~SystemAuxiliary() = default;

void SystemAuxiliary::reset()
{
    *this = SystemAuxiliary();
}

int32_t SystemAuxiliary::getItemType() const
{
    return ItemTypeSystemAuxiliary;
}

QString SystemAuxiliary::getTypeName() const
{
    return QStringLiteral("SystemAuxiliary");
}

int32_t SystemAuxiliary::getKind() const
{
    return SystemKindAuxiliary;
}

std::unique_ptr<SystemBase> SystemAuxiliary::clone() const
{
    return std::make_unique<SystemAuxiliary>(*this);
}

bool SystemAuxiliary::equals(const SystemBase &other) const
{
    const auto *that = dynamic_cast<const SystemAuxiliary *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that);
}

void SystemAuxiliary::writeKindXml(QXmlStreamWriter &writer) const
{
    writeObservations(writer);
}

bool SystemAuxiliary::readKindXml(QXmlStreamReader &reader)
{
    return readObservationProperties(reader, false);
}

QList<int32_t> SystemAuxiliary::getSupportedObservationTypes()
{
    QList<int32_t> types = { ObsTide, ObsDraft, ObsSoundVelocity, ObsGeneric1, ObsGeneric2,
        ObsGeneric3, ObsGeneric4, ObsGeneric5 };
    for (int32_t type = ObsGeneric6; type <= ObsGeneric20; ++type)
        types.append(type);
    types << ObsDeltaPitch << ObsDeltaRoll << ObsDeltaHeading << ObsDelayedHeave << ObsRealTimeHeave
          << ObsDelayedHeaveLatency << ObsRange << ObsLogControlFileName << ObsLogControlRecStatus
          << ObsFixNumber;
    return types;
}

} // namespace Tvl::SurveyConfig
