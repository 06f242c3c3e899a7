#include "acquisition/io/PortControl.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;

namespace {

TEST(PortControlTest, TheBasePassesEveryBatchAndSendsNothing)
{
    PortControl control;
    EXPECT_EQ(control.parent(), nullptr);
    EXPECT_TRUE(control.connectionChanged(0).isEmpty());
    EXPECT_TRUE(control.connectionChanged(1).isEmpty());

    const std::vector<DataMessage_Ptr> batch { makeDataMessage(3, 1.0, 2.0, { 'a' }) };
    bool pass = false;
    EXPECT_TRUE(control.handlePackets(batch, pass).isEmpty());
    EXPECT_TRUE(pass);
    pass = false;
    EXPECT_TRUE(control.handlePackets({}, pass).isEmpty());
    EXPECT_TRUE(pass);
}

} // namespace
