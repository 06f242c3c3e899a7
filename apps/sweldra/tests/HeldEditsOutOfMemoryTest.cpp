// Export Edits writes the point edits a file had refused before it exports: memory running out
// at any allocation there never loses them. Each is still held, or in its point file with the
// undo stack able to take it back (or holding no step over it); the export says it stopped, and
// the export run again carries the edit.

#include "shell/commands/ProjectEditsCommands.h"

#include "EditSourceFiles.h"
#include "FailingAllocations.h"
#include "WindowlessCommandContext.h"

#include "shell/DiaExportEdits.h"
#include "testing/ReadOnlyFolder.h"
#include "util/widgets/AppProgress.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <new>

namespace {

using namespace EditSourceFiles;

// Counts the allocations until the export's first progress report.
class FirstReport : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override
    {
        if (allocations < 0)
            allocations = FailingAllocations::mainThreadAllocations();
        return false;
    }
    bool isCancelled() override { return false; }
    long allocations = -1;
};

// The allocations until the held edits' writing begins (its debug line).
long writingBegins = -1;
void noteWritingBack(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (writingBegins < 0 && text.startsWith(QStringLiteral("Writing Back")))
        writingBegins = FailingAllocations::mainThreadAllocations();
}

// A project of a GSF line whose first inside beam's 3-D view reject the point file refused
// (made unwritable); the file takes writes again. With the area moved away the edit is held
// for a ping that is not loaded.
struct HeldReject
{
    explicit HeldReject(bool loaded)
    {
        Tvl::AppUtil::initProgress(nullptr);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        const QString path = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
        if (path.isEmpty())
            return;
        AddFilesSetup setup = projectSetup(dir, { path });
        ProjectManagement &project = context.project();
        if (project.addFiles(setup, nullptr).status != 0)
            return;
        const auto entry = project.getIndex().entries().begin();
        pointFile = project.getIndex().getFilePath(entry);
        project.setInspectionArea(true, Tvl::Math::OrientedBox2D(entry->second.extent), nullptr);
        if (project.inspection().insideBeams().empty())
            return;
        const Tvl::Data::PingBeam &beam = *project.inspection().insideBeams().at(0);
        fileId = beam.fileId;
        recordPosition = beam.ping->recordPosition;
        beamIndex = int(&beam - beam.ping->beams.data());
        if (!Tvl::Testing::setImmutableFlag(pointFile, true))
            return;
        project.setPointsRejected(true, { 0 });
        if (!loaded)
            project.setInspectionArea(false, Tvl::Math::OrientedBox2D(), nullptr);
        if (!Tvl::Testing::setImmutableFlag(pointFile, false))
            return;
        made = project.holdsRefusedEdits() && !rejectInFile();
        context.runner().setSettleMilliseconds(0);
        context.answer = [this](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->OnStartup();
            dialog->accept();
            FailingAllocations::failOnMainThreadAt(failAt);
        };
    }

    ~HeldReject() { Tvl::Testing::setImmutableFlag(pointFile, false); }

    bool rejectInFile() { return rejectInFile(recordPosition, beamIndex); }
    bool rejectInFile(qint64 position, int beam)
    {
        for (const PingResult &ping : projectPings(context.project(), fileId)) {
            if (ping.recordPosition == position)
                return (ping.beams.at(size_t(beam)).flags & 0x01) != 0;
        }
        return false;
    }

    // The 3-D view's reject of the second inside beam, its allocation at made to fail; false
    // when the failure left it.
    bool rejectSecond(long at)
    {
        ProjectManagement &project = context.project();
        const Tvl::Data::PingBeam &beam = *project.inspection().insideBeams().at(1);
        secondPosition = beam.ping->recordPosition;
        secondIndex = int(&beam - beam.ping->beams.data());
        const std::vector<qint32> second { 1 };
        FailingAllocations::failOnMainThreadAt(at);
        bool done = true;
        try {
            project.setPointsRejected(true, second);
        } catch (const std::bad_alloc &) {
            done = false;
        }
        failed = at > 0 && FailingAllocations::failedOnMainThread();
        rejectAllocations = FailingAllocations::mainThreadAllocations();
        FailingAllocations::failOnMainThreadAt(0);
        return done;
    }

    // The export, its allocation at is made to fail (none at 0); what it told, or nothing when
    // the failure left the command.
    QStringList exportEdits(long at, Tvl::Util::IProgress *progress = nullptr)
    {
        failAt = at;
        context.told.clear();
        context.progress = progress;
        escaped = false;
        ProjectEditsCommands commands { context, context.runner(), folder, {} };
        try {
            commands.exportEdits();
        } catch (const std::bad_alloc &) {
            escaped = true;
        }
        failed = at > 0 && FailingAllocations::failedOnMainThread();
        FailingAllocations::failOnMainThreadAt(0);
        context.progress = nullptr;
        return context.told;
    }

    QTemporaryDir dir;
    SourceFile source = gsfFile("GSF-v03.07", 6);
    QString pointFile;
    QString folder = dir.filePath("src");
    WindowlessCommandContext context;
    qint32 fileId = -1;
    qint64 recordPosition = -1;
    int beamIndex = -1;
    qint64 secondPosition = -1;
    int secondIndex = -1;
    long failAt = 0;
    long rejectAllocations = 0;
    bool made = false;
    bool escaped = false;
    bool failed = false;
};

const QString success = QStringLiteral("Export of Edits was successful.");

} // namespace

TEST(HeldEditsOutOfMemoryTest, NoFailureWhileHeldEditsAreWrittenFirstLosesThem)
{
    for (const bool loaded : { true, false }) {
        SCOPED_TRACE(loaded ? "the held edit's ping loaded" : "the held edit's ping not loaded");
        long allocations = 0;
        {
            HeldReject probe(loaded);
            if (!probe.made)
                GTEST_SKIP() << "chattr +i does not work here";
            FirstReport first;
            // Counted from the dialog's end on, failing none.
            writingBegins = -1;
            const QtMessageHandler before = qInstallMessageHandler(noteWritingBack);
            const QStringList told = probe.exportEdits(std::numeric_limits<long>::max(), &first);
            qInstallMessageHandler(before);
            ASSERT_EQ(told, QStringList { success });
            ASSERT_TRUE(probe.rejectInFile());
            allocations = first.allocations;
        }
        ASSERT_GT(writingBegins, 0);
        // The writing takes some 60 allocations; the export's own work follows. Further on
        // the exporter's transformation is made, where PROJ ends the process on a failed
        // allocation inside one of its noexcept functions.
        const long last = std::min(allocations, writingBegins + 70);
        for (long at = 1; at <= last; ++at) {
            SCOPED_TRACE(testing::Message() << "allocation " << at);
            HeldReject held(loaded);
            ASSERT_TRUE(held.made);
            const QStringList told = held.exportEdits(at);
            ASSERT_TRUE(held.failed);
            // The command ends with a message, the program goes on.
            EXPECT_FALSE(held.escaped);
            ProjectManagement &project = held.context.project();
            const bool inFile = held.rejectInFile();
            // Held, or written: never neither.
            EXPECT_TRUE(project.holdsRefusedEdits() || inFile);
            // Never successful without the edit in the file.
            if (!held.escaped && told == QStringList { success }) {
                EXPECT_TRUE(inFile && !project.holdsRefusedEdits());
            }
            // The export run again writes it and carries it.
            EXPECT_EQ(held.exportEdits(0), QStringList { success });
            EXPECT_FALSE(project.holdsRefusedEdits());
            EXPECT_TRUE(held.rejectInFile());
            // One Undo takes it back, unless no step is kept over it.
            if (project.undoStack().canUndo()) {
                project.undoStack().undo();
                EXPECT_FALSE(held.rejectInFile());
            }
            if (testing::Test::HasFailure())
                break;
        }
    }
}

// A 3-D view reject written with the held edit before it (the slice view, filter-area and
// edit-by-list write theirs the same way): memory running out at any allocation there, the
// command fails, and the next writing of edits (here the export's) puts both in the file.
TEST(HeldEditsOutOfMemoryTest, NoFailureWhileAViewEditIsWrittenAfterHeldOnesLosesEither)
{
    long allocations = 0;
    {
        HeldReject probe(true);
        if (!probe.made)
            GTEST_SKIP() << "chattr +i does not work here";
        ASSERT_TRUE(probe.rejectSecond(std::numeric_limits<long>::max()));
        allocations = probe.rejectAllocations;
        ASSERT_TRUE(probe.rejectInFile());
        ASSERT_TRUE(probe.rejectInFile(probe.secondPosition, probe.secondIndex));
        ASSERT_FALSE(probe.context.project().holdsRefusedEdits());
    }
    ASSERT_GT(allocations, 0);
    for (long at = 1; at <= allocations; ++at) {
        SCOPED_TRACE(testing::Message() << "allocation " << at << " of " << allocations);
        HeldReject held(true);
        ASSERT_TRUE(held.made);
        held.rejectSecond(at);
        ASSERT_TRUE(held.failed);
        EXPECT_EQ(held.exportEdits(0), QStringList { success });
        EXPECT_FALSE(held.context.project().holdsRefusedEdits());
        EXPECT_TRUE(held.rejectInFile());
        EXPECT_TRUE(held.rejectInFile(held.secondPosition, held.secondIndex));
        if (testing::Test::HasFailure())
            break;
    }
}

// The point file refusing the held edit again while memory runs out at any allocation of the
// export: the edit stays held, nothing says success, and the export run again once the file
// takes writes carries it; Undo and Redo then take it back and put it in again.
TEST(HeldEditsOutOfMemoryTest, AFileRefusingAgainKeepsTheEditHeldWhereverMemoryRunsOut)
{
    long allocations = 0;
    {
        HeldReject probe(true);
        if (!probe.made)
            GTEST_SKIP() << "chattr +i does not work here";
        FirstReport first;
        writingBegins = -1;
        const QtMessageHandler before = qInstallMessageHandler(noteWritingBack);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(probe.pointFile, true));
        probe.exportEdits(std::numeric_limits<long>::max(), &first);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(probe.pointFile, false));
        qInstallMessageHandler(before);
        ASSERT_TRUE(probe.context.project().holdsRefusedEdits());
        allocations = first.allocations;
    }
    ASSERT_GT(writingBegins, 0);
    // As above: the writing and what follows it up to the exporter's creation.
    const long last = std::min(allocations, writingBegins + 70);
    for (long at = 1; at <= last; ++at) {
        SCOPED_TRACE(testing::Message() << "allocation " << at);
        HeldReject held(true);
        ASSERT_TRUE(held.made);
        ProjectManagement &project = held.context.project();
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(held.pointFile, true));
        const QStringList told = held.exportEdits(at);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(held.pointFile, false));
        ASSERT_TRUE(held.failed);
        EXPECT_FALSE(held.escaped);
        EXPECT_TRUE(project.holdsRefusedEdits());
        EXPECT_FALSE(held.rejectInFile());
        EXPECT_FALSE(told.contains(success)) << told.join('\n').toStdString();
        EXPECT_EQ(held.exportEdits(0), QStringList { success });
        EXPECT_FALSE(project.holdsRefusedEdits());
        EXPECT_TRUE(held.rejectInFile());
        if (project.undoStack().canUndo()) {
            project.undoStack().undo();
            EXPECT_FALSE(held.rejectInFile());
            ASSERT_TRUE(project.undoStack().canRedo());
            project.undoStack().redo();
            EXPECT_TRUE(held.rejectInFile());
        }
        if (testing::Test::HasFailure())
            break;
    }
}
