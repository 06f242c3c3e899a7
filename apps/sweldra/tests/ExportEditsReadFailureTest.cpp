// Export Edits whose reading of the project's pings fails on a thread of its own (memory run out
// while the pings are read ahead): the export ends with a message, the program goes on, and an
// export run again writes what a clean one writes.

#include "shell/commands/ProjectEditsCommands.h"

#include "EditSourceFiles.h"
#include "FailingAllocations.h"
#include "WindowlessCommandContext.h"

#include "editing/operations/SopManualPingHeightShift.h"
#include "shell/DiaExportEdits.h"
#include "util/widgets/AppProgress.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace EditSourceFiles;

// More pings than the reading threads hold ahead, so that they read on while the export writes.
constexpr int pingCount = 3000;

// Arms the failure once the export's progress reaches from.
class FailingFrom : public Tvl::Util::IProgress
{
public:
    explicit FailingFrom(int from)
        : m_from(from)
    { }
    ~FailingFrom() override { FailingAllocations::failOffMainThread(false); }
    bool setProgress(int percent) override
    {
        if (percent >= m_from)
            FailingAllocations::failOffMainThread(true);
        return false;
    }
    bool isCancelled() override { return false; }

private:
    int m_from;
};

// A project of a GSF line of pingCount pings, every ping raised by 0.25 m.
struct RaisedLine
{
    RaisedLine()
    {
        Tvl::AppUtil::initProgress(nullptr);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        path = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
        if (path.isEmpty())
            return;
        AddFilesSetup setup = projectSetup(dir, { path });
        if (context.project().addFiles(setup, nullptr).status != 0)
            return;
        context.runner().setSettleMilliseconds(0);
        SopManualPingHeightShift shift(context.project().getIndex().entries().begin()->first, 0.25);
        made = context.runner().run(shift).result == ISpatialOperation::Done;
        context.answer = [](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->OnStartup();
            dialog->accept();
        };
    }

    QStringList exportEdits(Tvl::Util::IProgress *progress)
    {
        context.told.clear();
        context.progress = progress;
        ProjectEditsCommands commands { context, context.runner(), folder, {} };
        commands.exportEdits();
        context.progress = nullptr;
        return context.told;
    }

    QTemporaryDir dir;
    SourceFile source = gsfFile("GSF-v03.07", pingCount);
    QString path;
    QString folder = dir.filePath("src");
    WindowlessCommandContext context;
    bool made = false;
};

const QString success = QStringLiteral("Export of Edits was successful.");

} // namespace

TEST(ExportEditsReadFailureTest, MemoryRunOutReadingAheadFailsTheExportAndLeavesTheSourceAsItWas)
{
    RaisedLine line;
    ASSERT_TRUE(line.made);
    FailingFrom fromTheStart(0);
    FailingAllocations::failOffMainThread(true);
    const QStringList told = line.exportEdits(&fromTheStart);
    FailingAllocations::failOffMainThread(false);
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told[0], success);
    EXPECT_TRUE(told[0].contains(QStringLiteral("line.gsf"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("memory"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("no edit written"))) << told[0].toStdString();
    EXPECT_EQ(contents(line.path), line.source.bytes);

    // The program goes on: the export run again writes the edits.
    EXPECT_EQ(line.exportEdits(nullptr), QStringList { success });
    EXPECT_NE(contents(line.path), line.source.bytes);
}

TEST(ExportEditsReadFailureTest, MemoryRunOutWhileWritingIsToldAndTheNextExportCompletesTheFile)
{
    RaisedLine clean;
    ASSERT_TRUE(clean.made);
    ASSERT_EQ(clean.exportEdits(nullptr), QStringList { success });
    const QByteArray wanted = contents(clean.path);
    ASSERT_NE(wanted, clean.source.bytes);

    RaisedLine line;
    ASSERT_TRUE(line.made);
    // The writes begin at half way: the plan of the file is read whole before.
    FailingFrom whileWriting(51);
    const QStringList told = line.exportEdits(&whileWriting);
    FailingAllocations::failOffMainThread(false);
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told[0], success);
    EXPECT_TRUE(told[0].contains(QStringLiteral("memory"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("written into it before"))) << told[0].toStdString();
    EXPECT_NE(contents(line.path), line.source.bytes);

    EXPECT_EQ(line.exportEdits(nullptr), QStringList { success });
    EXPECT_EQ(contents(line.path), wanted);
}
