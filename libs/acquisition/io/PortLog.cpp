#include "acquisition/io/PortLog.h"

Q_LOGGING_CATEGORY(lcPorts, "tvl.acquisition.ports")
