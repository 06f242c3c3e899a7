/*
 * Describes an attitude and heave sensor as a list of observations plus a misalignment angle. The
 * constructor lays down eight observations; the accessors for the main four reach them by index
 * through at(), while the error observations are addressed by their type. Reading may replace the
 * list, so the positional helpers cope with a missing entry. The order pitch, roll, heading, heave
 * is therefore a contract between the constructor, ePosition and the stored list.
 */
#include "surveyconfig/systems/SystemMotion.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t unitMeters = 100;
constexpr int32_t unitDegrees = 300;

} // namespace

SystemMotion::SystemMotion()
{
    // The first four entries must follow ePosition; inserting one among them would make
    // setRollCMinusO, for instance, act on another observation. The error observations come after
    // them and start disabled.
    m_observations = {
        ObservationDef(true, ObsPitch, QStringLiteral("Pitch"), unitDegrees, 0),
        ObservationDef(true, ObsRoll, QStringLiteral("Roll"), unitDegrees, 0),
        ObservationDef(true, ObsHeading, QStringLiteral("Heading"), unitDegrees, 0),
        ObservationDef(true, ObsHeave, QStringLiteral("Heave"), unitMeters, 0),
        ObservationDef(false, ObsPitchError, QStringLiteral("PitchError"), unitDegrees, 0),
        ObservationDef(false, ObsRollError, QStringLiteral("RollError"), unitDegrees, 0),
        ObservationDef(false, ObsHeadingError, QStringLiteral("HeadingError"), unitDegrees, 0),
        ObservationDef(false, ObsHeaveError, QStringLiteral("HeaveError"), unitMeters, 0),
    };
}

SystemMotion::~SystemMotion() = default;

void SystemMotion::reset()
{
    *this = SystemMotion();
}

int32_t SystemMotion::getItemType() const
{
    return ItemTypeSystemMotion;
}

QString SystemMotion::getTypeName() const
{
    return QStringLiteral("SystemMotion");
}

int32_t SystemMotion::getKind() const
{
    return SystemKindMotion;
}

std::unique_ptr<SystemBase> SystemMotion::clone() const
{
    return std::make_unique<SystemMotion>(*this);
}

bool SystemMotion::equals(const SystemBase &other) const
{
    const auto *that = dynamic_cast<const SystemMotion *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that)
        && m_misAlignment == that->m_misAlignment;
}

void SystemMotion::writeKindXml(QXmlStreamWriter &writer) const
{
    writer.writeTextElement(QStringLiteral("MisAlignment"), Xml::fixedText(m_misAlignment, 4));
    writeObservations(writer);
}

// Gives up before changing anything when the reader is not on Properties. An absent element keeps
// its current value, so on a new system the misalignment of 0 and the constructor's eight
// observations remain.
bool SystemMotion::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    if (!Xml::isStartOf(reader, ownName))
        return false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("MisAlignment")) {
            m_misAlignment = Xml::toDouble(Xml::elementText(reader));
        } else if (name == QLatin1String("Observations")) {
            // The file's list replaces the defaults as stored.
            m_observations.clear();
            readObservations(reader, true);
        }
    }
    return true;
}

// Null past the end: with two observations, at(1) gives the second and at(2) null. The position
// has to be 0 or more, as the ePosition values are. The pointer holds only until the list is
// changed.
ObservationDef *SystemMotion::at(int position)
{
    return position < m_observations.size() ? &m_observations[position] : nullptr;
}

const ObservationDef *SystemMotion::at(int position) const
{
    return position < m_observations.size() ? &m_observations.at(position) : nullptr;
}

bool SystemMotion::isEnabledAt(int position) const
{
    const ObservationDef *observation = at(position);
    return observation && observation->isEnabled();
}

void SystemMotion::setEnabledAt(int position, bool enabled)
{
    if (ObservationDef *observation = at(position))
        observation->setEnabled(enabled);
}

void SystemMotion::setCMinusOAt(int position, double value)
{
    if (ObservationDef *observation = at(position))
        observation->setCMinusO(value);
}

// A missing observation answers 0.0, the same as one whose value is zero, so the result does not
// tell whether it exists.
double SystemMotion::cMinusOAt(int position) const
{
    const ObservationDef *observation = at(position);
    return observation ? observation->getCMinusO() : 0.0;
}

void SystemMotion::setScaleAt(int position, double value)
{
    if (ObservationDef *observation = at(position))
        observation->setScaleFactor(value);
}

bool SystemMotion::hasUnitScaleAt(int position) const
{
    const ObservationDef *observation = at(position);
    return observation && observation->getScaleFactor() == 1.0;
}

bool SystemMotion::isPitchEnabled() const
{
    return isEnabledAt(PositionPitch);
}

bool SystemMotion::isRollEnabled() const
{
    return isEnabledAt(PositionRoll);
}

bool SystemMotion::isHeadingEnabled() const
{
    return isEnabledAt(PositionHeading);
}

bool SystemMotion::isHeaveEnabled() const
{
    return isEnabledAt(PositionHeave);
}

bool SystemMotion::hasPitchOrRoll() const
{
    return isPitchEnabled() || isRollEnabled();
}

void SystemMotion::setObservationsEnabled(bool pitch, bool roll, bool heading, bool heave)
{
    // Each position is tried on its own, so a list with only two entries still gets its pitch and
    // roll set.
    setEnabledAt(PositionPitch, pitch);
    setEnabledAt(PositionRoll, roll);
    setEnabledAt(PositionHeading, heading);
    setEnabledAt(PositionHeave, heave);
}

void SystemMotion::setErrorObservationsEnabled(bool enabled)
{
    // By type rather than position, since a stored list need not hold the error observations at
    // fixed places.
    setFirstEnabled(ObsPitchError, enabled);
    setFirstEnabled(ObsRollError, enabled);
    setFirstEnabled(ObsHeadingError, enabled);
    setFirstEnabled(ObsHeaveError, enabled);
}

bool SystemMotion::isHeaveErrorEnabled() const
{
    return isFirstEnabled(ObsHeaveError);
}

void SystemMotion::setPitchCMinusO(double value)
{
    setCMinusOAt(PositionPitch, value);
}

double SystemMotion::getPitchCMinusO() const
{
    return cMinusOAt(PositionPitch);
}

void SystemMotion::setRollCMinusO(double value)
{
    setCMinusOAt(PositionRoll, value);
}

double SystemMotion::getRollCMinusO() const
{
    return cMinusOAt(PositionRoll);
}

void SystemMotion::setHeadingCMinusO(double value)
{
    setCMinusOAt(PositionHeading, value);
}

double SystemMotion::getHeadingCMinusO() const
{
    return cMinusOAt(PositionHeading);
}

void SystemMotion::setHeaveCMinusO(double value)
{
    setCMinusOAt(PositionHeave, value);
}

double SystemMotion::getHeaveCMinusO() const
{
    return cMinusOAt(PositionHeave);
}

// Overwrites the factors instead of flipping their signs: a pitch scale of 0.5 becomes 1.0 or
// -1.0, and a second call with the same arguments changes nothing.
void SystemMotion::setSignConventions(bool pitchPositive, bool rollPositive, bool heavePositive)
{
    setScaleAt(PositionPitch, pitchPositive ? 1.0 : -1.0);
    setScaleAt(PositionRoll, rollPositive ? 1.0 : -1.0);
    setScaleAt(PositionHeave, heavePositive ? 1.0 : -1.0);
}

bool SystemMotion::hasPitchUnitScale() const
{
    return hasUnitScaleAt(PositionPitch);
}

bool SystemMotion::hasRollUnitScale() const
{
    return hasUnitScaleAt(PositionRoll);
}

bool SystemMotion::hasHeaveUnitScale() const
{
    return hasUnitScaleAt(PositionHeave);
}

void SystemMotion::setHeaveDelay(double seconds)
{
    // This delay belongs to the heave observation alone and is separate from the latency that
    // SystemBase keeps for the whole system.
    if (ObservationDef *observation = at(PositionHeave))
        observation->setDelay(seconds);
}

double SystemMotion::getHeaveDelay() const
{
    const ObservationDef *observation = at(PositionHeave);
    return observation ? observation->getDelay() : 0.0;
}

void SystemMotion::setOffsetId(int32_t id)
{
    // The whole list gets one id, so that the first one, which getOffsetId asks for, can speak for
    // the sensor.
    setAllOffsetIds(id);
}

int32_t SystemMotion::getOffsetId() const
{
    return firstOffsetId();
}

} // namespace Tvl::SurveyConfig
