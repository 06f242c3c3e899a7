#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace Blocking {

// One drawn pair of blocking limits and the sounding systems it stands for; the first tag
// picks the reference point.
struct sBlockLimitPairDef
{
    // An eBlockingParameter value.
    int kind = 0;
    double min = 0.0;
    double max = 0.0;
    QColor colour = Qt::black;
    QString name;
    std::vector<int> tags;
};

} // namespace Blocking
