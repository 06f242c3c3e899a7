#include "surveyconfig/systems/SystemObservations.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/ObservationLists.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const QString observationsElement = QStringLiteral("Observations");
const QString observationElement = QStringLiteral("Observation");

// Plain 32-bit arithmetic that wraps instead of overflowing for huge ids.
int32_t composedObservationId(int32_t systemId, int position)
{
    const uint32_t id = uint32_t(systemId) * 10000u + uint32_t(position) + 1u;
    return static_cast<int32_t>(id);
}

} // namespace

SystemObservations::~SystemObservations() = default;

void SystemObservations::setId(int32_t id)
{
    SystemBase::setId(id);
    renumberObservations();
}

void SystemObservations::renumberObservations()
{
    for (int i = 0; i < m_observations.size(); ++i) {
        ObservationDef &observation = m_observations[i];
        observation.setId(composedObservationId(m_id, i));
        observation.setSystemId(m_id);
    }
}

QList<int32_t> SystemObservations::getObservationOffsetIds() const
{
    QList<int32_t> ids;
    for (const ObservationDef &observation : m_observations) {
        const int32_t id = observation.getOffsetId();
        if (id != 0 && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void SystemObservations::remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew)
{
    for (ObservationDef &observation : m_observations) {
        const int32_t first = observation.getOffsetId();
        if (first != 0 && oldToNew.contains(first))
            observation.setOffsetId(oldToNew.value(first));
        const int32_t second = observation.getOffsetId2();
        if (second != 0 && oldToNew.contains(second))
            observation.setOffsetId2(oldToNew.value(second));
    }
}

int SystemObservations::addObservation(
    int32_t obsType, const QString &name, int32_t slotId, int32_t unitCode, int32_t offsetId)
{
    ObservationDef observation(true, obsType, name, unitCode, offsetId);
    observation.setSlotId(slotId);
    return addObservation(observation);
}

int SystemObservations::addObservation(const ObservationDef &observation)
{
    m_observations.append(observation);
    const int position = m_observations.size() - 1;
    ObservationDef &added = m_observations[position];
    added.setSystemId(m_id);
    added.setId(composedObservationId(m_id, position));
    return position;
}

ObservationDef *SystemObservations::findObservation(int32_t obsType, int n)
{
    return SurveyConfig::findObservation(m_observations, obsType, n);
}

const ObservationDef *SystemObservations::findObservation(int32_t obsType, int n) const
{
    return SurveyConfig::findObservation(m_observations, obsType, n);
}

bool SystemObservations::removeObservation(const ObservationDef *observation)
{
    if (!observation)
        return false;
    for (int i = 0; i < m_observations.size(); ++i) {
        if (&m_observations.at(i) == observation) {
            m_observations.removeAt(i);
            return true;
        }
    }
    return false;
}

void SystemObservations::removeObservationAt(int position)
{
    if (position >= 0 && position < m_observations.size())
        m_observations.removeAt(position);
}

std::set<int32_t> SystemObservations::getObservationTypes() const
{
    std::set<int32_t> types;
    for (const ObservationDef &observation : m_observations)
        types.insert(observation.getObsType());
    return types;
}

void SystemObservations::setObservationCMinusO(int32_t obsType, double value)
{
    if (ObservationDef *observation = findObservation(obsType))
        observation->setCMinusO(value);
}

double SystemObservations::getObservationCMinusO(int32_t obsType) const
{
    const ObservationDef *observation = findObservation(obsType);
    return observation ? observation->getCMinusO() : 0.0;
}

void SystemObservations::setObservationScaleFactor(int32_t obsType, double value)
{
    if (ObservationDef *observation = findObservation(obsType))
        observation->setScaleFactor(value);
}

double SystemObservations::getObservationScaleFactor(int32_t obsType) const
{
    const ObservationDef *observation = findObservation(obsType);
    return observation ? observation->getScaleFactor() : 1.0;
}

void SystemObservations::writeObservations(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(observationsElement);
    for (const ObservationDef &observation : m_observations)
        observation.writeXml(writer);
    writer.writeEndElement();
}

bool SystemObservations::readObservations(QXmlStreamReader &reader, bool merge)
{
    if (!Xml::isStartOf(reader, observationsElement))
        return false;
    ObservationDefList read;
    while (Xml::readNextWithin(reader, observationsElement)) {
        if (!Xml::isStartOf(reader, observationElement))
            continue;
        ObservationDef observation;
        if (observation.readXml(reader))
            read.append(observation);
    }
    if (!merge || m_observations.isEmpty()) {
        m_observations = read;
        return true;
    }
    if (read.isEmpty())
        return true;
    const ObservationDef &firstRead = read.first();
    for (ObservationDef &current : m_observations) {
        if (const ObservationDef *stored
            = SurveyConfig::findObservation(read, current.getObsType())) {
            current = *stored;
        } else {
            current.setOffsetId(firstRead.getOffsetId());
            current.setOffsetId2(firstRead.getOffsetId2());
        }
    }
    return true;
}

bool SystemObservations::contentsEqual(const SystemObservations &other) const
{
    return baseFieldsEqual(other) && equalObservationLists(m_observations, other.m_observations);
}

void SystemObservations::setAllOffsetIds(int32_t offsetId)
{
    for (ObservationDef &observation : m_observations)
        observation.setOffsetId(offsetId);
}

int32_t SystemObservations::firstOffsetId() const
{
    return m_observations.isEmpty() ? 0 : m_observations.first().getOffsetId();
}

void SystemObservations::setFirstEnabled(int32_t obsType, bool enabled)
{
    if (ObservationDef *observation = findObservation(obsType))
        observation->setEnabled(enabled);
}

bool SystemObservations::isFirstEnabled(int32_t obsType) const
{
    const ObservationDef *observation = findObservation(obsType);
    return observation && observation->isEnabled();
}

bool SystemObservations::readObservationProperties(QXmlStreamReader &reader, bool merge)
{
    const QString ownName = QStringLiteral("Properties");
    if (!Xml::isStartOf(reader, ownName))
        return false;
    bool listRead = false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (Xml::isStartOf(reader, QStringLiteral("Observations")))
            listRead = readObservations(reader, merge);
    }
    return listRead;
}

} // namespace Tvl::SurveyConfig
