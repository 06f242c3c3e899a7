#pragma once

#include <QProcessEnvironment>

namespace Tvl::Testing {

// A child process with a library preloaded (LD_PRELOAD) has it before the sanitizer's runtime,
// which would refuse to start otherwise.
inline void letPreloadComeFirst(QProcessEnvironment &environment)
{
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
}

} // namespace Tvl::Testing
