#pragma once

#include "util/log/CategoryLog.h"

// The RIEGL driver's log category, which its online widget shows.
inline Tvl::Util::CategoryLog &rieglLog()
{
    return Tvl::Util::CategoryLog::named(QStringLiteral("RIEGLDRIVER"));
}
