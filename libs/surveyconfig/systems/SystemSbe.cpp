#include "surveyconfig/systems/SystemSbe.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t unitMeters = 100;
constexpr int32_t unitMetersPerSecond = 200;

} // namespace

SystemSbe::SystemSbe()
{
    m_observations = {
        ObservationDef(true, ObsSbeDepth, QStringLiteral("Depth"), unitMeters, 0),
        ObservationDef(true, ObsPingNumber, QStringLiteral("Ping Number"), 0, 0),
        ObservationDef(true, ObsSbeUsedSV, QStringLiteral("Used SV"), unitMetersPerSecond, 0),
        ObservationDef(true, ObsSbeUsedDraft, QStringLiteral("Used Draft"), unitMeters, 0),
        ObservationDef(true, ObsSbeIntensity, QStringLiteral("Intensity"), 0, 0),
        ObservationDef(false, ObsSbeTrace, QStringLiteral("RawSignal"), 0, 0),
    };
    m_transducer.setConfiguration(CombinedTxRx);
}

SystemSbe::~SystemSbe() = default;

void SystemSbe::reset()
{
    *this = SystemSbe();
}

int32_t SystemSbe::getItemType() const
{
    return ItemTypeSystemSbe;
}

QString SystemSbe::getTypeName() const
{
    return QStringLiteral("SystemSbe");
}

int32_t SystemSbe::getKind() const
{
    return SystemKindSinglebeam;
}

std::unique_ptr<SystemBase> SystemSbe::clone() const
{
    return std::make_unique<SystemSbe>(*this);
}

bool SystemSbe::equals(const SystemBase &other) const
{
    const auto *that = dynamic_cast<const SystemSbe *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that)
        && m_manualSoundVelocity == that->m_manualSoundVelocity
        && m_manualDraft == that->m_manualDraft && m_calculationMode == that->m_calculationMode
        && m_transducer == that->m_transducer;
}

bool SystemSbe::producesSoundings() const
{
    return true;
}

void SystemSbe::renumberObservations()
{
    SystemObservations::renumberObservations();
    // Without a depth observation the transducer keeps what it has.
    const ObservationDef *depth = findObservation(ObsSbeDepth);
    if (!depth)
        return;
    m_transducer.setId(depth->getId());
    m_transducer.setOffsetId(depth->getOffsetId());
    m_transducer.setName(depth->getName());
    m_transducer.setSlotId(m_slotId);
}

void SystemSbe::writeKindXml(QXmlStreamWriter &writer) const
{
    writer.writeTextElement(
        QStringLiteral("ManualSoundVelocity"), Xml::fixedText(m_manualSoundVelocity, 4));
    writer.writeTextElement(QStringLiteral("ManualDraft"), Xml::fixedText(m_manualDraft, 4));
    writer.writeTextElement(QStringLiteral("RollOffset"), Xml::fixedText(getRollOffset(), 4));
    writer.writeTextElement(QStringLiteral("PitchOffset"), Xml::fixedText(getPitchOffset(), 4));
    writer.writeTextElement(QStringLiteral("CalculationMode"),
        m_calculationMode == CalculationNadir ? QStringLiteral("Nadir")
                                              : QStringLiteral("FullMotion"));
    writeObservations(writer);
}

bool SystemSbe::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    if (!Xml::isStartOf(reader, ownName))
        return false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("ManualSoundVelocity"))
            m_manualSoundVelocity = Xml::toDouble(Xml::elementText(reader));
        else if (name == QLatin1String("ManualDraft"))
            m_manualDraft = Xml::toDouble(Xml::elementText(reader));
        else if (name == QLatin1String("CalculationMode"))
            m_calculationMode = Xml::elementText(reader) == QLatin1String("Nadir")
                ? CalculationNadir
                : CalculationFullMotion;
        else if (name == QLatin1String("RollOffset"))
            setRollOffset(Xml::toDouble(Xml::elementText(reader)));
        else if (name == QLatin1String("PitchOffset"))
            setPitchOffset(Xml::toDouble(Xml::elementText(reader)));
        else if (name == QLatin1String("Observations"))
            readObservations(reader, true);
    }
    renumberObservations();
    return true;
}

void SystemSbe::setOffsetId(int32_t id)
{
    setAllOffsetIds(id);
}

int32_t SystemSbe::getOffsetId() const
{
    return firstOffsetId();
}

double SystemSbe::getPitchOffset() const
{
    return m_transducer.getTxMounting().pitch;
}

double SystemSbe::getRollOffset() const
{
    return m_transducer.getTxMounting().roll;
}

void SystemSbe::setPitchOffset(double degrees)
{
    sMountingAngles angles = m_transducer.getTxMounting();
    angles.pitch = degrees;
    m_transducer.setMountingAngles(angles);
}

void SystemSbe::setRollOffset(double degrees)
{
    sMountingAngles angles = m_transducer.getTxMounting();
    angles.roll = degrees;
    m_transducer.setMountingAngles(angles);
}

void SystemSbe::setUsedSvEnabled(bool enabled)
{
    setFirstEnabled(ObsSbeUsedSV, enabled);
}

bool SystemSbe::isUsedSvEnabled() const
{
    return isFirstEnabled(ObsSbeUsedSV);
}

void SystemSbe::setUsedDraftEnabled(bool enabled)
{
    setFirstEnabled(ObsSbeUsedDraft, enabled);
}

bool SystemSbe::isUsedDraftEnabled() const
{
    return isFirstEnabled(ObsSbeUsedDraft);
}

void SystemSbe::setTraceEnabled(bool enabled)
{
    setFirstEnabled(ObsSbeTrace, enabled);
}

bool SystemSbe::isTraceEnabled() const
{
    return isFirstEnabled(ObsSbeTrace);
}

} // namespace Tvl::SurveyConfig
