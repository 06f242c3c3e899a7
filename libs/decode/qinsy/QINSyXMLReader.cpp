#include "decode/qinsy/QINSyXMLReader.h"

#include "data/ObservationTypes.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemFactory.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/vehicle/VehicleType.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <functional>

namespace Tvl::Decode {

using namespace SurveyConfig;

namespace {

constexpr int32_t degreeUnitCode = 300;
constexpr int32_t radianUnitCode = 301;
constexpr int32_t genericManufacturer = 1000;
constexpr int32_t modelCombined = 1001;
constexpr int32_t modelSeparate = 1004;
constexpr int32_t modelSeparateAligned = 1006;

// Reads tokens up to the end element of that name (or the end of the document or an
// error), calling back for every start element inside; a callback that reads an element
// must read it whole.
void readUntilEnd(QXmlStreamReader &xml, const QString &name,
    const std::function<void(const QStringRef &)> &onStart)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == name)
            return;
        if (token == QXmlStreamReader::StartElement)
            onStart(xml.name());
    }
}

QString text(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::SkipChildElements);
}

int integerText(QXmlStreamReader &xml)
{
    return text(xml).trimmed().toInt();
}

double numberText(QXmlStreamReader &xml)
{
    return text(xml).trimmed().toDouble();
}

int integerAttribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toString().trimmed().toInt();
}

int32_t unitCodeOf(const QString &unit)
{
    return unit == QLatin1String("Degrees") ? degreeUnitCode : radianUnitCode;
}

ObservationDef *observationOfType(SystemObservations &system, int32_t type)
{
    for (ObservationDef &observation : system.getObservations())
        if (observation.getObsType() == type)
            return &observation;
    return nullptr;
}

// The system a "Sys_Type" text names, set up as the import wants it; none for the rest.
std::unique_ptr<SystemBase> systemFor(const QString &type)
{
    std::unique_ptr<SystemBase> system;
    if (type == QLatin1String("Position Navigation System")) {
        system = createSystem(SystemKindPosition);
    } else if (type == QLatin1String("Singlebeam Echosounder")) {
        system = createSystem(SystemKindSinglebeam);
    } else if (type == QLatin1String("Pitch Roll Heave Sensor")
        || type == QLatin1String("Gyro Compass")) {
        system = createSystem(SystemKindMotion);
        if (auto *motion = dynamic_cast<SystemMotion *>(system.get())) {
            const bool gyro = type == QLatin1String("Gyro Compass");
            motion->setObservationsEnabled(!gyro, !gyro, gyro, !gyro);
        }
    } else if (type == QLatin1String("Multibeam Echosounder")) {
        system = createSystem(SystemKindMultibeam);
        if (auto *multibeam = dynamic_cast<SystemMultibeam *>(system.get()))
            multibeam->setManufacturerModel(genericManufacturer, modelCombined);
    }
    return system;
}

} // namespace

QINSyXMLReader::QINSyXMLReader() = default;

QINSyXMLReader::~QINSyXMLReader() = default;

bool QINSyXMLReader::read(const QString &path)
{
    m_vehicles.clear();
    m_systems.clear();
    m_connectedObservations.clear();
    m_setupSeen = false;
    m_fileName = QFileInfo(path).fileName();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("Setup"))
            m_setupSeen = true;
        else if (name == QLatin1String("Objects"))
            readObjects(xml);
        else if (name == QLatin1String("Systems"))
            readSystems(xml);
        else if (name == QLatin1String("Observations"))
            readObservations(xml);
    }
    // A parse error ends the walk; what was read up to it stays.
    file.close();
    attachSystems();
    return m_setupSeen && !m_vehicles.isEmpty();
}

void QINSyXMLReader::readObjects(QXmlStreamReader &xml)
{
    readUntilEnd(xml, QStringLiteral("Objects"), [&](const QStringRef &name) {
        if (name == QLatin1String("Object"))
            readObject(xml);
    });
}

void QINSyXMLReader::readObject(QXmlStreamReader &xml)
{
    if (!xml.attributes().hasAttribute(QLatin1String("Obj_Id"))) {
        xml.skipCurrentElement();
        return;
    }
    Vehicle vehicle;
    vehicle.setSourceKey(m_fileName);
    vehicle.setId(integerAttribute(xml, "Obj_Id"));
    vehicle.setType(eVehicleType::Vessel);
    readUntilEnd(xml, QStringLiteral("Object"), [&](const QStringRef &name) {
        if (name == QLatin1String("Name")) {
            vehicle.setName(text(xml));
        } else if (name == QLatin1String("Height_above_draft_reference")) {
            text(xml);
        } else if (name == QLatin1String("Node")) {
            const int32_t id = integerAttribute(xml, "Nde_Id");
            QString nodeName;
            int32_t objectId = 0;
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            readUntilEnd(xml, QStringLiteral("Node"), [&](const QStringRef &child) {
                if (child == QLatin1String("Name"))
                    nodeName = text(xml);
                else if (child == QLatin1String("Obj_Id"))
                    objectId = integerText(xml);
                else if (child == QLatin1String("X"))
                    x = numberText(xml);
                else if (child == QLatin1String("Y"))
                    y = numberText(xml);
                else if (child == QLatin1String("Z"))
                    z = numberText(xml);
            });
            // The package counts Z up; forward is its Y, starboard its X.
            if (id != 0)
                vehicle.getOffsets().append(
                    OffsetLocation(objectId, id, nodeName, Math::Point3D(y, x, -z)));
        }
    });
    if (vehicle.getId() != 0)
        m_vehicles.append(vehicle);
}

void QINSyXMLReader::readSystems(QXmlStreamReader &xml)
{
    readUntilEnd(xml, QStringLiteral("Systems"), [&](const QStringRef &name) {
        if (name != QLatin1String("System"))
            return;
        if (std::unique_ptr<SystemBase> system = readSystem(xml))
            m_systems.push_back(std::move(system));
    });
}

std::unique_ptr<SystemBase> QINSyXMLReader::readSystem(QXmlStreamReader &xml)
{
    const int32_t id = integerAttribute(xml, "Sys_Id");
    std::unique_ptr<SystemBase> system;
    readUntilEnd(xml, QStringLiteral("System"), [&](const QStringRef &name) {
        if (name == QLatin1String("Sys_Type")) {
            system = systemFor(text(xml).trimmed());
            if (system)
                system->setId(id);
        } else if (name == QLatin1String("Description") && system) {
            system->setName(text(xml));
        } else if (name == QLatin1String("Parameters") && system) {
            readParameters(xml, *system);
        }
    });
    return system;
}

void QINSyXMLReader::readParameters(QXmlStreamReader &xml, SystemBase &system)
{
    auto *motion = dynamic_cast<SystemMotion *>(&system);
    auto *multibeam = dynamic_cast<SystemMultibeam *>(&system);
    auto *singleBeam = dynamic_cast<SystemSbe *>(&system);
    readUntilEnd(xml, QStringLiteral("Parameters"), [&](const QStringRef &name) {
        if (name == QLatin1String("ConnectedObservation")) {
            const int observationId = integerAttribute(xml, "Obs_Id");
            if (observationId != 0)
                m_connectedObservations[observationId] = system.getId();
            xml.skipCurrentElement();
        } else if (motion) {
            if (name == QLatin1String("Nde_Id")) {
                motion->setOffsetId(integerText(xml));
            } else if (name == QLatin1String("RotationPitch")) {
                const bool bowDown = xml.attributes().value(QLatin1String("Sign"))
                    == QLatin1String("PositiveBowDown");
                if (ObservationDef *pitch = observationOfType(*motion, ObsPitch))
                    pitch->setScaleFactor(bowDown ? -1.0 : 1.0);
                xml.skipCurrentElement();
            } else if (name == QLatin1String("RotationRoll")) {
                const bool starboard = xml.attributes().value(QLatin1String("Sign"))
                    == QLatin1String("PositiveToStarboard");
                if (ObservationDef *roll = observationOfType(*motion, ObsRoll))
                    roll->setScaleFactor(starboard ? 1.0 : -1.0);
                xml.skipCurrentElement();
            } else if (name == QLatin1String("Unit")) {
                const int32_t unit = unitCodeOf(text(xml).trimmed());
                for (int32_t type : { ObsPitch, ObsRoll })
                    if (ObservationDef *observation = observationOfType(*motion, type))
                        observation->setUnitCode(unit);
            } else if (name == QLatin1String("CmOPitch")) {
                motion->setPitchCMinusO(numberText(xml));
            } else if (name == QLatin1String("CmORoll")) {
                motion->setRollCMinusO(numberText(xml));
            } else if (name == QLatin1String("CmOHeave")) {
                motion->setHeaveCMinusO(numberText(xml));
            }
        } else if (multibeam && name == QLatin1String("Transducer")) {
            readTransducer(xml, *multibeam);
        } else if (singleBeam) {
            if (name == QLatin1String("Name"))
                singleBeam->setName(text(xml));
            else if (name == QLatin1String("Nde_Id"))
                singleBeam->setOffsetId(integerText(xml));
            else if (name == QLatin1String("RollStabilized"))
                singleBeam->setCalculationMode(text(xml).trimmed() == QLatin1String("No")
                        ? SystemSbe::CalculationFullMotion
                        : SystemSbe::CalculationNadir);
        }
    });
}

void QINSyXMLReader::readTransducer(QXmlStreamReader &xml, SystemBase &system)
{
    auto &multibeam = static_cast<SystemMultibeam &>(system);
    int32_t node = 0;
    sMountingAngles angles;
    readUntilEnd(xml, QStringLiteral("Transducer"), [&](const QStringRef &name) {
        if (name == QLatin1String("Nde_Id"))
            node = integerText(xml);
        else if (name == QLatin1String("MountingAnglePitch"))
            angles.pitch = numberText(xml);
        else if (name == QLatin1String("MountingAngleRoll"))
            angles.roll = numberText(xml);
        else if (name == QLatin1String("MountingAngleHeading"))
            angles.heading = numberText(xml);
    });
    if (multibeam.getTransducerCount() < 1)
        return;
    TransducerSetup &first = multibeam.getTransducer(0);
    if (first.getTxOffsetId() == 0) {
        first.setTxOffsetId(node);
        first.setRxOffsetId(node);
        first.setMountingAngles(angles);
        return;
    }
    // A further transducer is the receiver; how it sits against the first one decides the
    // model.
    const bool sameAngles = angles == first.getTxMounting();
    const bool sameNode = first.getTxOffsetId() == node;
    const int32_t model
        = sameAngles ? (sameNode ? modelCombined : modelSeparateAligned) : modelSeparate;
    multibeam.setManufacturerModel(genericManufacturer, model);
    TransducerSetup &head = multibeam.getTransducer(0);
    head.setRxOffsetId(node);
    head.setRxMounting(angles);
}

void QINSyXMLReader::readObservations(QXmlStreamReader &xml)
{
    readUntilEnd(xml, QStringLiteral("Observations"), [&](const QStringRef &name) {
        if (name == QLatin1String("Observation"))
            readObservation(xml);
    });
}

void QINSyXMLReader::readObservation(QXmlStreamReader &xml)
{
    const int observationId = integerAttribute(xml, "Obs_Id");
    int32_t node = 0;
    int32_t unit = 0;
    bool unitGiven = false;
    double correction = 0.0;
    readUntilEnd(xml, QStringLiteral("Observation"), [&](const QStringRef &name) {
        if (name == QLatin1String("ObsAt")) {
            node = integerAttribute(xml, "Nde_Id");
            xml.skipCurrentElement();
        } else if (name == QLatin1String("ObsUnit")) {
            unit = unitCodeOf(text(xml).trimmed());
            unitGiven = true;
        } else if (name == QLatin1String("ObsFixedCmO")
            || name == QLatin1String("ObsVariableCmO")) {
            correction += numberText(xml);
        }
    });
    const auto connected = m_connectedObservations.find(observationId);
    if (connected == m_connectedObservations.end())
        return;
    for (const auto &system : m_systems) {
        if (system->getId() != connected->second)
            continue;
        if (auto *positioning = dynamic_cast<SystemPositioning *>(system.get())) {
            positioning->setOffsetId(node);
        } else if (auto *motion = dynamic_cast<SystemMotion *>(system.get())) {
            if (motion->getOffsetId() != 0 || !motion->isHeadingEnabled())
                return;
            motion->setOffsetId(node);
            motion->setHeadingCMinusO(correction);
            // Without a unit the heading keeps the one it has rather than none.
            if (ObservationDef *heading = observationOfType(*motion, ObsHeading);
                heading && unitGiven)
                heading->setUnitCode(unit);
        }
        return;
    }
}

void QINSyXMLReader::attachSystems()
{
    for (const auto &system : m_systems) {
        const std::set<int32_t> offsetIds = system->getOffsetIdSet();
        if (offsetIds.empty())
            continue;
        const int32_t smallest = *offsetIds.begin();
        for (Vehicle &vehicle : m_vehicles) {
            if (findOffsetLocation(vehicle.getOffsets(), smallest)) {
                vehicle.getSystems().append(system->clone());
                break;
            }
        }
    }
    for (Vehicle &vehicle : m_vehicles)
        vehicle.updateDefaultShape();
    m_systems.clear();
}

QVariant QINSyXMLReader::toSurveyConfiguration() const
{
    auto configuration = std::make_shared<SurveyConfiguration>();
    configuration->vehicles = m_vehicles;
    for (Vehicle &vehicle : configuration->vehicles) {
        const ComputationSettings_Ptr settings
            = VehicleUtils(vehicle).createDefaultComputationSettings(
                true, int32_t(configuration->computationSettings.size()) + 1);
        if (settings)
            configuration->computationSettings.push_back(*settings);
    }
    return QVariant::fromValue(configuration);
}

const SurveyConfig::Vehicle *QINSyXMLReader::mainVehicle() const
{
    const SurveyConfig::Vehicle *best = nullptr;
    for (const SurveyConfig::Vehicle &vehicle : m_vehicles) {
        if (!best || vehicle.getSystems().size() > best->getSystems().size())
            best = &vehicle;
    }
    return best;
}

} // namespace Tvl::Decode
