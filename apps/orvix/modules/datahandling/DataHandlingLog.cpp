#include "modules/datahandling/DataHandlingLog.h"

Q_LOGGING_CATEGORY(lcDataHandling, "orvix.datahandling")
