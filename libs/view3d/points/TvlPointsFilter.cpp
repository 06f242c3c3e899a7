/*
 * Turns a point set or a graph into poly data with one vertex cell per shown point, so that bare
 * points can be drawn. RequestData takes points and attributes from whichever input type it gets,
 * shares them with the output and uses the mask only to choose the cells, which therefore hold
 * input point ids.
 */
#include "view3d/points/TvlPointsFilter.h"

#include <vtkCellArray.h>
#include <vtkGraph.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPointSet.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>

vtkStandardNewMacro(TvlPointsFilter);

void TvlPointsFilter::PrintSelf(ostream &os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
}

int TvlPointsFilter::FillInputPortInformation(int, vtkInformation *info)
{
    // Append adds to a list, so the key is emptied first: the port then accepts just these two
    // types.
    info->Remove(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE());
    info->Append(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE(), "vtkPointSet");
    info->Append(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE(), "vtkGraph");
    return 1;
}

int TvlPointsFilter::RequestData(
    vtkInformation *, vtkInformationVector **inputVector, vtkInformationVector *outputVector)
{
    vtkDataObject *inputObject = vtkDataObject::GetData(inputVector[0]);
    vtkPolyData *output = vtkPolyData::GetData(outputVector);
    if (output == nullptr)
        return 1;

    vtkPoints *points = nullptr;
    vtkDataSetAttributes *pointData = nullptr;
    if (auto *pointSet = vtkPointSet::SafeDownCast(inputObject)) {
        points = pointSet->GetPoints();
        pointData = pointSet->GetPointData();
    } else if (auto *graph = vtkGraph::SafeDownCast(inputObject)) {
        points = graph->GetPoints();
        pointData = graph->GetVertexData();
    }
    // Also reached with a missing input or one of neither type. Returning 1 leaves the output
    // empty without a pipeline error.
    if (points == nullptr)
        return 1;

    output->SetPoints(points);
    output->GetPointData()->PassData(pointData);

    const vtkIdType n = points->GetNumberOfPoints();
    const std::vector<bool> *mask = visibleMask;
    const auto shown = [mask](vtkIdType i) {
        // A mask shorter than the point set hides the rest: with 3 entries and 5 points, points 3
        // and 4 are not shown.
        return mask == nullptr || (std::size_t(i) < mask->size() && (*mask)[std::size_t(i)]);
    };
    vtkIdType shownCount = n;
    if (mask != nullptr) {
        shownCount = 0;
        for (vtkIdType i = 0; i < n; ++i)
            shownCount += shown(i) ? 1 : 0;
    }

    auto vertices = vtkSmartPointer<vtkCellArray>::New();
    vertices->AllocateEstimate(std::max<vtkIdType>(shownCount, 1), 1);
    for (vtkIdType i = 0; i < n; ++i) {
        if (shown(i))
            vertices->InsertNextCell(1, &i);
    }
    // With nothing shown the output gives up the points set above, so this has to come after that
    // call.
    if (shownCount == 0)
        output->SetPoints(nullptr);
    output->SetVerts(vertices);
    output->Modified();
    return 1;
}
