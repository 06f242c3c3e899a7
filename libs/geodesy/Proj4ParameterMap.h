#pragma once

#include <QMap>
#include <QString>

namespace Tvl {
namespace GDALWrapper {

// A PROJ.4 definition as key (without "+") to value ("" for a bare key), in plain text order
// of the keys, which is the order the suite writes them in.
using Proj4ParameterMap = QMap<QString, QString>;

} // namespace GDALWrapper
} // namespace Tvl
