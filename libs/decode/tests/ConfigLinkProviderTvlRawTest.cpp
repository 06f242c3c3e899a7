#include "decode/tvlraw/ConfigLinkProviderTvlRaw.h"

#include "RawFileBuilder.h"

#include "decode/formats/ConfigLinkProviderSC.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Tvl::Decode::Fmt;
using namespace Tvl::SurveyConfig;

namespace {

constexpr double noon = 1797595200.0;

// A vessel with one motion sensor of id 2, named as given.
SurveyConfiguration motionConfiguration(const QString &sensorName)
{
    SurveyConfiguration doc;
    Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    addOffsetLocation(vessel.getOffsets(), 1, 101, QStringLiteral("COG"), 0.0, 0.0, 0.0);
    auto motion = std::make_shared<SystemMotion>();
    motion->setName(sensorName);
    motion->setId(2);
    vessel.getSystems().append(motion);
    doc.vehicles.append(vessel);
    return doc;
}

class ConfigLinkProviderTvlRawTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString rawFile(const char *name, const SurveyConfiguration &configuration) const
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        Tvl::Decode::FileWriterTvl writer;
        EXPECT_TRUE(RawFileBuilder::start(writer, path, 0));
        writer.writeDataRecord(-1, 0, noon, RawFileBuilder::configurationBlock(configuration));
        writer.close();
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ConfigLinkProviderTvlRawTest, EmptyProviderLinksOnlyFieldsWithoutItems)
{
    const ConfigLinkProviderTvlRaw provider;
    EXPECT_TRUE(provider.links().isEmpty());
    EXPECT_TRUE(provider.sourceName().isEmpty());
    for (const qint32 id : { 101, 508, 509 })
        EXPECT_TRUE(provider.canLink(id)) << id;
    EXPECT_FALSE(provider.canLink(1));
}

TEST_F(ConfigLinkProviderTvlRawTest, RecordedConfigurationGivesTheRawDataLinks)
{
    const SurveyConfiguration configuration = motionConfiguration(QStringLiteral("MRU"));
    ConfigLinkProviderTvlRaw provider(rawFile("first.tvlraw", configuration), 1);
    EXPECT_EQ(provider.sourceName(), QStringLiteral("first.tvlraw"));
    const QList<ConfigLink> pitch = provider.linksFor(1);
    ASSERT_EQ(pitch.size(), 1);
    EXPECT_EQ(pitch.first().name, QStringLiteral("MRU - Pitch"));
    EXPECT_TRUE(provider.canLink(1));
    EXPECT_EQ(provider.linkByKey(pitch.first().key).name, QStringLiteral("MRU - Pitch"));
    EXPECT_EQ(provider.linkByKey(pitch.first().key.toLower()).itemId, 0);

    // The raw-data links are those the same configuration in memory leads with.
    const QList<ConfigLink> inMemory = ConfigLinkProviderSC(configuration).links();
    const QList<ConfigLink> recorded = provider.links();
    ASSERT_LE(recorded.size(), inMemory.size());
    for (int i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i].itemId, inMemory[i].itemId) << i;
        EXPECT_EQ(recorded[i].key, inMemory[i].key) << i;
    }
}

TEST_F(ConfigLinkProviderTvlRawTest, GroupsChooseTheItems)
{
    const QString path = rawFile("groups.tvlraw", motionConfiguration(QStringLiteral("MRU")));
    ConfigLinkProviderTvlRaw provider;
    ASSERT_TRUE(provider.load(path, 1));
    const QList<ConfigLink> raw = provider.links();
    // The grid and logging status items.
    ASSERT_TRUE(provider.load(path, 8));
    const QList<ConfigLink> status = provider.links();
    EXPECT_TRUE(provider.linksFor(1).isEmpty());
    ASSERT_TRUE(provider.load(path, 9));
    EXPECT_EQ(provider.links().size(), raw.size() + status.size());
    EXPECT_EQ(provider.links().first().key, raw.first().key);
    EXPECT_EQ(provider.links().last().key, status.last().key);

    // No group, or only the custom items' bit and higher: opened, but nothing to link.
    for (const qint32 groups : { 0, 16, 64 }) {
        EXPECT_FALSE(provider.load(path, groups)) << groups;
        EXPECT_TRUE(provider.links().isEmpty()) << groups;
        EXPECT_EQ(provider.sourceName(), QStringLiteral("groups.tvlraw")) << groups;
    }
}

TEST_F(ConfigLinkProviderTvlRawTest, FileThatIsNoRawFileLeavesNothing)
{
    ConfigLinkProviderTvlRaw provider(
        rawFile("good.tvlraw", motionConfiguration(QStringLiteral("MRU"))), 1);
    ASSERT_FALSE(provider.links().isEmpty());
    const auto copy = provider.clone();

    const QString text = m_dir.filePath(QStringLiteral("notes.tvlraw"));
    RawFileBuilder::writeAll(text, QByteArray("not a raw file at all\r\n"));
    for (const QString &path : { text, m_dir.filePath(QStringLiteral("missing.tvlraw")), QString() }) {
        EXPECT_FALSE(provider.load(path, 3)) << path.toStdString();
        EXPECT_TRUE(provider.links().isEmpty());
        EXPECT_TRUE(provider.sourceName().isEmpty());
        EXPECT_FALSE(provider.canLink(1));
    }
    // The clone kept its own path and links.
    EXPECT_EQ(copy->sourceName(), QStringLiteral("good.tvlraw"));
    EXPECT_FALSE(copy->linksFor(1).isEmpty());
}

TEST_F(ConfigLinkProviderTvlRawTest, SecondLoadReplacesLinksAndPath)
{
    ConfigLinkProviderTvlRaw provider(
        rawFile("a.tvlraw", motionConfiguration(QStringLiteral("MRU"))), 1);
    ASSERT_TRUE(provider.load(rawFile("b.tvlraw", motionConfiguration(QStringLiteral("Octans"))), 1));
    EXPECT_EQ(provider.sourceName(), QStringLiteral("b.tvlraw"));
    const QList<ConfigLink> pitch = provider.linksFor(1);
    ASSERT_EQ(pitch.size(), 1);
    EXPECT_EQ(pitch.first().name, QStringLiteral("Octans - Pitch"));
    for (const ConfigLink &link : provider.links())
        EXPECT_FALSE(link.name.startsWith(QStringLiteral("MRU"))) << link.name.toStdString();
}
