#include "data/raw/TimeText.h"
#include "data/raw/RawData.h"
#include "data/raw/RawDataMbe.h"
#include "util/TimeStamp.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Tvl::Data;

namespace {

class PlainRawData : public RawData
{
public:
    qint32 getKind() const override { return 3; }
    void clear() override { *this = PlainRawData(); }
};

// 2001-09-09 01:46:40.123 UTC.
constexpr double billionSeconds = 1000000000.123;

QString dateOfBillion()
{
    return QLocale::system().toString(QDate(2001, 9, 9), QLocale::ShortFormat);
}

} // namespace

TEST(TimeTextTest, DecodedTimesPrintAsDateAndTime)
{
    PlainRawData item;
    item.setDecodedTime(billionSeconds);
    EXPECT_EQ(item.toStringList().at(1),
        QStringLiteral("Decoded Time:") + dateOfBillion() + QStringLiteral(" 01:46:40.123 (Used)"));

    RawDataMbe ping;
    ping.setDecodedTime(billionSeconds);
    ping.setUseTimeTag(true);
    EXPECT_EQ(ping.toStringList().at(1),
        QStringLiteral("PingTime:") + dateOfBillion() + QStringLiteral(" 01:46:40.123 (Not Used)"));
}

TEST(TimeTextTest, TimeStampText)
{
    Tvl::Util::TimeStamp time;
    EXPECT_EQ(timeStampText(time, 3), QStringLiteral("<Invalid>"));
    time.set(billionSeconds);
    EXPECT_EQ(timeStampText(time, 0), dateOfBillion() + QStringLiteral(" 01:46:40"));
    EXPECT_EQ(timeStampText(time, -2), dateOfBillion() + QStringLiteral(" 01:46:40"));
    EXPECT_EQ(timeStampText(time, 6), dateOfBillion() + QStringLiteral(" 01:46:40.123000"));
}
