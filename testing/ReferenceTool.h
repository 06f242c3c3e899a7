#pragma once

#include <QtGlobal>

#include <gtest/gtest.h>

namespace Tvl::Testing {

// Under CI every reference tool is installed by the set-up, so a missing one means the set-up
// broke: the test fails there instead of quietly checking less.
inline bool runsUnderCi()
{
    return qEnvironmentVariableIsSet("CI");
}

} // namespace Tvl::Testing

// In place of GTEST_SKIP() where a reference tool is missing: skips the test on a developer's
// machine, fails it under CI.
#define TVL_MISSING_TOOL(what)                                                                     \
    do {                                                                                           \
        if (::Tvl::Testing::runsUnderCi())                                                         \
            FAIL() << what << " (CI installs it)";                                                 \
        GTEST_SKIP() << what;                                                                      \
    } while (false)
