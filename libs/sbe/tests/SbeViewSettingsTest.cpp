#include "sbe/SbeViewSettings.h"

#include "view/colormaps/ColorMapCollection.h"

#include <gtest/gtest.h>

using Tvl::Sbe::SbeViewSettings;

TEST(SbeViewSettings, DefaultsRoundTripAndChannelBounds)
{
    SbeViewSettings s;
    ASSERT_EQ(s.channels.size(), 2u);
    EXPECT_EQ(s.channels[0].bathyColor, QColor(Qt::blue));
    EXPECT_EQ(s.channels[1].bathyColor, QColor(Qt::darkGreen));
    EXPECT_EQ(s.DolMethod, 1);

    s.channels[0].systemId = 7;
    s.channels[1].mappingEnd = 80.0;
    s.GridReferencePenWidth = 5;
    QVariantMap map;
    EXPECT_EQ(s.toVariantMap(map), 2);
    EXPECT_EQ(map.value(QStringLiteral("Channel1-SystemID")).toInt(), 7);
    EXPECT_EQ(map.value(QStringLiteral("ChannelCount")).userType(), int(QMetaType::ULongLong));
    const Tvl::View::ColorMapCollection maps;
    SbeViewSettings back;
    EXPECT_TRUE(back.fromVariantMap(map, maps));
    EXPECT_EQ(back, s);
    back.channels[1].mappingEnd = 79.0;
    EXPECT_NE(back, s);

    map[QStringLiteral("ChannelCount")] = 5;
    EXPECT_TRUE(back.fromVariantMap(map, maps));
    EXPECT_EQ(back.channels.size(), 2u);
    map[QStringLiteral("ChannelCount")] = -3;
    EXPECT_TRUE(back.fromVariantMap(map, maps));
    EXPECT_TRUE(back.channels.empty());
    // A map without channel keys gives no channels.
    EXPECT_TRUE(back.fromVariantMap({{QStringLiteral("DolMethod"), 2}}, maps));
    EXPECT_TRUE(back.channels.empty());
    EXPECT_EQ(back.DolMethod, 2);
    EXPECT_FALSE(back.fromVariantMap({}, maps));
    EXPECT_EQ(back.channels.size(), 2u);
}
