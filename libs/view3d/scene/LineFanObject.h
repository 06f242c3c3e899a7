#pragma once

#include "math/PolyLine3D.h"
#include "view3d/scene/TvlVtkObject.h"

#include <QColor>

#include <memory>

namespace Tvl::VTKWidgets {

// Lines from one apex (a sounding system) to the footprints of its newest ping.
class LineFanObject : public TvlVtkObject
{
public:
    LineFanObject(const QColor &color, int lineWidth);
    LineFanObject(const Math::Point3D &apex, const Math::PolyLine3D &ends, const QColor &color,
        int lineWidth);
    ~LineFanObject() override;

    // Takes effect with the next buildActors.
    void setGeometry(const Math::Point3D &apex, const Math::PolyLine3D &ends);
    bool buildActors(vtkRenderWindow *window) override;
    vtkProp3D *actor(int index) const override;

    const Math::Point3D &apex() const { return m_apex; }
    const Math::PolyLine3D &ends() const { return m_ends; }

private:
    struct Vtk;
    Math::Point3D m_apex;
    Math::PolyLine3D m_ends;
    int m_lineWidth;
    QColor m_color;
    std::unique_ptr<Vtk> m_vtk;
};

} // namespace Tvl::VTKWidgets
