#pragma once

class QComboBox;

namespace Tvl::VTKWidgets {

// The colour modes of the 3-D views, each with its code as item data; selects the current
// mode, or the first item when the list has no such mode.
void fillColorModeComboBox(
    QComboBox *box, bool withFileId, bool withHorizontalDistance, int currentMode);

} // namespace Tvl::VTKWidgets
