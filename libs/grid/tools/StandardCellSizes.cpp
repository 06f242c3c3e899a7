/*
 * Builds the list on the first call and returns a reference to that same list from then on; 5.0
 * gets the text "5.00".
 */
#include "grid/tools/StandardCellSizes.h"

namespace Tvl::Grid {

const QVector<std::pair<QString, double>> &standardCellSizes()
{
    static const QVector<std::pair<QString, double>> sizes = [] {
        QVector<std::pair<QString, double>> list;
        for (double v : {0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0,
                 200.0, 250.0, 500.0})
            list.append({QString::number(v, 'f', 2), v});
        return list;
    }();
    return sizes;
}

} // namespace Tvl::Grid
