#include "acquisition/output/OutputLog.h"

Q_LOGGING_CATEGORY(lcOutput, "tvl.acquisition.output")
