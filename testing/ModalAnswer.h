#pragma once

// Answers the modal dialogs of one class that come up while it lives.

#include "testing/ActiveWidgetAnswer.h"

namespace Tvl::Testing {

template <class Dialog>
using ModalAnswer = ActiveWidgetAnswer<Dialog, &QApplication::activeModalWidget>;

} // namespace Tvl::Testing
