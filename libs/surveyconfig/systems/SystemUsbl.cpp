/*
 * Implements a system with six fixed observations and four values of its own for heading and
 * stabilization. The constructor fills the inherited observation list, which the offset and beacon
 * setters then change as a whole. writeKindXml puts the own values before the observations, and
 * readKindXml takes them back by element name from "Properties".
 */
#include "surveyconfig/systems/SystemUsbl.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t unitMeters = 100;
constexpr int32_t unitDegrees = 300;

} // namespace

SystemUsbl::SystemUsbl()
{
    m_observations = {
        ObservationDef(true, ObsUsblStbd, QStringLiteral("USBL Stbd"), unitMeters, 0),
        ObservationDef(true, ObsUsblFwd, QStringLiteral("USBL Fwd"), unitMeters, 0),
        ObservationDef(true, ObsUsblDwn, QStringLiteral("USBL Down"), unitMeters, 0),
        ObservationDef(true, ObsUsblRefBearing, QStringLiteral("USBL Ref Bearing"), unitDegrees, 0),
        ObservationDef(true, ObsUsblError, QStringLiteral("USBL Error"), unitMeters, 0),
        ObservationDef(true, ObsUsblStatus, QStringLiteral("USBL Status"), 0, 0),
    };
}

SystemUsbl::~SystemUsbl() = default;

void SystemUsbl::reset()
{
    *this = SystemUsbl();
}

int32_t SystemUsbl::getItemType() const
{
    return ItemTypeSystemUsbl;
}

QString SystemUsbl::getTypeName() const
{
    return QStringLiteral("SystemUsbl");
}

int32_t SystemUsbl::getKind() const
{
    return SystemKindUsbl;
}

std::unique_ptr<SystemBase> SystemUsbl::clone() const
{
    return std::make_unique<SystemUsbl>(*this);
}

bool SystemUsbl::equals(const SystemBase &other) const
{
    // Own fields are compared here one by one, so a new field has to be added here as well as to
    // the XML writer and reader. The heading offset is compared exactly although it is written
    // with six decimals: 1.2345678 goes out as 1.234568 and no longer compares equal once read
    // back.
    const auto *that = dynamic_cast<const SystemUsbl *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that)
        && m_headingReference == that->m_headingReference
        && m_stabilization == that->m_stabilization
        && m_headingOffsetUsed == that->m_headingOffsetUsed
        && m_headingOffset == that->m_headingOffset;
}

void SystemUsbl::writeKindXml(QXmlStreamWriter &writer) const
{
    writer.writeTextElement(
        QStringLiteral("HeadingReference"), QString::number(m_headingReference));
    writer.writeTextElement(QStringLiteral("Stabilized"), QString::number(m_stabilization));
    writer.writeTextElement(
        QStringLiteral("HeadingOffsetUsed"), Xml::digitText(m_headingOffsetUsed));
    writer.writeTextElement(QStringLiteral("HeadingOffset"), Xml::fixedText(m_headingOffset, 6));
    writeObservations(writer);
}

bool SystemUsbl::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    // A reader standing on another element is refused before any field changes.
    if (!Xml::isStartOf(reader, ownName))
        return false;
    // Clearing first keeps an old offset from surviving when the element has none. The heading
    // reference and the stabilization are not cleared, so they keep their earlier values if their
    // elements are missing.
    m_headingOffsetUsed = false;
    m_headingOffset = 0.0;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // Names outside this chain are passed over without failing the read. For the offset flag,
        // a number other than 0 counts as set.
        if (name == QLatin1String("HeadingReference"))
            m_headingReference = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("Stabilized"))
            m_stabilization = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("HeadingOffsetUsed"))
            m_headingOffsetUsed = Xml::toInt(Xml::elementText(reader)) != 0;
        else if (name == QLatin1String("HeadingOffset"))
            m_headingOffset = Xml::toDouble(Xml::elementText(reader));
        else if (name == QLatin1String("Observations"))
            readObservations(reader, true);
    }
    // The outcome of readObservations does not count, so "Properties" without "Observations" still
    // answers true, unlike in SystemTime.
    return true;
}

void SystemUsbl::setOffsetId(int32_t id)
{
    setAllOffsetIds(id);
}

int32_t SystemUsbl::getOffsetId() const
{
    return firstOffsetId();
}

void SystemUsbl::setBeaconOffsetId(int32_t id)
{
    for (ObservationDef &observation : m_observations)
        observation.setOffsetId2(id);
}

int32_t SystemUsbl::getBeaconOffsetId() const
{
    // An empty list answers 0. Otherwise the first entry speaks for the rest, which holds after
    // setBeaconOffsetId because it gives them all the same id.
    return m_observations.isEmpty() ? 0 : m_observations.first().getOffsetId2();
}

} // namespace Tvl::SurveyConfig
