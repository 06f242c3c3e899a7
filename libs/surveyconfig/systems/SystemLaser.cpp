/*
 * Describes a laser scanner whose head is the source for location and mounting angles, while one
 * observation in the inherited list mirrors it. The location and angle setters change the head
 * only; renumberObservations then carries location and slot to the observation, and id and name
 * back to the head. Code that changes the head's location or the slot has to call it before
 * relying on the observation. Reading does so itself as its last step.
 */
#include "surveyconfig/systems/SystemLaser.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t unitMeters = 100;

} // namespace

SystemLaser::SystemLaser()
{
    // renumberObservations looks this entry up by ObsLaser; without it the head would get no id,
    // name or slot.
    m_observations = { ObservationDef(true, ObsLaser, QStringLiteral("Laser"), unitMeters, 0) };
    m_head.setConfiguration(CombinedTxRx);
}

SystemLaser::~SystemLaser() = default;

void SystemLaser::reset()
{
    *this = SystemLaser();
}

int32_t SystemLaser::getItemType() const
{
    return ItemTypeSystemLaser;
}

QString SystemLaser::getTypeName() const
{
    return QStringLiteral("SystemLaser");
}

int32_t SystemLaser::getKind() const
{
    return SystemKindLaser;
}

std::unique_ptr<SystemBase> SystemLaser::clone() const
{
    return std::make_unique<SystemLaser>(*this);
}

bool SystemLaser::equals(const SystemBase &other) const
{
    // The cast refuses other classes, and the kind check refuses a derived class that reports
    // another kind.
    const auto *that = dynamic_cast<const SystemLaser *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that) && m_head == that->m_head
        && m_corrections == that->m_corrections;
}

bool SystemLaser::producesSoundings() const
{
    return true;
}

void SystemLaser::remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew)
{
    SystemObservations::remapOffsetIds(oldToNew);
    if (oldToNew.contains(m_head.getTxOffsetId()))
        m_head.setTxOffsetId(oldToNew.value(m_head.getTxOffsetId()));
    if (oldToNew.contains(m_head.getRxOffsetId()))
        m_head.setRxOffsetId(oldToNew.value(m_head.getRxOffsetId()));
}

void SystemLaser::renumberObservations()
{
    // Goes first, because the id that the observation holds afterwards is copied to the head
    // below.
    SystemObservations::renumberObservations();
    ObservationDef *laser = findObservation(ObsLaser);
    if (!laser)
        return;
    laser->setOffsetId(m_head.getTxOffsetId());
    laser->setSlotId(m_slotId);
    m_head.setId(laser->getId());
    m_head.setName(laser->getName());
    m_head.setSlotId(m_slotId);
}

void SystemLaser::writeKindXml(QXmlStreamWriter &writer) const
{
    // Output only: readKindXml passes these three over and takes the head from TransducerSetup.
    writer.writeTextElement(QStringLiteral("RollOffset"), Xml::fixedText(getMountingRoll(), 4));
    writer.writeTextElement(QStringLiteral("PitchOffset"), Xml::fixedText(getMountingPitch(), 4));
    writer.writeTextElement(
        QStringLiteral("HeadingOffset"), Xml::fixedText(getMountingHeading(), 4));
    m_head.writeXml(writer);
    m_corrections.writeXml(writer);
}

bool SystemLaser::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    // Off its element nothing changes, rather than the rest of the input being read.
    if (!Xml::isStartOf(reader, ownName))
        return true;
    // Both start from defaults, so that an absent element does not leave the previous head or
    // corrections in place.
    m_head = TransducerSetup();
    m_corrections = LaserBeamCorrections();
    while (Xml::readNextWithin(reader, ownName)) {
        if (Xml::isStartOf(reader, QStringLiteral("TransducerSetup")))
            m_head.readXml(reader);
        else if (Xml::isStartOf(reader, QStringLiteral("LaserBeamCorrections")))
            m_corrections.readXml(reader);
    }
    // The observation is not in the input, so it is brought up to date here from the head just
    // read and the slot already in m_slotId.
    renumberObservations();
    return true;
}

void SystemLaser::setOffsetId(int32_t id)
{
    m_head.setOffsetId(id);
}

int32_t SystemLaser::getOffsetId() const
{
    return m_head.getTxOffsetId();
}

double SystemLaser::getMountingRoll() const
{
    return m_head.getTxMounting().roll;
}

double SystemLaser::getMountingPitch() const
{
    return m_head.getTxMounting().pitch;
}

double SystemLaser::getMountingHeading() const
{
    return m_head.getTxMounting().heading;
}

void SystemLaser::setMountingRoll(double degrees)
{
    // The head takes the angles as a whole, so the other two are fetched first: with pitch 1, roll
    // 2 and heading 90, a new roll of 3 hands over 1, 3 and 90.
    sMountingAngles angles = m_head.getTxMounting();
    angles.roll = degrees;
    m_head.setMountingAngles(angles);
}

void SystemLaser::setMountingPitch(double degrees)
{
    sMountingAngles angles = m_head.getTxMounting();
    angles.pitch = degrees;
    m_head.setMountingAngles(angles);
}

void SystemLaser::setMountingHeading(double degrees)
{
    sMountingAngles angles = m_head.getTxMounting();
    angles.heading = degrees;
    m_head.setMountingAngles(angles);
}

// Pitch comes before roll here; as all three are doubles, swapped arguments compile without
// complaint.
void SystemLaser::setMounting(double pitch, double roll, double heading)
{
    sMountingAngles angles;
    angles.pitch = pitch;
    angles.roll = roll;
    angles.heading = heading;
    m_head.setMountingAngles(angles);
}

void SystemLaser::setMountingAngles(const sMountingAngles &angles)
{
    m_head.setMountingAngles(angles);
}

bool SystemLaser::importBeamCorrections(const QString &path)
{
    return m_corrections.importFile(path);
}

} // namespace Tvl::SurveyConfig
