#include "modules/driverhandling/DriverHandlingLog.h"

Q_LOGGING_CATEGORY(lcDriverHandling, "orvix.driverhandling")
