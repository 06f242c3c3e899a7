#include "SbeChannelMap.h"
#include "FilterWrapper.h"
#include "SbePlot.h"

#include "data/results/PingResult.h"

#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QLocale>

#include <cstdlib>
#include <ctime>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

// Channels 3 and 8, pings a second apart along x from 1000, beams 10 m down.
void fillStore(SbeChannelMap &store)
{
    for (int id : { 3, 8 }) {
        SbeChannel &channel = store.channels[id];
        channel.id = id;
        for (int i = 0; i < 4; ++i) {
            auto ping = std::make_shared<Data::PingResult>();
            ping->time = 100.0 + i;
            ping->tdEasting = 1000.0 + 2.0 * i;
            ping->tdNorthing = 500.0;
            ping->fileId = 12;
            Data::PingBeam beam;
            beam.easting = ping->tdEasting;
            beam.northing = 500.0;
            beam.height = -10.0 - i;
            ping->beams.push_back(beam);
            ping->updateBeamsFromHeader();
            SbeSounding s;
            s.ping = ping;
            s.transducerChainage = 2.0 * i;
            s.footprintChainage = 2.0 * i;
            s.fileLineChainage = 50.0 + 2.0 * i;
            channel.soundings.push_back(s);
        }
    }
    store.rebuildBeamIndex();
}

QString firstTickLabel(const QSharedPointer<QCPAxisTicker> &ticker)
{
    QVector<double> ticks;
    QVector<double> subTicks;
    QVector<QString> labels;
    ticker->generate(QCPRange(0.0, 2.0), QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks, &labels);
    return labels.isEmpty() ? QString() : labels.first();
}

void setZone(const char *zone)
{
    qputenv("TZ", zone);
    tzset();
}

} // namespace

TEST(SbeFixLayerTest, LabelsByFlagsStartOfLineFirst)
{
    EXPECT_EQ(SbeFixLayer::fixLabel(2, 7), QStringLiteral("SOL 7"));
    EXPECT_EQ(SbeFixLayer::fixLabel(4, 7), QStringLiteral("EOL 7"));
    EXPECT_EQ(SbeFixLayer::fixLabel(16, 7), QStringLiteral("FIX 7 (Manual)"));
    EXPECT_EQ(SbeFixLayer::fixLabel(2 + 4, 7), QStringLiteral("SOL 7"));
    EXPECT_EQ(SbeFixLayer::fixLabel(4 + 16, 7), QStringLiteral("EOL 7"));
    EXPECT_EQ(SbeFixLayer::fixLabel(0, 12), QStringLiteral("FIX 12"));
}

TEST(SbeFixLayerTest, MarksFollowTheAxisKind)
{
    SbeChannelMap store;
    fillStore(store);
    SbeFixLayer layer;
    layer.setStore(&store);
    SbeFixMark fix;
    fix.time = 102.2;
    fix.chainage = 4.0;
    sSbeViewProperties properties;
    for (const auto &[kind, expected] : { std::pair<int, double> { 2, 102.2 }, { 1, 4.0 }, { 3, 54.0 } }) {
        properties.dolMethod = kind;
        layer.setViewProperties(properties);
        EXPECT_DOUBLE_EQ(layer.fixAxisValue(fix), expected) << kind;
    }
}

TEST(SbePlotTest, ChannelColoursAndPenWidths)
{
    SbePlot plot;
    sSbeViewProperties properties;
    properties.channels[0].systemId = 3;
    properties.channels[0].bathyColor = Qt::red;
    properties.channels[0].penWidth = 6;
    for (size_t i = 1; i < properties.channels.size(); ++i)
        properties.channels[i].penWidth = 0;
    ASSERT_TRUE(plot.applyViewProperties(properties));
    EXPECT_FALSE(plot.applyViewProperties(properties));
    EXPECT_EQ(channelColor(properties, 3), QColor(Qt::red));
    EXPECT_EQ(channelColor(properties, 44), QColor(Qt::white));
    EXPECT_EQ(plot.pointSizeForFile(3), 6);
    EXPECT_EQ(plot.pointSizeForFile(-1), 1); // 6 / 6 entries
    EXPECT_EQ(plot.pointSizeForFile(44), plot.settings().PointSize);
    properties.channels[0].penWidth = 0;
    plot.applyViewProperties(properties);
    EXPECT_EQ(plot.pointSizeForFile(-1), 3);
}

TEST(SbePlotTest, TimeAxisLabelsReadLocalTime)
{
    const QByteArray kept = qgetenv("TZ");
    SbePlot plot;
    sSbeViewProperties properties;
    properties.dolMethod = 1;
    plot.applyViewProperties(properties);
    EXPECT_TRUE(plot.xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>().isNull());
    properties.dolMethod = 2;
    plot.applyViewProperties(properties);
    const auto ticker = plot.xAxis->ticker();
    ASSERT_FALSE(ticker.dynamicCast<QCPAxisTickerDateTime>().isNull());
    setZone("UTC");
    EXPECT_EQ(firstTickLabel(ticker), QStringLiteral("00:00:00"));
    setZone("Asia/Tokyo");
    EXPECT_EQ(firstTickLabel(ticker), QStringLiteral("09:00:00"));
    if (kept.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", kept);
    tzset();
}

TEST(SbePlotTest, CurvesPerChannelAlongTheChosenAxis)
{
    SbeChannelMap store;
    fillStore(store);
    SbePlot plot;
    sSbeViewProperties properties;
    properties.channels[0].systemId = 3;
    properties.channels[1].systemId = 8;
    properties.channels[1].showBathy = false;
    plot.applyViewProperties(properties);
    Math::PolyLine3D track;
    track.addPoint(Math::Point3D { 1000.0, 500.0, 0.0 });
    track.addPoint(Math::Point3D { 1010.0, 500.0, 0.0 });
    Math::StationedLine line;
    line.setLine(track, 0.0);
    plot.setTrackLine(line);
    plot.setStore(&store);
    plot.rebuild();

    const auto &accepted = plot.curves().accepted();
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_EQ(accepted[0].fileId, 3);
    EXPECT_EQ(accepted[1].fileId, 8);
    ASSERT_EQ(accepted[0].keys.size(), 4);
    EXPECT_DOUBLE_EQ(accepted[0].keys[3], 100.0 + 3); // the ping time
    EXPECT_TRUE(accepted[0].visible);
    EXPECT_FALSE(accepted[1].visible);

    // Positions back from the axis: time through the track index, chainage along the track.
    EXPECT_DOUBLE_EQ(plot.positionAt(101.5, -3.0).x, 1003.0);
    EXPECT_DOUBLE_EQ(plot.positionAt(101.5, -3.0).z, -3.0);
    EXPECT_DOUBLE_EQ(plot.profileX(1004.0, 500.0), 102.0);
    properties.dolMethod = 0;
    plot.applyViewProperties(properties);
    EXPECT_DOUBLE_EQ(plot.positionAt(4.0, 0.0).x, 1004.0);
    EXPECT_DOUBLE_EQ(plot.profileXOfFootprint(store.beams[2]), 4.0);
}

TEST(SbePlotTest, FiltersBecomeOneUndoableEditOnlyWhenPointsMove)
{
    SbeChannelMap store;
    fillStore(store);
    SbePlot plot;
    sSbeViewProperties properties;
    properties.channels[0].systemId = 3;
    properties.channels[1].systemId = 8;
    plot.applyViewProperties(properties);
    plot.setStore(&store);
    plot.rebuild();

    SbeAppSettings settings;
    for (SbeChannelFilterSettings &f : settings.filters)
        f.clipShallow = f.despikingEnabled = f.smoothingEnabled = false;
    FilterWrapper nothing(settings, { 3, 8 });
    EXPECT_FALSE(plot.applyCurveFilter(nothing));
    EXPECT_FALSE(plot.HasUndoActions());

    // Clip above -11.5 on channel 3 only: heights -10 and -11 move to -12.
    settings.filters[0].clipShallow = true;
    settings.filters[0].clipShallowMaxHeight = -11.5;
    FilterWrapper clip(settings, { 3, -1 });
    EXPECT_TRUE(plot.applyCurveFilter(clip));
    EXPECT_TRUE(plot.HasUndoActions());
    EXPECT_DOUBLE_EQ(Data::getBeamZ(*store.beams[0]), -12.0);
    EXPECT_DOUBLE_EQ(Data::getBeamZ(*store.beams[4]), -10.0); // channel 8 untouched
    EXPECT_TRUE(plot.UndoLastEdit());
    EXPECT_DOUBLE_EQ(Data::getBeamZ(*store.beams[0]), -10.0);
}
