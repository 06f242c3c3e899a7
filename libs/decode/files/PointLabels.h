#pragma once

#include <QString>

namespace Tvl::Decode {

// The texts that travel with a point read from a text file.
struct PointLabels
{
    QString systemName;
    QString name;
};

} // namespace Tvl::Decode
