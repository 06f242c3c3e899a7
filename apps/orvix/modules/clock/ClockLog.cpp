#include "modules/clock/ClockLog.h"

Q_LOGGING_CATEGORY(lcOrvixClock, "orvix.clock")
