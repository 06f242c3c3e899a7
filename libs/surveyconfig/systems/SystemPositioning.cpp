#include "surveyconfig/systems/SystemPositioning.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>

namespace Tvl::SurveyConfig {

namespace {

constexpr int32_t unitDegrees = 300;

} // namespace

SystemPositioning::SystemPositioning()
{
    m_observations = {
        ObservationDef(true, ObsPositionX, QStringLiteral("X"), unitDegrees, 0),
        ObservationDef(true, ObsPositionY, QStringLiteral("Y"), unitDegrees, 0),
        ObservationDef(true, ObsPositionZ, QStringLiteral("Z"), 0, 0),
        ObservationDef(true, ObsPositionMode, QStringLiteral("QI"), 0, 0),
        ObservationDef(false, ObsPositionDiffAge, QStringLiteral("DiffAge"), 400, 0),
        ObservationDef(false, ObsPositionXError, QStringLiteral("ErrorX"), 100, 0),
        ObservationDef(false, ObsPositionYError, QStringLiteral("ErrorY"), 100, 0),
        ObservationDef(false, ObsPositionZError, QStringLiteral("ErrorZ"), 100, 0),
    };
}

SystemPositioning::~SystemPositioning() = default;

void SystemPositioning::reset()
{
    *this = SystemPositioning();
}

int32_t SystemPositioning::getItemType() const
{
    return ItemTypeSystemPositioning;
}

QString SystemPositioning::getTypeName() const
{
    return QStringLiteral("SystemPositioning");
}

int32_t SystemPositioning::getKind() const
{
    return SystemKindPosition;
}

std::unique_ptr<SystemBase> SystemPositioning::clone() const
{
    return std::make_unique<SystemPositioning>(*this);
}

bool SystemPositioning::equals(const SystemBase &other) const
{
    const auto *that = dynamic_cast<const SystemPositioning *>(&other);
    return that && other.getKind() == getKind() && contentsEqual(*that);
}

void SystemPositioning::writeKindXml(QXmlStreamWriter &writer) const
{
    writeObservations(writer);
}

bool SystemPositioning::readKindXml(QXmlStreamReader &reader)
{
    const QString ownName = QStringLiteral("Properties");
    if (!Xml::isStartOf(reader, ownName))
        return false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // The older layout kept one location on the system.
        if (name == QLatin1String("OffsetID"))
            setOffsetId(Xml::toInt(Xml::elementText(reader)));
        else if (name == QLatin1String("CoordinateType"))
            setCoordinateMode(Xml::toInt(Xml::elementText(reader)));
        else if (name == QLatin1String("Observations"))
            readObservations(reader, true);
    }
    return true;
}

void SystemPositioning::setOffsetId(int32_t id)
{
    setAllOffsetIds(id);
}

int32_t SystemPositioning::getOffsetId() const
{
    return firstOffsetId();
}

void SystemPositioning::setCoordinateMode(int32_t mode)
{
    ObservationDef *x = findObservation(ObsPositionX);
    ObservationDef *y = findObservation(ObsPositionY);
    if (!x || !y)
        return;
    const int32_t unitCode = mode == CoordinatesGeographic ? unitDegrees : 0;
    x->setUnitCode(unitCode);
    y->setUnitCode(unitCode);
}

int32_t SystemPositioning::getCoordinateMode() const
{
    return isGridCoordinates() ? CoordinatesGrid : CoordinatesGeographic;
}

bool SystemPositioning::isGridCoordinates() const
{
    const ObservationDef *x = findObservation(ObsPositionX);
    return x && x->getUnitCode() != unitDegrees;
}

void SystemPositioning::setErrorObservationsEnabled(bool enabled)
{
    setFirstEnabled(ObsPositionXError, enabled);
    setFirstEnabled(ObsPositionYError, enabled);
    setFirstEnabled(ObsPositionZError, enabled);
}

bool SystemPositioning::isErrorObservationEnabled() const
{
    return isFirstEnabled(ObsPositionXError);
}

void SystemPositioning::setDiffAgeEnabled(bool enabled)
{
    setFirstEnabled(ObsPositionDiffAge, enabled);
}

bool SystemPositioning::isDiffAgeEnabled() const
{
    return isFirstEnabled(ObsPositionDiffAge);
}

} // namespace Tvl::SurveyConfig
