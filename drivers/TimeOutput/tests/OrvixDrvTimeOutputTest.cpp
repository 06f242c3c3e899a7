#include "testing/OutputPluginCheck.h"

#include <gtest/gtest.h>

TEST(OrvixDrvTimeOutputTest, PlugInAnswers)
{
    Testing::expectUdpOutputPlugin(
        QStringLiteral("OrvixDrv_TimeOutput.dll"), QStringLiteral("Time Output Driver"), 11, 2020);
}
