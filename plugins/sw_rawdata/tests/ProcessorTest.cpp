#include "processing/MbeFile.h"
#include "processing/Processor.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "util/ProgressDummy.h"

#include <gtest/gtest.h>

using Tvl::MbeProc::MbeFile;
using Tvl::MbeProc::Processor;

TEST(ProcessorTest, SoundingsSplitIntoBlocksOfAtMost4000)
{
    const std::pair<int, int> cases[] = { { 0, 1 }, { 1, 1 }, { 3999, 1 }, { 4000, 2 },
        { 4001, 2 }, { 8000, 3 } };
    for (const auto &[soundings, blocks] : cases)
        EXPECT_EQ(MbeFile::blockCount(soundings), blocks) << soundings;
}

TEST(ProcessorTest, EmptyFileListRunsThroughAndKeepsTheDefaultExporter)
{
    Processor session(Tvl::MbeProc::MbeProcSettings {}, QStringList {});
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(session.execute(progress), Processor::AllFiles);
    EXPECT_EQ(session.exporters().size(), 1u);
}

TEST(ProcessorTest, ProgressTextsNameTheFileAndTheBlock)
{
    Processor session(Tvl::MbeProc::MbeProcSettings(), QStringLiteral("/x/line1.all"));
    Tvl::Util::ProgressDummy progress;
    session.execute(progress);
    EXPECT_EQ(session.blockText("Creating Pings", 0, 3), "line1.all - Creating Pings[1/3]");
    EXPECT_EQ(session.stepText("Reading File"), "line1.all - Reading File");
}

TEST(MbeFileTest, BlocksConsumeTheSoundingsFromTheFront)
{
    MbeFile file(Tvl::SurveyConfig::SurveyConfiguration(), "/x/line1.all", 0);
    for (int i = 0; i < 4001; ++i) {
        auto item = std::make_shared<Tvl::Data::RawDataMbe>(1, 2);
        item->setDecodedTime(100.0 + i);
        file.rawItems.push_back(item);
    }
    Tvl::Util::ProgressDummy relay;
    EXPECT_TRUE(file.createPings(MbeFile::BlockSize, relay));
    EXPECT_EQ(file.pings.size(), 4000u);
    ASSERT_EQ(file.rawItems.size(), 1u);
    EXPECT_EQ(file.rawItems.front()->getTime(), 4100.0);
    EXPECT_TRUE(file.createPings(MbeFile::BlockSize, relay));
    EXPECT_EQ(file.pings.size(), 1u);
    EXPECT_TRUE(file.rawItems.empty());
    EXPECT_TRUE(file.createPings(MbeFile::BlockSize, relay));
    EXPECT_TRUE(file.pings.empty());
}

TEST(MbeFileTest, PruningKeepsTheSoundingsInOrder)
{
    MbeFile file(Tvl::SurveyConfig::SurveyConfiguration(), "/x/line1.all", 0);
    auto first = std::make_shared<Tvl::Data::RawDataMbe>(1, 2);
    auto second = std::make_shared<Tvl::Data::RawDataMbe>(1, 2);
    file.rawItems = { first, std::make_shared<Tvl::Data::RawDataPos>(), second };
    file.pruneRawData(true, false);
    ASSERT_EQ(file.rawItems.size(), 2u);
    EXPECT_EQ(file.rawItems[0], first);
    EXPECT_EQ(file.rawItems[1], second);
    file.pruneRawData(true, true);
    EXPECT_TRUE(file.rawItems.empty());
}
