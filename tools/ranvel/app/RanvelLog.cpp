#include "ranvel/app/RanvelLog.h"

Q_LOGGING_CATEGORY(lcRanvel, "tvl.ranvel")
