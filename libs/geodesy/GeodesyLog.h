#pragma once

#include <QLoggingCategory>

namespace Tvl {
namespace GDALWrapper {

Q_DECLARE_LOGGING_CATEGORY(lcGeodesy)

} // namespace GDALWrapper
} // namespace Tvl
