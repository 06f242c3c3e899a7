#include "decode/parsers/ParserLog.h"

Q_LOGGING_CATEGORY(lcDecodeParsers, "tvl.decode.parsers")
