/*
 * Computes for each enabled file the shift that brings its soundings onto the reference layer. It
 * walks the pings of each file, compares the accepted beams with the mean of the reference cell
 * under them and averages the differences. The result is built in m_result, which is cleared at
 * the start and again on cancelling.
 */
#include "gridtools/HeightFitCalculatorRef.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "gridtools/HeightFitCalculator.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"

#include <algorithm>

namespace {

double latticeValue(SpatialAccessor &accessor, int which)
{
    double s = 1.0;
    double x = 0.0;
    double y = 0.0;
    HeightFitCalculator::projectLattice(accessor, s, x, y);
    return which == 0 ? s : which == 1 ? x : y;
}

} // namespace

HeightFitCalculatorRef::HeightFitCalculatorRef(SpatialAccessor &accessor)
    : HeightFitCalculatorBase(latticeValue(accessor, 0), latticeValue(accessor, 1), latticeValue(accessor, 2))
    , m_accessor(accessor)
{
}

HeightFitCalculatorRef::ShiftMap HeightFitCalculatorRef::calculate(Tvl::Util::IProgress *progress)
{
    Tvl::Util::ProgressDummy dummy;
    Tvl::Util::IProgress *p = progress ? progress : &dummy;
    Tvl::Grid::Grid &grid = m_accessor.getGrid();
    // Layer 1 holds the reference; the layerCount() test below keeps the lookups from running when
    // the grid lacks it.
    Tvl::Grid::ToolCellFinder reference(grid, 1);
    Tvl::Sp::Index &index = m_accessor.getIndex();
    const int n = index.enabledFileCount();
    m_result.clear();
    int k = 0;
    for (const auto &entry : index.entries()) {
        if (!index.isFileEnabled(entry.first))
            continue;
        ++k;
        const int done = std::min(k - 1, n - 1);
        p->setText(QStringLiteral("Gridding File (%1/%2)").arg(k).arg(n));
        double sum = 0.0;
        int64_t count = 0;
        bool cancelled = false;
        Tvl::Sp::FileQueryResults query;
        if (index.readPingsOfFile(query, entry.first) && grid.layerCount() > 1) {
            auto pings = m_accessor.createPingIterator(query);
            while (!cancelled && pings->next()) {
                // Each file takes an equal share of the bar: with 4 files, the third one half read
                // gives (200 + 50) / 4 = 62. A true return means cancelled and ends the ping loop.
                cancelled = p->setProgress((100 * done + pings->progress()) / std::max(n, 1));
                for (const Tvl::Data::PingBeam &beam : pings->ping().beams) {
                    if (beam.flags & Tvl::Data::PingResult::BeamFlagRejected)
                        continue;
                    auto cell = reference.valueAt(beam.easting, beam.northing);
                    if (cell && cell->count() > 0) {
                        sum += Tvl::Data::getBeamZ(beam) - cell->mean();
                        ++count;
                    }
                }
            }
        }
        // Example: beams at 10.2 and 10.4 over cells of mean 10.0 sum to 0.6, so the shift is
        // -0.3. The count test avoids a division by zero.
        m_result[entry.first] = count > 0 ? -(sum / double(count)) : 0.0;
        if (cancelled) {
            // The shifts found so far are dropped, so that the caller cannot take a partial result
            // for a complete one.
            m_result.clear();
            return m_result;
        }
    }
    return m_result;
}
