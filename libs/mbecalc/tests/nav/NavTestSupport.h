#pragma once

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataUsbl.h"
#include "math/GeoTransformDummy.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemUsbl.h"

#include <memory>

// Small builders for survey configurations and raw items of the navigation
// tests. Times start at 1000 s.
namespace NavTest {

using namespace Tvl;

constexpr qint32 UnitMetres = 100;

inline SurveyConfig::Vehicle &addVehicle(
    SurveyConfig::SurveyConfiguration &doc, int id, SurveyConfig::eVehicleType type)
{
    SurveyConfig::Vehicle vehicle;
    vehicle.setId(id);
    vehicle.setName(QStringLiteral("V%1").arg(id));
    vehicle.setType(type);
    doc.vehicles.append(vehicle);
    return doc.vehicles.last();
}

inline void addOffset(
    SurveyConfig::Vehicle &vehicle, int id, double forward, double starboard, double down)
{
    SurveyConfig::addOffsetLocation(vehicle.getOffsets(), vehicle.getId(), id,
        QStringLiteral("L%1").arg(id), forward, starboard, down);
}

template <typename System>
System &addSystem(SurveyConfig::Vehicle &vehicle, int id, const System &prototype)
{
    auto system = std::make_shared<System>(prototype);
    system->setId(id);
    system->setName(QStringLiteral("S%1").arg(id));
    vehicle.getSystems().append(system);
    return *system;
}

inline SurveyConfig::SystemPositioning gridPositioning(int offsetId)
{
    SurveyConfig::SystemPositioning system;
    system.setOffsetId(offsetId);
    system.setCoordinateMode(SurveyConfig::SystemPositioning::CoordinatesGrid);
    return system;
}

inline SurveyConfig::SystemMotion motionAt(int offsetId)
{
    SurveyConfig::SystemMotion system;
    system.setOffsetId(offsetId);
    return system;
}

inline SurveyConfig::ComputationSettings &addComputation(SurveyConfig::SurveyConfiguration &doc,
    int vehicleId, int positionType, int positionSystemId, int pitchRollId, int headingId)
{
    SurveyConfig::ComputationSettings settings;
    settings.setId(int(doc.computationSettings.size()) + 1);
    settings.VehicleID = vehicleId;
    settings.positioning.PositionType = positionType;
    settings.positioning.PositionSystemID = positionSystemId;
    settings.positioning.PitchRollSystemID = pitchRollId;
    settings.positioning.HeadingSystemID = headingId;
    settings.height.DraftMode = 1;
    settings.height.ManualDraft = 0.0;
    doc.computationSettings.push_back(settings);
    return doc.computationSettings.back();
}

// One vessel (id 1): reference 101 at 0, 0, 0, antenna 102, motion sensor
// 103; positioning system 11 at the antenna, motion system 12 (pitch, roll,
// heading, heave) at the sensor; height from positioning only.
inline SurveyConfig::SurveyConfiguration vesselConfiguration(
    const Math::Point3D &antenna = Math::Point3D(0.0, 0.0, -10.0),
    const Math::Point3D &sensor = Math::Point3D(0.0, 0.0, 0.0))
{
    SurveyConfig::SurveyConfiguration doc;
    SurveyConfig::Vehicle &vessel = addVehicle(doc, 1, SurveyConfig::eVehicleType::Vessel);
    addOffset(vessel, 101, 0.0, 0.0, 0.0);
    addOffset(vessel, 102, antenna.x, antenna.y, antenna.z);
    addOffset(vessel, 103, sensor.x, sensor.y, sensor.z);
    addSystem(vessel, 11, gridPositioning(102));
    addSystem(vessel, 12, motionAt(103));
    addComputation(doc, 1, 1, 11, 12, 12);
    return doc;
}

inline Math::IGeoTransform_Ptr identityTransform(double convergence = 0.0)
{
    return std::make_shared<Math::GeoTransformDummy>(0.0, 1.0, convergence);
}

// A grid in feet: 0.3048 m per unit, no convergence, scale 1.
class FeetTransform : public Math::IGeoTransform
{
public:
    std::unique_ptr<IGeoTransform> clone() const override
    {
        return std::make_unique<FeetTransform>();
    }
    double gridConvergence(const Math::Point3D *, bool) override { return 0.0; }
    void scaleFactors(double &x, double &y, const Math::Point3D *) override { x = y = 1.0; }
    double scaleFactor(const Math::Point3D *) override { return 1.0; }
    double linearUnits() const override { return 0.3048; }
    bool transform(Math::Point3D &) override { return true; }
    bool inverseTransform(Math::Point3D &) override { return true; }
};

inline Data::IData_Ptr positionItem(
    int systemId, double t, double x, double y, double z = 0.0, int mode = 0)
{
    auto item = std::make_shared<Data::RawDataPos>();
    item->setPosition(x, y, z, UnitMetres);
    item->setPositionMode(mode);
    item->setDecodedTime(t);
    item->getSource() = { systemId, 0 };
    return item;
}

inline Data::IData_Ptr positionItemWithErrors(
    int systemId, double t, double x, double y, double errorX, double errorY, double errorZ)
{
    auto item = std::make_shared<Data::RawDataPos>();
    item->setPosition(x, y, 0.0, UnitMetres);
    item->setErrors(errorX, errorY, errorZ, UnitMetres);
    item->setDecodedTime(t);
    item->getSource() = { systemId, 0 };
    return item;
}

inline Data::IData_Ptr motionItem(
    int systemId, double t, double pitch, double roll, double heading, double heave = 0.0)
{
    auto item = std::make_shared<Data::RawDataMotion>();
    item->setPitch(pitch);
    item->setRoll(roll);
    item->setHeading(heading);
    item->setHeave(heave);
    item->setDecodedTime(t);
    item->getSource() = { systemId, 0 };
    return item;
}

inline Data::IData_Ptr auxItem(int systemId, double t, int observationId, double value)
{
    auto item = std::make_shared<Data::RawDataAux>();
    Data::ItemValue record;
    record.itemType = 0;
    record.setObservation(observationId);
    record.value = value;
    item->values().push_back(record);
    item->setDecodedTime(t);
    item->getSource() = { systemId, 0 };
    return item;
}

inline Data::IData_Ptr usblItem(int systemId, double t, const Math::Point3D &fix, double refBearing,
    double error, quint32 status)
{
    auto item = std::make_shared<Data::RawDataUsbl>();
    item->setPosition(fix);
    item->setRefBearing(refBearing);
    item->setError(error);
    item->setStatus(status);
    item->setDecodedTime(t);
    item->getSource() = { systemId, 0 };
    return item;
}

} // namespace NavTest
