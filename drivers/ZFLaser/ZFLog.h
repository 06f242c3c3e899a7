#pragma once

#include "util/log/CategoryLog.h"

// The Z+F driver's log category, which its online widget shows.
inline Tvl::Util::CategoryLog &zfLog()
{
    return Tvl::Util::CategoryLog::named(QStringLiteral("ZFDRIVER"));
}
