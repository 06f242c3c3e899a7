#include "testing/OutputPluginCheck.h"

#include <gtest/gtest.h>

TEST(OrvixDrvGenericOutputTest, PlugInAnswers)
{
    Testing::expectUdpOutputPlugin(QStringLiteral("OrvixDrv_GenericOutput.dll"),
        QStringLiteral("Generic Output Driver"), 9, 2012);
}
