#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {

class Grid;
class GridUpdater;

// One constant height shift per point file, so that overlapping files agree in height: every
// overlapping pair is gridded on one lattice, its common cells compared, and a least-squares
// adjustment over all pairs (each weighing 1) gives the minimum-norm shifts. Reads only.
class HeightFitCalculatorBase
{
public:
    using ShiftMap = std::map<int32_t, double>;
    using OverlapList = std::vector<std::pair<int32_t, std::vector<int32_t>>>;

    struct FileEntry
    {
        int32_t fileId = 0;
        std::unique_ptr<Grid> grid;
        std::vector<int32_t> overlapping;
    };

    struct FitPair
    {
        int32_t lowerId = 0;
        int32_t higherId = 0;
        int32_t commonCells = 0;
        double lowerMean = 0.0;
        double higherMean = 0.0;
    };

    // The lattice of the file grids: cell size and the lower-left corner of partition (0, 0).
    HeightFitCalculatorBase(double cellSize, double originX, double originY);
    virtual ~HeightFitCalculatorBase();
    HeightFitCalculatorBase(const HeightFitCalculatorBase &) = delete;
    HeightFitCalculatorBase &operator=(const HeightFitCalculatorBase &) = delete;

    // Empty when cancelled or when no overlapping pair shares a cell; files in no pair get no
    // entry.
    virtual ShiftMap calculate(Util::IProgress *progress);
    // Per file in ascending id, the files overlapping it (symmetric, itself excluded).
    virtual OverlapList overlappingFiles() = 0;
    // Adds the file's soundings through the tool; false when cancelled.
    virtual bool gridFile(GridUpdater &tool, int32_t fileId, Util::IProgress *progress) = 0;

    const std::map<std::pair<int32_t, int32_t>, FitPair> &pairs() const { return m_pairs; }
    // The minimum-norm solution of the pair table into the result map.
    void solveShifts();
    // Compares two file grids cell by cell (exposed for tests).
    static FitPair compareGrids(int32_t firstId, const Grid &first, int32_t secondId, const Grid &second);

protected:
    double m_cellSize = 1.0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    std::map<int32_t, FileEntry> m_files;
    std::map<std::pair<int32_t, int32_t>, FitPair> m_pairs;
    ShiftMap m_result;

private:
    std::unique_ptr<Grid> makeFileGrid(int32_t fileId, int k, int n, Util::IProgress *progress);
    void releaseFinishedGrids();
};

} // namespace Tvl::Grid
