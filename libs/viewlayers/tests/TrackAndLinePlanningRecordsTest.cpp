#include "viewlayers/LinePlanningLayer.h"
#include "viewlayers/TrackLayerSettings.h"

#include <gtest/gtest.h>

using Tvl::ViewLayers::LinePlanningLayer;
using Tvl::ViewLayers::TrackLayerSettings;

TEST(TrackLayerSettings, MarkerMissingKeepsDefaultsAndSelectedColourFollows)
{
    TrackLayerSettings record;
    record.trackPenWidth = 9;
    EXPECT_FALSE(record.fromVariantMap({ { "TrackPenWidth", 4 } }));
    EXPECT_EQ(record.trackPenWidth, 0);
    EXPECT_EQ(record.selectedTrackPenWidth, 3);
    EXPECT_TRUE(record.fromVariantMap({ { "DrawDisabledTracks", false }, { "TrackColor", QColor(Qt::red) } }));
    EXPECT_FALSE(record.drawDisabledTracks);
    EXPECT_TRUE(record.drawDirectionArrows);
    EXPECT_EQ(record.selectedTrackColor, QColor(Qt::red));
    EXPECT_EQ(record.toVariantMap().size(), 5);
}

TEST(LinePlanningLayerColors, DefaultsAndMarker)
{
    LinePlanningLayer::Colors colors;
    EXPECT_EQ(colors.transitLineColor, QColor(255, 165, 0));
    EXPECT_EQ(colors.recordingAreaColor, QColor(255, 0, 0, 175));
    colors.maxOffTrack = 1;
    EXPECT_FALSE(colors.fromSettings({ { "MaxOffTrack", 3.0 } }));
    EXPECT_EQ(colors.maxOffTrack, 5.0);
    EXPECT_TRUE(colors.fromSettings({ { "MainLineColor", QColor(Qt::blue) }, { "MainLineWidth", 2 } }));
    EXPECT_EQ(colors.mainLineWidth, 2);
    EXPECT_EQ(colors.runInOutLength, 25.0);
    const QVariantMap map = colors.toSettings();
    EXPECT_EQ(map.size(), 15);
    LinePlanningLayer::Colors back;
    ASSERT_TRUE(back.fromSettings(map));
    EXPECT_EQ(back.mainLineColor, QColor(Qt::blue));
    EXPECT_EQ(back.otherLinesColor, QColor(Qt::black));
}
