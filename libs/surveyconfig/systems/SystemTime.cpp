/*
 * Sets up a system with two fixed observations and leaves XML, comparison and offset ids to
 * helpers inherited from SystemObservations. The constructor fills the list; reset() assigns a
 * newly constructed object, while clone() copies the current one.
 */
#include "surveyconfig/systems/SystemTime.h"

#include <QXmlStreamReader>

namespace Tvl::SurveyConfig {

SystemTime::SystemTime()
{
    m_observations = {
        ObservationDef(true, ObsTimeSecSinceStart, QStringLiteral("Counter"), 0, 0),
        ObservationDef(true, ObsTimeInfo, QStringLiteral("Info"), 0, 0),
    };
}

SystemTime::~SystemTime() = default;

void SystemTime::reset()
{
    *this = SystemTime();
}

int32_t SystemTime::getItemType() const
{
    return ItemTypeSystemTime;
}

QString SystemTime::getTypeName() const
{
    return QStringLiteral("SystemTime");
}

int32_t SystemTime::getKind() const
{
    return SystemKindTime;
}

std::unique_ptr<SystemBase> SystemTime::clone() const
{
    return std::make_unique<SystemTime>(*this);
}

bool SystemTime::equals(const SystemBase &other) const
{
    // The cast gives null for an object of another class, so contentsEqual only ever sees a
    // SystemTime and a mismatch simply answers false.
    const auto *that = dynamic_cast<const SystemTime *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that);
}

void SystemTime::writeKindXml(QXmlStreamWriter &writer) const
{
    writeObservations(writer);
}

bool SystemTime::readKindXml(QXmlStreamReader &reader)
{
    return readObservationProperties(reader, true);
}

void SystemTime::setOffsetId(int32_t id)
{
    setAllOffsetIds(id);
}

int32_t SystemTime::getOffsetId() const
{
    return firstOffsetId();
}

} // namespace Tvl::SurveyConfig
