#pragma once

// VTK-facing header: include from .cpp files only.

#include <vtkPolyDataAlgorithm.h>

#include <memory>
#include <vector>

namespace Tvl::Math {
class Triangulation;
}

// Triangulated surface of the shown points in x and y. The output keeps every input point and
// its point data and gets only the triangles; triangles with too long edges are dropped.
class vtkDelaunayTvl : public vtkPolyDataAlgorithm
{
public:
    static vtkDelaunayTvl *New();
    vtkTypeMacro(vtkDelaunayTvl, vtkPolyDataAlgorithm);
    void PrintSelf(ostream &os, vtkIndent indent) override;

    void SetSourceData(vtkPolyData *source);
    void SetSourceConnection(vtkAlgorithmOutput *output);
    vtkPolyData *GetSource();

    // Not owned; one entry per input point, true = takes part.
    std::vector<bool> *VisibilityMask = nullptr;
    // Non-zero: the mask is ignored.
    int UseAllPoints = 0;

protected:
    vtkDelaunayTvl();
    ~vtkDelaunayTvl() override;

    int FillInputPortInformation(int port, vtkInformation *info) override;
    int RequestData(vtkInformation *request, vtkInformationVector **inputVector,
        vtkInformationVector *outputVector) override;

private:
    vtkDelaunayTvl(const vtkDelaunayTvl &) = delete;
    void operator=(const vtkDelaunayTvl &) = delete;

    std::unique_ptr<Tvl::Math::Triangulation> Triangulator;
};
