/*
 * Builds a triangle mesh over the shown input points, triangulating in x and y while the heights
 * stay in the points. RequestData packs the shown points into the triangulator, which the object
 * keeps between runs, and writes the resulting corners as polygons over the full input point set.
 * A mask in use must have one entry per input point, otherwise the output stays empty.
 */
#include "view3d/points/vtkDelaunayTvl.h"

#include "grid/tools/Triangulation.h"

#include <vtkCellArray.h>
#include <vtkExecutive.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPointSet.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>

vtkStandardNewMacro(vtkDelaunayTvl);

vtkDelaunayTvl::vtkDelaunayTvl()
    : Triangulator(std::make_unique<Tvl::Math::Triangulation>(0.0))
{
    SetNumberOfInputPorts(2);
}

// Defined here, where Triangulation is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
vtkDelaunayTvl::~vtkDelaunayTvl() = default;

void vtkDelaunayTvl::PrintSelf(ostream &os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
}

void vtkDelaunayTvl::SetSourceData(vtkPolyData *source)
{
    SetInputData(1, source);
}

void vtkDelaunayTvl::SetSourceConnection(vtkAlgorithmOutput *output)
{
    SetInputConnection(1, output);
}

vtkPolyData *vtkDelaunayTvl::GetSource()
{
    // Port 1 is optional, so it may have no connection and then no data object to ask for.
    if (GetNumberOfInputConnections(1) < 1)
        return nullptr;
    return vtkPolyData::SafeDownCast(GetExecutive()->GetInputData(1, 0));
}

int vtkDelaunayTvl::FillInputPortInformation(int port, vtkInformation *info)
{
    if (port == 0) {
        info->Set(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE(), "vtkPointSet");
    } else if (port == 1) {
        info->Set(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE(), "vtkPolyData");
        info->Set(vtkAlgorithm::INPUT_IS_OPTIONAL(), 1);
    }
    return 1;
}

int vtkDelaunayTvl::RequestData(
    vtkInformation *, vtkInformationVector **inputVector, vtkInformationVector *outputVector)
{
    vtkPointSet *input = vtkPointSet::GetData(inputVector[0]);
    vtkPolyData *output = vtkPolyData::GetData(outputVector);
    if (input == nullptr || output == nullptr || input->GetPoints() == nullptr)
        return 1;
    vtkPoints *points = input->GetPoints();
    const vtkIdType n = points->GetNumberOfPoints();
    // Fewer than three points span no triangle; the output stays empty and the run still counts as
    // a success.
    if (n <= 2)
        return 1;
    const std::vector<bool> *mask = VisibilityMask;
    if (mask != nullptr && vtkIdType(mask->size()) != n)
        return 1;
    if (UseAllPoints != 0)
        mask = nullptr;

    // m has to equal the number of setPoint calls below. A mask of true, false, true, true gives m
    // = 3, and slots 0, 1, 2 take the points 0, 2, 3.
    vtkIdType m = n;
    if (mask != nullptr)
        m = vtkIdType(std::count(mask->begin(), mask->end(), true));
    Tvl::Math::Triangulation &triangulator = *Triangulator;
    triangulator.resize(int(m));
    int i = 0;
    double p[3];
    for (vtkIdType j = 0; j < n; ++j) {
        if (mask != nullptr && !(*mask)[std::size_t(j)])
            continue;
        points->GetPoint(j, p);
        triangulator.setPoint(i++, p[0], p[1], int(j));
    }
    triangulator.triangulate();

    output->SetPoints(points);
    output->GetPointData()->PassData(input->GetPointData());
    const auto &triangles = triangulator.triangles();
    auto polygons = vtkSmartPointer<vtkCellArray>::New();
    polygons->AllocateEstimate(std::max<vtkIdType>(vtkIdType(triangles.size()), 1), 3);
    for (const auto &triangle : triangles) {
        // The corners serve directly as output point ids. That rests on setPoint having been given
        // j, the index in the full point set, along with the packed slot.
        const vtkIdType ids[3] = {triangle.corners[0], triangle.corners[1], triangle.corners[2]};
        polygons->InsertNextCell(3, ids);
    }
    output->SetPolys(polygons);
    output->Squeeze();
    return 1;
}
