#include "acquisition/drivers/DriverLog.h"

Q_LOGGING_CATEGORY(lcDrivers, "tvl.acquisition.drivers")
