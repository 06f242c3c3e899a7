#include "modules/ModuleLog.h"

Q_LOGGING_CATEGORY(lcOrvixModules, "orvix.modules")
