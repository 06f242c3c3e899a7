#include "grid/fit/HeightFitCalculatorBase.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/updaters/GridUpdater.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"
#include "util/ProgressStepRelay.h"

#include <Eigen/Dense>
#include <Eigen/SVD>

#include <set>

namespace Tvl::Grid {

HeightFitCalculatorBase::HeightFitCalculatorBase(double cellSize, double originX, double originY)
    : m_cellSize(cellSize)
    , m_originX(originX)
    , m_originY(originY)
{
}

HeightFitCalculatorBase::~HeightFitCalculatorBase() = default;

std::unique_ptr<Grid> HeightFitCalculatorBase::makeFileGrid(
    int32_t fileId, int k, int n, Util::IProgress *progress)
{
    Util::ProgressStepRelay relay(progress, n);
    relay.nStep = k - 1;
    // Every file grid of a run on one lattice, so that a partition key and a cell position
    // denote the same ground cell in all of them.
    auto grid = std::make_unique<Grid>();
    const double half = m_cellSize * Grid::CellsPerPartition / 2.0;
    grid->setOrigin(m_originX + half, m_originY + half, m_cellSize, false);
    GridUpdater updater(*grid, 0);
    if (relay.setProgress(0) || !gridFile(updater, fileId, &relay))
        return nullptr;
    return grid;
}

HeightFitCalculatorBase::FitPair HeightFitCalculatorBase::compareGrids(
    int32_t firstId, const Grid &first, int32_t secondId, const Grid &second)
{
    FitPair pair;
    pair.lowerId = std::min(firstId, secondId);
    pair.higherId = std::max(firstId, secondId);
    LayerCells *a = first.layer(0);
    LayerCells *b = second.layer(0);
    if (!a || !b)
        return pair;
    std::shared_ptr<Cell> ca = createCell(a->cellKind());
    std::shared_ptr<Cell> cb = createCell(b->cellKind());
    if (!ca || !cb)
        return pair;
    double sum1 = 0.0;
    double sum2 = 0.0;
    int32_t common = 0;
    // Only partitions present in both grids hold common cells.
    for (const auto &entry : a->partitions()) {
        Partition *pa = entry.second.get();
        Partition *pb = b->findPartition(entry.first.column, entry.first.row);
        if (!pb || !pa->hasStorage() || !pb->hasStorage())
            continue;
        for (int32_t k = 0; k < Partition::CellCount; ++k) {
            ca->attach(pa->recordAt(k));
            cb->attach(pb->recordAt(k));
            if (ca->count() > 0 && cb->count() > 0) {
                ++common;
                sum1 += ca->mean();
                sum2 += cb->mean();
            }
        }
    }
    pair.commonCells = common;
    const double mean1 = common > 0 ? sum1 / common : 0.0;
    const double mean2 = common > 0 ? sum2 / common : 0.0;
    pair.lowerMean = firstId <= secondId ? mean1 : mean2;
    pair.higherMean = firstId <= secondId ? mean2 : mean1;
    return pair;
}

void HeightFitCalculatorBase::releaseFinishedGrids()
{
    for (auto &entry : m_files) {
        FileEntry &file = entry.second;
        if (!file.grid)
            continue;
        bool finished = true;
        for (int32_t other : file.overlapping) {
            const auto key = std::make_pair(std::min(file.fileId, other), std::max(file.fileId, other));
            if (!m_pairs.count(key)) {
                finished = false;
                break;
            }
        }
        if (finished)
            file.grid.reset();
    }
}

HeightFitCalculatorBase::ShiftMap HeightFitCalculatorBase::calculate(Util::IProgress *progress)
{
    Util::ProgressDummy dummy;
    Util::IProgress *p = progress ? progress : &dummy;
    m_result.clear();
    m_pairs.clear();
    m_files.clear();
    for (auto &entry : overlappingFiles()) {
        FileEntry file;
        file.fileId = entry.first;
        file.overlapping = entry.second;
        m_files[entry.first] = std::move(file);
    }
    const int n = int(m_files.size());
    int k = 0;
    auto ensureGrid = [&](FileEntry &file) {
        if (file.grid)
            return true;
        ++k;
        p->setText(QStringLiteral("Gridding File (%1/%2)").arg(k).arg(n));
        file.grid = makeFileGrid(file.fileId, k, n, p);
        return file.grid != nullptr;
    };
    for (auto &entry : m_files) {
        FileEntry &x = entry.second;
        for (int32_t l : x.overlapping) {
            const auto key = std::make_pair(std::min(x.fileId, l), std::max(x.fileId, l));
            if (m_pairs.count(key))
                continue;
            auto other = m_files.find(l);
            if (other == m_files.end())
                continue;
            if (!ensureGrid(x) || !ensureGrid(other->second)) {
                m_files.clear();
                m_pairs.clear();
                return {};
            }
            m_pairs[key] = compareGrids(x.fileId, *x.grid, l, *other->second.grid);
        }
        x.grid.reset();
        releaseFinishedGrids();
    }
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.commonCells == 0)
            it = m_pairs.erase(it);
        else
            ++it;
    }
    m_result.clear();
    solveShifts();
    m_files.clear();
    return m_result;
}

void HeightFitCalculatorBase::solveShifts()
{
    if (m_pairs.empty())
        return;
    std::set<int32_t> ids;
    for (const auto &entry : m_pairs) {
        ids.insert(entry.second.lowerId);
        ids.insert(entry.second.higherId);
    }
    std::map<int32_t, Eigen::Index> column;
    std::vector<int32_t> order(ids.begin(), ids.end());
    for (size_t j = 0; j < order.size(); ++j)
        column[order[j]] = Eigen::Index(j);
    const Eigen::Index n = Eigen::Index(order.size());
    const Eigen::Index m = Eigen::Index(m_pairs.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(m, n);
    Eigen::VectorXd b(m);
    Eigen::Index r = 0;
    for (const auto &entry : m_pairs) {
        const FitPair &pair = entry.second;
        a(r, column[pair.lowerId]) = 1.0;
        a(r, column[pair.higherId]) = -1.0;
        b(r) = pair.higherMean - pair.lowerMean;
        ++r;
    }
    // Every pair weighs 1: W is the identity. Only differences are observed, so C is singular
    // (one zero singular value per connected group); the SVD solve gives the minimum-norm
    // answer, whose shifts sum to zero in every group.
    const Eigen::MatrixXd w = Eigen::MatrixXd::Identity(m, m);
    const Eigen::MatrixXd c = a.transpose() * w * a;
    const Eigen::VectorXd d = a.transpose() * w * b;
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(c, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd x = svd.solve(d);
    for (Eigen::Index j = 0; j < n; ++j)
        m_result[order[size_t(j)]] = x(j);
}

} // namespace Tvl::Grid
