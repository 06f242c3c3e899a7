#include "surveyconfig/systems/SystemTargets.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>

namespace Tvl::SurveyConfig {

SystemTargets::SystemTargets()
{
    m_observations = { ObservationDef(true, ObsTargets, QStringLiteral("Targets"), 0, 0) };
}

SystemTargets::~SystemTargets() = default;

void SystemTargets::reset()
{
    *this = SystemTargets();
}

int32_t SystemTargets::getItemType() const
{
    return ItemTypeSystemTargets;
}

QString SystemTargets::getTypeName() const
{
    return QStringLiteral("SystemTargets");
}

int32_t SystemTargets::getKind() const
{
    return SystemKindTargets;
}

std::unique_ptr<SystemBase> SystemTargets::clone() const
{
    return std::make_unique<SystemTargets>(*this);
}

bool SystemTargets::equals(const SystemBase &other) const
{
    const auto *that = dynamic_cast<const SystemTargets *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that);
}

void SystemTargets::renumberObservations()
{
    SystemObservations::renumberObservations();
    if (ObservationDef *targets = findObservation(ObsTargets))
        targets->setSlotId(m_slotId);
}

void SystemTargets::writeKindXml(QXmlStreamWriter &writer) const
{
    writeObservations(writer);
}

bool SystemTargets::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    if (!Xml::isStartOf(reader, ownName))
        return false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (Xml::isStartOf(reader, QStringLiteral("Observations"))) {
            m_observations.clear();
            readObservations(reader, false);
        }
    }
    renumberObservations();
    return true;
}

void SystemTargets::setOffsetId(int32_t id)
{
    setAllOffsetIds(id);
}

int32_t SystemTargets::getOffsetId() const
{
    return firstOffsetId();
}

} // namespace Tvl::SurveyConfig
