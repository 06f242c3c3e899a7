#include "modules/replay/ReplayLog.h"

Q_LOGGING_CATEGORY(lcReplay, "orvix.replay")
