#pragma once

#include <QString>

// The files behind font families, as the system's font configuration lists them.
namespace Tvl::AppUtil {

// The upright regular file of the family, found through the family's substitute when the
// family itself is only an alias; empty when the font is not installed.
QString fontFilePath(const QString &family);
QString defaultFontFilePath();

} // namespace Tvl::AppUtil
