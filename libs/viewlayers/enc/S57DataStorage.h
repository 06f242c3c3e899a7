#pragma once

#include "viewlayers/enc/S57Feature.h"

#include <map>
#include <vector>

namespace Tvl::Enc {

// A cell's features by object class acronym, each class in reading order.
using S57DataStorage = std::map<QString, std::vector<S57Feature>>;

} // namespace Tvl::Enc
