/*
 * Checks both IMxio implementations through the calls a client would make. The unavailable one
 * must fail and reset its outputs; the simulated one is taken through set-up, connect, reads, a
 * write, disconnect and a refused connect, in that order, because each step relies on the state
 * left by those before it.
 */
#include "platform/mxio/MxioSimulated.h"
#include "platform/mxio/MxioUnavailable.h"

#include <gtest/gtest.h>

using namespace Tvl::Platform;

TEST(MxioUnavailableTest, EveryCallFailsAndNothingConnects)
{
    MxioUnavailable mxio;
    EXPECT_FALSE(mxio.isAvailable());
    EXPECT_TRUE(mxio.errorString().contains(QStringLiteral("not available on this system")));
    EXPECT_NE(mxio.MXEIO_Init(), 0);
    // Starts nonzero so that the reset to 0 can be seen.
    int handle = 7;
    EXPECT_NE(mxio.MXEIO_E1K_Connect("192.168.127.254", 502, 2000, handle, ""), 0);
    EXPECT_EQ(handle, 0);
    quint16 type = 5;
    EXPECT_NE(mxio.MXIO_GetModuleType(handle, 0, type), 0);
    EXPECT_EQ(type, 0);
}

TEST(MxioSimulatedTest, AnswersAsTheModuleItWasGiven)
{
    MxioSimulated mxio;
    mxio.setModuleType(0x1242);
    mxio.setDigitalInputs(0b1010);
    mxio.setAnalogInputs({ 1.5, -2.0 });
    int handle = 0;
    ASSERT_EQ(mxio.MXEIO_E1K_Connect("10.0.0.2", 502, 2000, handle, ""), 0);
    quint8 status = 9;
    EXPECT_EQ(mxio.MXEIO_CheckConnection(handle, 2000, status), 0);
    EXPECT_EQ(status, 0);
    quint16 type = 0;
    EXPECT_EQ(mxio.MXIO_GetModuleType(handle, 0, type), 0);
    EXPECT_EQ(type, 0x1242);
    quint32 bits = 0;
    EXPECT_EQ(mxio.E1K_DI_Reads(handle, 0, 4, bits), 0);
    EXPECT_EQ(bits, 0b1010u);
    double values[4] = {};
    EXPECT_EQ(mxio.E1K_AI_Reads(handle, 0, 4, values), 0);
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[3], 0.0);
    // Nine channels must be refused before anything is stored, as the array holds four.
    EXPECT_NE(mxio.E1K_AI_Reads(handle, 0, 9, values), 0);
    EXPECT_EQ(mxio.E1K_DO_Writes(handle, 0, 4, 0b0110), 0);
    EXPECT_EQ(mxio.written().digitalOutputs, 0b0110u);
    EXPECT_EQ(mxio.MXEIO_Disconnect(handle), 0);
    // The handle still has its old value here; the disconnect must have made it invalid.
    EXPECT_NE(mxio.MXIO_GetModuleType(handle, 0, type), 0);
    mxio.setConnectable(false);
    EXPECT_NE(mxio.MXEIO_E1K_Connect("10.0.0.2", 502, 2000, handle, ""), 0);
}
