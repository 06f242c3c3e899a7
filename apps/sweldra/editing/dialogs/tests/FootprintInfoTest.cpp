/*
 * Checks the text that formatFootprintInfo builds for one footprint, in its single-line and its
 * tab-separated form, and how formatTimeText rounds to milliseconds. The tests share fillPing,
 * which builds a ping with one beam, and pass it different ping flags to see which parts of the
 * text come and go.
 */
#include "editing/dialogs/FootprintInfo.h"

#include "data/results/PingResult.h"

#include <gtest/gtest.h>

namespace {

// A ping of one footprint: rejected by hand and by a filter, class 2, quality 300.
void fillPing(Tvl::Data::PingResult &ping, quint16 pingFlags)
{
    ping.pingNumber = 7;
    ping.flags = pingFlags | Tvl::Data::PingResult::FlagAnglesComputed;
    Tvl::Data::PingBeam beam;
    beam.fileId = 3;
    beam.beamNumber = 5;
    beam.easting = 1.004;
    beam.northing = 2.0;
    beam.height = -3.0;
    // 2024-03-01 12:34:56.7896 UTC: to the nearest millisecond .790.
    beam.time = 1709296496.7896;
    beam.beamAngle = 12.34f;
    beam.intensity = 45.66f;
    beam.classification = 2;
    beam.value16 = 300;
    beam.flags = 0x01 | 0x04 | 0x08;
    ping.beams.push_back(beam);
    // The link is set on the beam inside the vector, because push_back stored a copy. It points at
    // the caller's object, so the ping has to stay where it is while the beam is used.
    ping.beams[0].ping = &ping;
}

} // namespace

TEST(FootprintInfo, SingleLineShowsWhatThePingCarries)
{
    // Intensities, no qualities: the quality part leaves two spaces.
    Tvl::Data::PingResult ping;
    fillPing(ping, 0x20);
    EXPECT_EQ(formatFootprintInfo(QStringLiteral("line"), ping.beams[0], true),
        " E:1.00 N:2.00 Z:-3.00 Time:01-03-2024 12:34:56.790 Ping:7 FP:5 BA:12.3 Status: "
        "REJECTED|MA I:45.7  Class:2 File:[ID:3]line");
    // Neither: three spaces; a ping shift adds H.
    Tvl::Data::PingResult plain;
    fillPing(plain, 0x01);
    const QString text = formatFootprintInfo(QStringLiteral("line"), plain.beams[0], true);
    EXPECT_TRUE(text.contains("Status: REJECTED|MAH   Class:2")) << text.toStdString();
}

TEST(FootprintInfo, TabFormAndNoPing)
{
    Tvl::Data::PingResult ping;
    fillPing(ping, 0);
    const QString text = formatFootprintInfo(QStringLiteral("/data/line"), ping.beams[0], false);
    // Eleven labels with a tab on either side, less the leading one, plus the one before Status,
    // whose value follows a space: 22.
    EXPECT_EQ(text.count(QLatin1Char('\t')), 22);
    EXPECT_EQ(text,
        "E:\t1.00\tN:\t2.00\tZ:\t-3.00\tTime:\t01-03-2024 12:34:56.790\tPing:\t7\tFP:\t5\tBA:\t12.3"
        "\tStatus: REJECTED|MA\tI:\t45.7\tQ:\t300\tClass:\t2\tFile:\t[ID:3]/data/line");
    Tvl::Data::PingBeam loose;
    // A beam without a ping gives a fixed error text.
    EXPECT_EQ(formatFootprintInfo(QString(), loose, true), "Error formating FP info!");
    EXPECT_EQ(formatTimeText(0.0004), "01-01-1970 00:00:00.000");
    EXPECT_EQ(formatTimeText(0.0005), "01-01-1970 00:00:00.001");
}
