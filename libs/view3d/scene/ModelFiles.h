#pragma once

#include "math/PolyLine3D.h"

#include <QString>

class vtkPointSet;

// Where the vehicle models lie and what their files hold.
namespace Tvl::VTKWidgets {

// The suite's application-data folder + "/3DModels" (not created).
QString modelFolder();
// The default model of a vehicle type; with the folder, model folder + "/" + name (the folder
// and "/" alone for a type without a model).
QString defaultModelFile(int vehicleType, bool withFolder);
// Copies the models shipped with the suite into the model folder where they are missing or
// empty; a copy lands whole or not at all. False when the folder could not be made or a file
// not written, with "path: reason" lines in error.
bool installDefaultModels(QString *error = nullptr);
// The file of that name in the model folder, found without regard to case; only the name part
// counts, so that a stored name cannot leave the folder. Empty when there is none.
QString findModelFile(const QString &fileName);

// All points of an OBJ, STL or 3DS file (by the suffix in any case); empty otherwise.
Math::PolyLine3D readMeshPoints(const QString &path);
Math::PolyLine3D polyLineFromPointSet(vtkPointSet *points);
// 0 (x, y, z), 1 (x, z, y), 2 (y, z, x); empty for any other order.
Math::PolyLine3D reorderAxes(const Math::PolyLine3D &line, int order);

} // namespace Tvl::VTKWidgets
