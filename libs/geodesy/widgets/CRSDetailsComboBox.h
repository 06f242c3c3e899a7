#pragma once

#include "widgets/combos/QComboBoxFast.h"

namespace Tvl::GeoWidgets {

// The chooser's details combo: its own focus-out handling is skipped, the chooser takes the
// typed text when the focus leaves instead.
class CRSDetailsComboBox : public Widgets::QComboBoxFast
{
    Q_OBJECT

public:
    using QComboBoxFast::QComboBoxFast;

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace Tvl::GeoWidgets
