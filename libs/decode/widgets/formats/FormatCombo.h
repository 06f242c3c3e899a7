#pragma once

#include <QString>

class QComboBox;

namespace Tvl::Decode::Fmt {

class FormatDefCollection;

// Fills the box with the definitions, each item's data its name, and selects the named one
// (nothing when the name is empty or not there).
void fillFormatCombo(QComboBox *box, const FormatDefCollection &formats, const QString &select);

} // namespace Tvl::Decode::Fmt
