// Export Edits while a 3-D view edit is held because the project's point file refused it (a disk
// gone read-only, a file another program locks): never "successful" without the edit. Once the
// file takes it again, the export writes it first and carries it.

#include "shell/commands/ProjectEditsCommands.h"

#include "EditSourceFiles.h"
#include "WindowlessCommandContext.h"

#include "project/PointEditsExport.h"
#include "shell/DiaExportEdits.h"
#include "util/widgets/AppProgress.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace EditSourceFiles;

bool setImmutable(const QString &path, bool on)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), path });
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit
        && chattr.exitCode() == 0;
}

class ExportEditsHeldEditsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvl::AppUtil::initProgress(nullptr);
        ASSERT_TRUE(dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        path = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
        ASSERT_FALSE(path.isEmpty());
        AddFilesSetup setup = projectSetup(dir, { path });
        ProjectManagement &project = context.project();
        ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
        const auto entry = project.getIndex().entries().begin();
        pointFile = project.getIndex().getFilePath(entry);
        project.setInspectionArea(true, Tvl::Math::OrientedBox2D(entry->second.extent), nullptr);
        ASSERT_FALSE(project.inspection().insideBeams().empty());
        context.answer = [](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->OnStartup();
            dialog->findChild<QCheckBox *>("cbCloneFiles")->setChecked(true);
            dialog->accept();
        };
    }

    void TearDown() override
    {
        if (immutable)
            setImmutable(pointFile, false);
    }

    // The 3-D view's reject of the first inside beam, refused by the point file made
    // unwritable; false where chattr cannot make it so.
    bool rejectHeld()
    {
        immutable = setImmutable(pointFile, true);
        if (!immutable)
            return false;
        ProjectManagement &project = context.project();
        project.setPointsRejected(true, { 0 });
        return project.holdsRefusedEdits();
    }

    QStringList exportEdits()
    {
        context.told.clear();
        ProjectEditsCommands commands { context, context.runner(), folder, {} };
        commands.exportEdits();
        return context.told;
    }

    QTemporaryDir dir;
    SourceFile source = gsfFile("GSF-v03.07", 6);
    QString path;
    QString pointFile;
    QString folder = dir.filePath("src");
    bool immutable = false;
    WindowlessCommandContext context;
};

const QString success = QStringLiteral("Export of Edits was successful.");

} // namespace

TEST_F(ExportEditsHeldEditsTest, AHeldEditIsToldNotInTheCopyNamingTheFile)
{
    if (!rejectHeld())
        GTEST_SKIP() << "chattr +i does not work here";
    const QStringList told = exportEdits();
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told[0], success);
    EXPECT_TRUE(told[0].contains(QStringLiteral("line.gsf - 1 point edit(s)"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("not in what was exported"))) << told[0].toStdString();
    // Still held, as before the export.
    EXPECT_TRUE(context.project().holdsRefusedEdits());
    EXPECT_EQ(contents(path), source.bytes);
}

TEST_F(ExportEditsHeldEditsTest, AHeldEditTheFileTakesAgainIsWrittenFirstAndExported)
{
    if (!rejectHeld())
        GTEST_SKIP() << "chattr +i does not work here";
    ASSERT_TRUE(setImmutable(pointFile, false));
    immutable = false;
    EXPECT_EQ(exportEdits(), QStringList { success });
    EXPECT_FALSE(context.project().holdsRefusedEdits());
    const QByteArray copy = contents(PointEditsExport::cloneFilePath(path));
    ASSERT_EQ(copy.size(), source.bytes.size());
    // The first inside beam's state went into the copy, and nothing else of the source changed.
    const Tvl::Data::PingBeam &beam = *context.project().inspection().insideBeams().at(0);
    const std::vector<PingResult> pings = projectPings(context.project(), beam.fileId);
    size_t p = 0;
    while (p < pings.size() && pings[p].recordPosition != beam.ping->recordPosition)
        ++p;
    ASSERT_LT(p, pings.size());
    const std::vector<Span> state { source.stateOf(p, pings[p], beam) };
    EXPECT_GT(changedIn(source.bytes, copy, state), 0);
    std::vector<std::vector<Span>> allowed { state };
    if (p < source.pingSpans.size())
        allowed.push_back(source.pingSpans[p]);
    EXPECT_EQ(changedOutside(source.bytes, copy, allowed), std::vector<qint64>());
}

// A held edit whose point file another program replaced (a copy of it put in its place) is
// dropped when the export writes held edits first: the export says so, naming the file, and is
// not called successful.
TEST_F(ExportEditsHeldEditsTest, AHeldEditDroppedAsTheExportStartsIsTold)
{
    if (!rejectHeld())
        GTEST_SKIP() << "chattr +i does not work here";
    ASSERT_TRUE(setImmutable(pointFile, false));
    immutable = false;
    const QString copy = pointFile + QStringLiteral(".other");
    ASSERT_TRUE(QFile::copy(pointFile, copy));
    ASSERT_TRUE(QFile::remove(pointFile));
    ASSERT_TRUE(QFile::rename(copy, pointFile));
    const QStringList told = exportEdits();
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told[0], success);
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(pointFile))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("dropped"))) << told[0].toStdString();
    EXPECT_FALSE(context.project().holdsRefusedEdits());
}
