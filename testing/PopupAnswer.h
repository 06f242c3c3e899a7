#pragma once

// Answers the pop-ups (context menus run with exec()) of one class that come up while it lives.

#include "testing/ActiveWidgetAnswer.h"

namespace Tvl::Testing {

template <class Popup>
using PopupAnswer = ActiveWidgetAnswer<Popup, &QApplication::activePopupWidget>;

} // namespace Tvl::Testing
