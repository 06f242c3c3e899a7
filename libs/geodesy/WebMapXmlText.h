#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// Escapes "<", ">" and every "&" that starts no entity, so that a value
// stored with "&amp;" already stays as it is.
QString escapeWebMapXmlValue(const QString &value);

} // namespace GDALWrapper
} // namespace Tvl
