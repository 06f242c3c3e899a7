/*
 * Supplies default behaviour for scene objects by walking the props that actorCount() and actor()
 * report. Null props are skipped, so a pose or scale set before an object has built its actors
 * does nothing and is not remembered here.
 */
#include "view3d/scene/TvlVtkObject.h"

#include <vtkProp3D.h>

namespace Tvl::VTKWidgets {

TvlVtkObject::TvlVtkObject() = default;

TvlVtkObject::~TvlVtkObject() = default;

bool TvlVtkObject::buildActors(vtkRenderWindow *)
{
    return true;
}

void TvlVtkObject::hook(void *) { }

void TvlVtkObject::setPose(const Math::Point3D &position, double pitch, double roll, double heading)
{
    for (int i = 0; i < actorCount(); ++i) {
        if (vtkProp3D *prop = actor(i)) {
            prop->SetOrientation(pitch, roll, heading);
            prop->SetPosition(position.x, position.y, position.z);
        }
    }
}

Math::Point3D TvlVtkObject::center() const
{
    Math::Point3D sum(0.0, 0.0, 0.0);
    int n = 0;
    for (int i = 0; i < actorCount(); ++i) {
        if (vtkProp3D *prop = actor(i)) {
            const double *p = prop->GetPosition();
            sum.x += p[0];
            sum.y += p[1];
            sum.z += p[2];
            ++n;
        }
    }
    // Averages over the props found, not over actorCount(); with none the result is the origin,
    // and no division by zero occurs.
    return n > 0 ? sum / double(n) : sum;
}

void TvlVtkObject::setVerticalScale(double factor)
{
    for (int i = 0; i < actorCount(); ++i) {
        if (vtkProp3D *prop = actor(i))
            prop->SetScale(1.0, 1.0, factor);
    }
}

int TvlVtkObject::actorCount() const
{
    return 1;
}

} // namespace Tvl::VTKWidgets
