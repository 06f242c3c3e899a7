#include "acquisition/items/Message_RawData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

using Tvl::OrvixShared::Message_RawData;

TEST(Message_RawDataTest, CarriesTheGroupAndHasNoStreamForm)
{
    Tvl::SurveyConfig::Devices::DecodeResult decoded;
    decoded.messageId = 7027;
    Message_RawData message({ decoded, decoded },
        { Tvl::IO::makeDataMessage(4, 1.0, 2.0, { 1, 2 }),
            Tvl::IO::makeDataMessage(4, 1.5, 2.5, { 3 }) });
    EXPECT_EQ(504, message.getKind());
    EXPECT_DOUBLE_EQ(0.0, message.getTime());
    ASSERT_EQ(2u, message.decoded.size());
    ASSERT_EQ(2u, message.packets.size());
    EXPECT_EQ(7027, message.decoded[1].messageId);

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    EXPECT_FALSE(message.writeToStream(stream));

    message.clear();
    EXPECT_TRUE(message.decoded.empty());
    EXPECT_TRUE(message.packets.empty());
}
