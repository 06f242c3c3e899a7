/*
 * Builds the survey configuration, dredge settings and positions that the dredging tests feed to
 * the code under test. configuration() puts a tool vehicle with a box outline and an auxiliary
 * system behind the ship and stores the given settings unchecked, so tests can also pass settings
 * for a vehicle that does not exist. The ids set here must agree with the constants in the header.
 */
#include "DredgeTestConfig.h"

#include "data/ObservationTypes.h"
#include "math/CRSDef.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/vehicle/ShapeLine.h"

#include <initializer_list>

using namespace Tvl;
using namespace Tvl::SurveyConfig;

namespace DredgeTestConfig {

namespace {

// Marks the line for use in the dredge model. The outline is given by its corners without
// repeating the first one at the end.
ShapeLine modelLine(
    int32_t view, const QString &group, std::initializer_list<Math::Point3D> vertices)
{
    ShapeLine line;
    line.viewPoint = view;
    line.shapeGroup = group;
    line.usedForDredgeModel = true;
    for (const Math::Point3D &p : vertices)
        line.vertices.addPoint(p);
    return line;
}

// Draws one box in three views: x runs forward from 0 to 2, y across from -0.5 to 0.5, and z down
// from 0 to 1. Since z counts downwards, the cutting edge is at z = 1, not at 0.
void addBox(VehicleShape &shape, const QString &group)
{
    using Math::Point3D;
    shape.lines().push_back(modelLine(ShapeViewTop, group,
        { Point3D(0, -0.5, 0), Point3D(2, -0.5, 0), Point3D(2, 0.5, 0), Point3D(0, 0.5, 0) }));
    shape.lines().push_back(modelLine(ShapeViewAft, group,
        { Point3D(0, -0.5, 0), Point3D(0, 0.5, 0), Point3D(0, 0.5, 1), Point3D(0, -0.5, 1) }));
    shape.lines().push_back(modelLine(ShapeViewStarboard, group,
        { Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(2, 0, 1), Point3D(0, 0, 1) }));
}

Vehicle toolVehicle(Creator &creator, int vehicleId)
{
    Vehicle tool = creator.createBasicVehicle(QStringLiteral("Cutter %1").arg(vehicleId));
    tool.setId(vehicleId);
    tool.setType(eVehicleType::DredgeTool);
    VehicleShape shape;
    // Drops whatever lines a new shape may hold, so the model comes from the two boxes alone and
    // the groups are exactly "A" and "B".
    shape.lines().clear();
    addBox(shape, QStringLiteral("A"));
    addBox(shape, QStringLiteral("B"));
    tool.setShape(shape);
    return tool;
}

} // namespace

SurveyConfiguration configuration(const std::vector<DredgeSettings> &settings)
{
    Creator creator;
    SurveyConfiguration config = creator.createConfiguration(QStringLiteral("Ship"));
    config.geodeticSettings = GeodeticSettings(Math::CRSDef(32631));
    Vehicle tool = toolVehicle(creator, toolId);
    auto aux = std::make_shared<SystemAuxiliary>();
    aux->setId(auxId);
    aux->setName(QStringLiteral("Dredging computer"));
    // The order decides the meaning: the first observation becomes 600001, the status, and the
    // sixth 600006, the shape selection.
    for (int i = 0; i < 6; ++i)
        aux->addObservation(SurveyConfig::ObsGeneric1, QStringLiteral("Value %1").arg(i + 1), i, 0, 0);
    tool.getSystems().append(aux);
    config.vehicles.append(tool);
    config.dredgeSettings = settings;
    return config;
}

// The added vehicle has no auxiliary system; its settings can refer to the observations of the
// first tool.
void addTool(SurveyConfiguration &config, int vehicleId)
{
    Creator creator;
    config.vehicles.append(toolVehicle(creator, vehicleId));
}

DredgeSettings digging(int vehicleId)
{
    DredgeSettings settings;
    // Keeps the settings of two tools apart: tool 50 gets id 1050 and tool 51 gets 1051.
    settings.setId(vehicleId + 1000);
    settings.VehicleID = vehicleId;
    settings.ModelShapeGroup = QStringLiteral("A");
    return settings;
}

Data::VehiclePosResult position(
    double time, double x, double y, double z, double heading, int vehicleId)
{
    Data::VehiclePosResult result;
    result.vehicleId = vehicleId;
    result.time = time;
    result.gridHeading = heading;
    Data::VehicleOffsetPosition ref;
    ref.offsetId = 1;
    // Tests clear this flag to get a position that has an offset but no reference.
    ref.isReference = true;
    ref.easting = x;
    ref.northing = y;
    ref.height = z;
    result.offsetPositions.push_back(ref);
    return result;
}

} // namespace DredgeTestConfig
