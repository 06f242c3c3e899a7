/*
 * Checks that the shared message pointer carries one Qt meta type id under two names, and that the
 * factory and a default-made message give the expected field values.
 */
#include "acquisition/packetizers/DataMessage.h"

#include <QMetaType>

#include <gtest/gtest.h>

using namespace Tvl::IO;

namespace {

TEST(DataMessageTest, PointerTravelsUnderBothNames)
{
    // The second call shows that registering again leaves both names on the same id.
    registerDataMessageMetaTypes();
    registerDataMessageMetaTypes();
    const int id = qMetaTypeId<DataMessage_Ptr>();
    EXPECT_EQ(QMetaType::type("Tvl::IO::DataMessage_Ptr"), id);
    EXPECT_EQ(QMetaType::type("TvlIODataMessage_Ptr"), id);
}

TEST(DataMessageTest, MakeFillsEveryField)
{
    const DataMessage_Ptr message = makeDataMessage(7, 1.5, 1.7e9, { 1, 2, 3 });
    EXPECT_EQ(message->portId, 7);
    EXPECT_EQ(message->upTime, 1.5);
    EXPECT_EQ(message->systemTime, 1.7e9);
    EXPECT_EQ(message->bytes, (ByteVector { 1, 2, 3 }));

    const DataMessage output;
    EXPECT_EQ(output.upTime, 0.0);
    EXPECT_EQ(output.systemTime, 0.0);
}

} // namespace
