// Export Edits whose reading of the project's pings fails (memory run out while the pings are
// read ahead on threads of their own, or on the export's thread): the export ends with a
// message, every file as it was, the program goes on, and an export run again writes what a
// clean one writes.

#include "shell/commands/ProjectEditsCommands.h"

#include "EditSourceFiles.h"
#include "FailingAllocations.h"
#include "WindowlessCommandContext.h"

#include "decode/sp/WrittenHeights.h"
#include "editing/operations/SopManualPingHeightShift.h"
#include "project/PointEditsExport.h"
#include "shell/DiaExportEdits.h"
#include "util/widgets/AppProgress.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace EditSourceFiles;

// More pings than the reading threads hold ahead, so that they read on while the export writes.
constexpr int pingCount = 3000;

// Where memory runs out: on the threads reading ahead, or once on the export's own thread.
enum class Failing { OffMainThread, OnceOnMainThread };

// Arms the failure once the export's progress reaches from.
class FailingFrom : public Tvl::Util::IProgress
{
public:
    explicit FailingFrom(int from, Failing where = Failing::OffMainThread)
        : m_from(from)
        , m_where(where)
    { }
    ~FailingFrom() override
    {
        FailingAllocations::failOffMainThread(false);
        FailingAllocations::failOnMainThreadAt(0);
    }
    bool setProgress(int percent) override
    {
        if (percent < m_from || m_armed)
            return false;
        m_armed = true;
        if (m_where == Failing::OffMainThread)
            FailingAllocations::failOffMainThread(true);
        else
            FailingAllocations::failOnMainThreadAt(1);
        return false;
    }
    bool isCancelled() override { return false; }

private:
    int m_from;
    Failing m_where;
    bool m_armed = false;
};

// A project of a line of pingCount pings, every ping raised by 0.25 m; a GSF line unless
// another file is given. With more names, a line of the same file under each of them too.
struct RaisedLine
{
    explicit RaisedLine(const QString &name = QStringLiteral("line.gsf"),
        SourceFile file = gsfFile("GSF-v03.07", pingCount), bool intoCopy = false,
        const QStringList &more = {})
        : source(std::move(file))
    {
        Tvl::AppUtil::initProgress(nullptr);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        for (const QString &named : QStringList { name } + more) {
            paths << writeSource(dir, named, source.bytes);
            if (paths.back().isEmpty())
                return;
        }
        path = paths.front();
        AddFilesSetup setup = projectSetup(dir, paths);
        if (context.project().addFiles(setup, nullptr).status != 0)
            return;
        context.runner().setSettleMilliseconds(0);
        made = true;
        for (const auto &[fileId, entry] : context.project().getIndex().entries()) {
            SopManualPingHeightShift shift(fileId, 0.25);
            made = made && context.runner().run(shift).result == ISpatialOperation::Done;
        }
        context.answer = [intoCopy](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->OnStartup();
            dialog->findChild<QCheckBox *>("cbCloneFiles")->setChecked(intoCopy);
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
    SourceFile source;
    QString path;
    QStringList paths;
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

// Every file under the folder with its bytes, but the settings the dialog keeps.
std::map<QString, QByteArray> filesUnder(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        if (!path.endsWith(QStringLiteral(".ini")))
            files[path] = contents(path);
    }
    return files;
}

// Memory run out part way through the writes, in place and into the copy beside the source
// (none there before, or one an earlier export left), for a GSF line read ahead on threads,
// raw multibeam lines written record by record, an own result file written ping by ping and
// a LAS file, whose points always go into a copy:
// the export says so, naming the file, and every file is as it was before, with nothing left
// beside them but the heights the export was about to write. The next export completes the
// file as one export leaves it.
TEST(ExportEditsReadFailureTest, MemoryRunOutWhileWritingLeavesEveryFileAsItWas)
{
    const struct
    {
        const char *name;
        std::function<SourceFile()> file;
        Failing where;
        // Written into a copy only, as the dialog asks.
        bool copyOnly = false;
    } kinds[] = {
        { "line.gsf", [] { return gsfFile("GSF-v03.07", pingCount); }, Failing::OffMainThread },
        { "line.gsf", [] { return gsfFile("GSF-v03.07", pingCount); }, Failing::OnceOnMainThread },
        { "line.all", [] { return allFile(pingCount); }, Failing::OnceOnMainThread },
        { "line.kmall", [] { return kmAllFile(pingCount); }, Failing::OnceOnMainThread },
        { "line.sff", [] { return sffFile(pingCount); }, Failing::OnceOnMainThread },
        { "line.wmbf", [] { return wasspFile(pingCount); }, Failing::OnceOnMainThread },
        { "line.tvlres", [] { return ownResultFile(pingCount); }, Failing::OnceOnMainThread },
        { "line.las", [] { return lasFile(); }, Failing::OnceOnMainThread, true },
    };
    const struct
    {
        bool intoCopy;
        bool earlierCopy;
    } ways[] = { { false, false }, { true, false }, { true, true } };
    for (const auto &kind : kinds) {
        for (const auto &way : ways) {
            if (kind.copyOnly && !way.intoCopy)
                continue;
            SCOPED_TRACE(std::string(kind.name)
                + (kind.where == Failing::OffMainThread ? ", reading threads" : ", export's thread")
                + (way.intoCopy ? ", into a copy" : ", in place")
                + (way.earlierCopy ? ", an earlier copy there" : ""));
            const QString name = QString::fromLatin1(kind.name);
            RaisedLine clean(name, kind.file(), way.intoCopy);
            ASSERT_TRUE(clean.made);
            ASSERT_EQ(clean.exportEdits(nullptr), QStringList { success });
            const QString cleanTarget
                = way.intoCopy ? PointEditsExport::cloneFilePath(clean.path) : clean.path;
            const QByteArray wanted = contents(cleanTarget);
            ASSERT_NE(wanted, clean.source.bytes);

            RaisedLine line(name, kind.file(), way.intoCopy);
            ASSERT_TRUE(line.made);
            const QString copy = PointEditsExport::cloneFilePath(line.path);
            const QString target = way.intoCopy ? copy : line.path;
            if (way.earlierCopy) {
                ASSERT_FALSE(writeSource(line.dir, QStringLiteral("EDIT_") + name,
                    QByteArrayLiteral("what an earlier export left"))
                                 .isEmpty());
            }
            const std::map<QString, QByteArray> before = filesUnder(line.dir.path());
            const QString written = Tvl::Sp::WrittenHeights::pathFor(
                line.context.project().getIndex().getFilePath(
                    line.context.project().getIndex().entries().begin()));
            {
                // The writes begin at half way where the file is planned first.
                FailingFrom whileWriting(51, kind.where);
                const QStringList told = line.exportEdits(&whileWriting);
                ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
                EXPECT_TRUE(told[0].contains(QStringLiteral("memory"))) << told[0].toStdString();
                // A LAS file's edits are told by its own name.
                const QString named = kind.copyOnly ? name : QFileInfo(target).fileName();
                EXPECT_TRUE(told[0].contains(QStringLiteral("/") + named + QStringLiteral(" - ")))
                    << told[0].toStdString();
                EXPECT_TRUE(told[0].contains(QStringLiteral("no edit written"))) << told[0].toStdString();
            }
            EXPECT_EQ(contents(line.path), line.source.bytes);
            std::map<QString, QByteArray> after = filesUnder(line.dir.path());
            after.erase(written);
            EXPECT_EQ(after.size(), before.size());
            for (const auto &[path, bytes] : before) {
                const auto found = after.find(path);
                ASSERT_NE(found, after.end()) << path.toStdString();
                EXPECT_TRUE(found->second == bytes) << path.toStdString();
            }
            for (const auto &[path, bytes] : after)
                EXPECT_EQ(before.count(path), 1u) << path.toStdString();

            EXPECT_EQ(line.exportEdits(nullptr), QStringList { success });
            EXPECT_TRUE(contents(target) == wanted);
            if (way.intoCopy) {
                EXPECT_EQ(contents(line.path), line.source.bytes);
            }
        }
    }
}

// Two lines exported, memory run out while the second is written: the first stays exported
// whole, the second is as it was, and the message names it alone.
TEST(ExportEditsReadFailureTest, TheFilesExportedBeforeTheFailingOneStayExported)
{
    RaisedLine clean;
    ASSERT_TRUE(clean.made);
    ASSERT_EQ(clean.exportEdits(nullptr), QStringList { success });
    const QByteArray wanted = contents(clean.path);

    RaisedLine lines(QStringLiteral("a.gsf"), gsfFile("GSF-v03.07", pingCount), false,
        { QStringLiteral("b.gsf") });
    ASSERT_TRUE(lines.made);
    ASSERT_EQ(lines.paths.size(), 2);
    {
        // Each file takes half of the bar, its plan the first half of that.
        FailingFrom whileWritingTheSecond(76);
        const QStringList told = lines.exportEdits(&whileWritingTheSecond);
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("/b.gsf - Reading the project's pings failed "
                                                    "(the computer ran out of memory), no edit "
                                                    "written into it")))
            << told[0].toStdString();
    }
    EXPECT_TRUE(contents(lines.paths[0]) == wanted);
    EXPECT_TRUE(contents(lines.paths[1]) == lines.source.bytes);

    EXPECT_EQ(lines.exportEdits(nullptr), QStringList { success });
    EXPECT_TRUE(contents(lines.paths[0]) == wanted);
    EXPECT_TRUE(contents(lines.paths[1]) == wanted);
}
