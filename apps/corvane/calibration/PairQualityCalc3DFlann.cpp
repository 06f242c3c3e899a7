#include "calibration/PairQualityCalc3DFlann.h"

#include <nanoflann.hpp>

namespace {

struct FlatCloud
{
    const std::vector<double> *values = nullptr;

    size_t kdtree_get_point_count() const { return values->size() / 3; }
    double kdtree_get_pt(size_t i, size_t dim) const { return (*values)[3 * i + dim]; }
    template <class Box> bool kdtree_get_bbox(Box &) const { return false; }
};

using Tree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, FlatCloud>,
    FlatCloud, 3, size_t>;

} // namespace

PairQualityResult PairQualityCalc3DFlann::calculate()
{
    PairQualityResult result;
    if (m_first.empty() || m_second.empty())
        return result;
    const bool firstQueries = m_first.size() >= m_second.size();
    const std::vector<double> &query = firstQueries ? m_first : m_second;
    const FlatCloud reference { firstQueries ? &m_second : &m_first };
    Tree tree(3, reference, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    tree.buildIndex();
    double sum = 0.0;
    for (size_t i = 0; i + 2 < query.size(); i += 3) {
        size_t index = 0;
        double distance = 0.0;
        if (tree.knnSearch(&query[i], 1, &index, &distance) == 1) {
            ++result.count;
            sum += distance;
        }
    }
    result.quality = result.count > 0 ? sum * 100.0 / result.count : 0.0;
    return result;
}
