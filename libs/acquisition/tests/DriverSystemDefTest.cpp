#include "acquisition/drivers/DriverSystemDef.h"

#include <gtest/gtest.h>

#include <vector>

using Tvl::OrvixShared::DriverSystemDef;

namespace {

struct ChannelCase
{
    const char *label;
    bool oneChannel;
    QList<qint32> ids;
    QStringList names;
    qint32 expectedMode;
    std::vector<std::pair<qint32, QString>> expectedChannels;
};

class DriverSystemDefChannels : public ::testing::TestWithParam<ChannelCase>
{ };

TEST_P(DriverSystemDefChannels, ReplacesTheChannelList)
{
    const ChannelCase &c = GetParam();
    DriverSystemDef definition;
    definition.channelMode = DriverSystemDef::NoChannels;
    definition.channels = { { 7, QStringLiteral("Old") } };

    definition.setChannels(c.oneChannel, c.ids, c.names);

    EXPECT_EQ(c.expectedMode, definition.channelMode);
    ASSERT_EQ(c.expectedChannels.size(), size_t(definition.channels.size()));
    for (size_t i = 0; i < c.expectedChannels.size(); ++i) {
        EXPECT_EQ(c.expectedChannels[i].first, definition.channels.at(int(i)).id) << i;
        EXPECT_EQ(c.expectedChannels[i].second, definition.channels.at(int(i)).name) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverSystemDefChannels,
    ::testing::Values(ChannelCase { "NamedPairs", false, { 200, 201 }, { "Primary", "Secondary" },
                          2, { { 200, "Primary" }, { 201, "Secondary" } } },
        ChannelCase { "NamesRunOut", true, { 5, 6, 17 }, { "A" }, 1,
            { { 5, "A" }, { 6, "6" }, { 17, "17" } } },
        ChannelCase { "EmptyNameKept", false, { 1, 2 }, { "", "B" }, 2, { { 1, "" }, { 2, "B" } } },
        ChannelCase { "SurplusNamesIgnored", true, { 3 }, { "C", "D" }, 1, { { 3, "C" } } },
        ChannelCase { "NoChannels", false, {}, {}, 2, {} }),
    [](const ::testing::TestParamInfo<ChannelCase> &info) { return info.param.label; });

} // namespace
