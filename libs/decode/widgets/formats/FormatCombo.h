#pragma once

#include <QString>

class QComboBox;

namespace Tvl::Decode::Fmt {

class FormatDefCollection;

// Fills the box with the definitions, each item's data its name, and selects the named one
// (nothing when the name is empty or not there, or the first entry with firstWhenMissing).
// Filling reports no change of selection.
void fillFormatCombo(QComboBox *box, const FormatDefCollection &formats, const QString &select,
    bool firstWhenMissing = false);

} // namespace Tvl::Decode::Fmt
