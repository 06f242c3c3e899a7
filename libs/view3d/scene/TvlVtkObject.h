#pragma once

#include "math/Point3D.h"

class vtkProp3D;
class vtkRenderWindow;

namespace Tvl::VTKWidgets {

// Something the dynamic 3-D view shows besides the soundings: it owns its actors, builds them
// and places them. Positions are view coordinates (world minus the view's origin).
class TvlVtkObject
{
public:
    TvlVtkObject();
    virtual ~TvlVtkObject();
    TvlVtkObject(const TvlVtkObject &) = delete;
    TvlVtkObject &operator=(const TvlVtkObject &) = delete;

    virtual bool buildActors(vtkRenderWindow *window);
    virtual void hook(void *data);
    // Degrees.
    virtual void setPose(const Math::Point3D &position, double pitch, double roll, double heading);
    virtual Math::Point3D center() const;
    virtual void setVerticalScale(double factor);
    virtual int actorCount() const;
    virtual vtkProp3D *actor(int index) const = 0;

    int group = 0;
    int id = 0;
};

} // namespace Tvl::VTKWidgets
