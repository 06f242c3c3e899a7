#pragma once

#include <QString>

namespace Tvl::Decode::Fmt {

class FieldDef;

// The number a numeric field's text holds, before scale and offset: through the field's
// translation table when it has one, as a plain number under a "%" pattern (converted tells
// whether it read; 0 otherwise), else as degrees of the coordinate patterns, which always
// counts as read.
double readFieldNumber(const QString &text, const FieldDef &field, bool &converted);

} // namespace Tvl::Decode::Fmt
