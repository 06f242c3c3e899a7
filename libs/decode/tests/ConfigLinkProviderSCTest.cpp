#include "decode/formats/ConfigLinkProviderSC.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode::Fmt;
using namespace Tvl::SurveyConfig;

namespace {

// A vessel with one motion sensor of id 2.
SurveyConfiguration motionConfiguration()
{
    SurveyConfiguration doc;
    Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    addOffsetLocation(vessel.getOffsets(), 1, 101, QStringLiteral("COG"), 0.0, 0.0, 0.0);
    auto motion = std::make_shared<SystemMotion>();
    motion->setName(QStringLiteral("MRU"));
    motion->setId(2);
    vessel.getSystems().append(motion);
    doc.vehicles.append(vessel);
    doc.filePath = QStringLiteral("/tmp/folder/Survey.tvlcfg");
    return doc;
}

} // namespace

TEST(ConfigLinkProviderSCTest, EmptyProviderLinksOnlyFieldsWithoutItems)
{
    const ConfigLinkProviderSC provider;
    EXPECT_TRUE(provider.links().isEmpty());
    EXPECT_TRUE(provider.sourceName().isEmpty());
    for (const qint32 id : { 101, 508, 509 })
        EXPECT_TRUE(provider.canLink(id)) << id;
    EXPECT_FALSE(provider.canLink(13));
    EXPECT_EQ(provider.linkByKey(QStringLiteral("T1M20001")).itemId, 0);
}

TEST(ConfigLinkProviderSCTest, MotionSensorLinksByItemAndKey)
{
    const ConfigLinkProviderSC provider(motionConfiguration());
    EXPECT_EQ(provider.sourceName(), QStringLiteral("Survey.tvlcfg"));
    const QList<ConfigLink> pitch = provider.linksFor(1);
    ASSERT_FALSE(pitch.isEmpty());
    EXPECT_EQ(pitch.first().name, QStringLiteral("MRU - Pitch"));
    EXPECT_TRUE(provider.canLink(1));
    const ConfigLink byKey = provider.linkByKey(pitch.first().key);
    EXPECT_EQ(byKey.name, QStringLiteral("MRU - Pitch"));
    EXPECT_EQ(provider.linkByKey(pitch.first().key.toLower()).itemId, 0);
    const auto copy = provider.clone();
    EXPECT_EQ(copy->links().size(), provider.links().size());
}
