#include "tessik/app/TessikLog.h"

Q_LOGGING_CATEGORY(lcTessik, "tvl.tessik")
