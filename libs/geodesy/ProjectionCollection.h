#pragma once

#include "geodesy/sProjectionInfo.h"

#include <map>
#include <utility>
#include <vector>

namespace Tvl {
namespace GDALWrapper {

// The projections the suite offers, by PROJ.4 id; complete from construction on.
class ProjectionCollection : public std::map<QString, sProjectionInfo>
{
public:
    ProjectionCollection();
    virtual ~ProjectionCollection();

    void loadBuiltIn();

    // Null for an unknown id; "lonlat" is taken as "longlat".
    const sProjectionInfo *find(const QString &id) const;
    // (id, name) of every entry, sorted by name.
    std::vector<std::pair<QString, QString>> sortedList() const;
};

} // namespace GDALWrapper
} // namespace Tvl
