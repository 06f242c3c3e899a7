#include "processing/MbeFile.h"
#include "processing/Processor.h"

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
