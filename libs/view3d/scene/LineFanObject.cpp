/*
 * Draws straight lines from one apex to a set of end points as a single actor. setGeometry only
 * stores the geometry; buildActors turns it into poly data and may be called again after each
 * change.
 */
#include "view3d/scene/LineFanObject.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>

namespace Tvl::VTKWidgets {

// Both stay null until the first buildActors.
struct LineFanObject::Vtk
{
    vtkSmartPointer<vtkPolyDataMapper> mapper;
    vtkSmartPointer<vtkActor> fanActor;
};

LineFanObject::LineFanObject(const QColor &color, int lineWidth)
    : m_apex(0.0, 0.0, 0.0)
    , m_lineWidth(lineWidth)
    , m_color(color)
    , m_vtk(std::make_unique<Vtk>())
{ }

LineFanObject::LineFanObject(const Math::Point3D &apex, const Math::PolyLine3D &ends,
    const QColor &color, int lineWidth)
    : LineFanObject(color, lineWidth)
{
    setGeometry(apex, ends);
}

LineFanObject::~LineFanObject() = default;

void LineFanObject::setGeometry(const Math::Point3D &apex, const Math::PolyLine3D &ends)
{
    m_apex = apex;
    m_ends = ends;
}

bool LineFanObject::buildActors(vtkRenderWindow *)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->InsertNextPoint(m_apex.x, m_apex.y, m_apex.z);
    auto lines = vtkSmartPointer<vtkCellArray>::New();
    const auto &vertices = m_ends.points();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        points->InsertNextPoint(vertices[i].x, vertices[i].y, vertices[i].z);
        // Point 0 is the apex, so end i has the id i + 1: three ends give the lines (0, 1), (0, 2)
        // and (0, 3).
        const vtkIdType ids[2] = {0, vtkIdType(i + 1)};
        lines->InsertNextCell(2, ids);
    }
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    polyData->SetPoints(points);
    polyData->SetLines(lines);
    // Mapper and actor are made once and then reused, so a pointer obtained from actor() stays
    // valid over rebuilds; only the poly data is replaced.
    if (!m_vtk->mapper) {
        m_vtk->mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        m_vtk->fanActor = vtkSmartPointer<vtkActor>::New();
        m_vtk->fanActor->SetMapper(m_vtk->mapper);
    }
    m_vtk->mapper->SetInputData(polyData);
    m_vtk->fanActor->GetProperty()->SetColor(m_color.redF(), m_color.greenF(), m_color.blueF());
    m_vtk->fanActor->GetProperty()->SetLineWidth(float(m_lineWidth));
    m_vtk->mapper->Update();
    return true;
}

vtkProp3D *LineFanObject::actor(int) const
{
    // Null before the first buildActors. The index is ignored, as the fan has just this one actor.
    return m_vtk->fanActor;
}

} // namespace Tvl::VTKWidgets
