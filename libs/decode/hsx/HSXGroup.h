#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Decode::Hsx {

// Records of one device as an HSX file runs them: each record its keyword line followed by
// its continuation lines.
struct HSXGroup
{
    int device = -1;
    double time = 0.0;
    std::vector<QStringList> records;

    bool isEmpty() const { return records.empty(); }
};

} // namespace Tvl::Decode::Hsx
