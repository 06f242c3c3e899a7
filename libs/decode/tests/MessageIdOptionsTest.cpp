#include "decode/parsers/MessageIdOptions.h"
#include "decode/parsers/BathyFromTruePix.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(MessageIdOptionsTest, ReadsOnlyThePresentKeys)
{
    EXPECT_EQ(MessageIdOptions::fromSettings({}), MessageIdOptions());
    const MessageIdOptions options = MessageIdOptions::fromSettings({
        { QStringLiteral("PosMessageID"), 10124 },
        { QStringLiteral("SbeMessageID"), QStringLiteral("10108") },
        { QStringLiteral("UsblMessageID"), 10119 },
    });
    EXPECT_EQ(options.posMessageId, 10124);
    EXPECT_EQ(options.motionMessageId, 0);
    EXPECT_EQ(options.sbeMessageId, 10108);
    EXPECT_EQ(options.usblMessageId, 10119);
    EXPECT_FALSE(options.fillZeroPRH);
}

TEST(MessageIdOptionsTest, CourseAsMotionFillsZeroAttitudeUnlessSaidOtherwise)
{
    const QString motion = QStringLiteral("MotionMessageID");
    const QString fillZero = QStringLiteral("FillZeroPRH");
    EXPECT_TRUE(MessageIdOptions::fromSettings({ { motion, 10112 } }).fillZeroPRH);
    EXPECT_FALSE(
        MessageIdOptions::fromSettings({ { motion, 10112 }, { fillZero, false } }).fillZeroPRH);
    EXPECT_FALSE(MessageIdOptions::fromSettings({ { motion, 10105 } }).fillZeroPRH);
}

TEST(MessageIdOptionsTest, WrittenKeysReadBack)
{
    MessageIdOptions options;
    options.posMessageId = 10100;
    options.motionMessageId = 10113;
    options.fillZeroPRH = true;
    QVariantMap settings { { QStringLiteral("PosMessageID"), 1 }, { QStringLiteral("Other"), 2 } };
    options.toSettings(settings);
    EXPECT_EQ(settings.size(), 6);
    EXPECT_EQ(settings.value(QStringLiteral("PosMessageID")).toInt(), 10100);
    EXPECT_EQ(MessageIdOptions::fromSettings(settings), options);
}

TEST(MessageIdOptionsTest, BathyFromTruePix)
{
    QVariantMap settings;
    EXPECT_FALSE(readBathyFromTruePix(settings));
    writeBathyFromTruePix(settings, true);
    EXPECT_TRUE(readBathyFromTruePix(settings));
}
