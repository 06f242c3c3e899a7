#pragma once

#include <QRegularExpression>

namespace Tvl::Decode::Fmt {

class FormatDef;

// Matches any one of the first characters of the separators a format uses (a comma standing
// in for an empty one), each taken literally.
QRegularExpression separatorRegExp(const FormatDef &format);

} // namespace Tvl::Decode::Fmt
