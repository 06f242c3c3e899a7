#pragma once

// VTK-facing header: include from .cpp files only.

#include <vtkPolyDataAlgorithm.h>

#include <vector>

// One vertex cell per shown point; the points and their data pass through unchanged.
class TvlPointsFilter : public vtkPolyDataAlgorithm
{
public:
    static TvlPointsFilter *New();
    vtkTypeMacro(TvlPointsFilter, vtkPolyDataAlgorithm);
    void PrintSelf(ostream &os, vtkIndent indent) override;

    // Not owned; null shows every point.
    std::vector<bool> *visibleMask = nullptr;

protected:
    TvlPointsFilter() = default;
    ~TvlPointsFilter() override = default;

    int FillInputPortInformation(int port, vtkInformation *info) override;
    int RequestData(vtkInformation *request, vtkInformationVector **inputVector,
        vtkInformationVector *outputVector) override;

private:
    TvlPointsFilter(const TvlPointsFilter &) = delete;
    void operator=(const TvlPointsFilter &) = delete;
};
