/*
 * Checks the name and UDP defaults that the built plug-in reports.
 */
#include "testing/OutputPluginCheck.h"

#include <gtest/gtest.h>

TEST(OrvixDrvAutoPilotOutputTest, PlugInAnswers)
{
    Testing::expectUdpOutputPlugin(QStringLiteral("OrvixDrv_AutoPilotOutput.dll"),
        QStringLiteral("AutoPilot Output Driver"), 9, 2020);
}
