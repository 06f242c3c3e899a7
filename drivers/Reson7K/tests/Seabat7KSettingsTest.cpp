#include "drivers/seabat7k/Seabat7KSettings.h"

#include "surveyconfig/DeviceDecodeSetup.h"

#include <gtest/gtest.h>

namespace {

using Tvl::SurveyConfig::DeviceDecodeSetup;

DeviceDecodeSetup wanting(std::set<int32_t> ids)
{
    DeviceDecodeSetup setup;
    setup.backscatterRecordIds = std::move(ids);
    return setup;
}

TEST(Seabat7KSettingsTest, DefaultsAndTheirMap)
{
    const Seabat7KSettings settings;
    EXPECT_EQ(settings.deviceId, 7000);
    EXPECT_EQ(settings.systemEnumerator, 0);
    EXPECT_EQ(settings.allRecords(), (QList<qint32> { 7000, 7027, 1003, 1013, 1012, 1016 }));
    const QVariantMap expected { { "Device", 7000 }, { "SystemEnumerator", 0 },
        { "DefaultMessageCount", 6 }, { "DefaultMessage1", 7000 }, { "DefaultMessage2", 7027 },
        { "DefaultMessage3", 1003 }, { "DefaultMessage4", 1013 }, { "DefaultMessage5", 1012 },
        { "DefaultMessage6", 1016 }, { "ExtraMessageCount", 0 } };
    EXPECT_EQ(settings.toMap(), expected);
}

TEST(Seabat7KSettingsTest, Series10000Defaults)
{
    Seabat7KSettings settings;
    settings.extraRecords = { 7042 };
    settings.setSeries10000Defaults();
    EXPECT_EQ(settings.deviceId, 9000);
    EXPECT_EQ(settings.allRecords(), (QList<qint32> { 10000, 10018, 10027, 1003, 1012 }));
}

struct FromMapCase
{
    const char *name;
    QVariantMap map;
    std::set<int32_t> wanted;
    qint32 deviceId;
    QList<qint32> defaults;
    QList<qint32> extras;
};

class Seabat7KFromMapTest : public testing::TestWithParam<FromMapCase>
{ };

TEST_P(Seabat7KFromMapTest, ReadsAsDescribed)
{
    const FromMapCase &c = GetParam();
    const Seabat7KSettings settings = Seabat7KSettings::fromMap(c.map, wanting(c.wanted));
    EXPECT_EQ(settings.deviceId, c.deviceId);
    EXPECT_EQ(settings.defaultRecords, c.defaults);
    EXPECT_EQ(settings.extraRecords, c.extras);
}

const QList<qint32> defaults { 7000, 7027, 1003, 1013, 1012, 1016 };

INSTANTIATE_TEST_SUITE_P(Maps, Seabat7KFromMapTest,
    testing::Values(FromMapCase { "ForeignMap", { { "PosNmeaID", 3 } }, {}, 7000, defaults, {} },
        FromMapCase { "NoDefaults",
            { { "DefaultMessageCount", 0 }, { "ExtraMessageCount", 1 }, { "ExtraMessage1", 7042 } },
            {}, 7000, {}, { 7042 } },
        // Count 4 with keys 1, 3 (value 0) and 4: the missing and zero ones go.
        FromMapCase { "CountBeyondKeys",
            { { "Device", 7125 }, { "DefaultMessageCount", 4 }, { "DefaultMessage1", 7000 },
                { "DefaultMessage3", 0 }, { "DefaultMessage4", 1003 } },
            {}, 7125, { 7000, 1003 }, {} },
        FromMapCase {
            "BothSnippetStreams", {}, { 10027, 10028, 555 }, 7000, defaults, { 7028, 7058 } },
        FromMapCase { "SnippetAlreadyStored",
            { { "ExtraMessageCount", 2 }, { "ExtraMessage1", 7058 }, { "ExtraMessage2", 1017 } },
            { 10027, 10028 }, 7000, defaults, { 7058, 1017, 7028 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Seabat7KSettingsTest, RoundTripLosesOnlyZeroIds)
{
    Seabat7KSettings settings;
    settings.deviceId = 20;
    settings.systemEnumerator = 3;
    settings.defaultRecords = { 7000, 0, 1003 };
    settings.extraRecords = { 0, 1017, 7007 };
    const Seabat7KSettings back = Seabat7KSettings::fromMap(settings.toMap(), wanting({}));
    EXPECT_EQ(back.deviceId, 20);
    EXPECT_EQ(back.systemEnumerator, 3);
    EXPECT_EQ(back.defaultRecords, (QList<qint32> { 7000, 1003 }));
    EXPECT_EQ(back.extraRecords, (QList<qint32> { 1017, 7007 }));
    EXPECT_TRUE(back.hasExtra(7007));
    EXPECT_FALSE(back.hasExtra(7000));
}

} // namespace
