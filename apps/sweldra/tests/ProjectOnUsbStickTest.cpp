// A project on a USB stick (exFAT through FUSE) beside one on the local disk: the stick keeps no
// inode numbers, the kernel numbers a file anew once it has forgotten it, and the project's point
// file must stay its own all the same.
#include "shell/MainWindow.h"
#include "testing/ExfatDisk.h"
#include "testing/ForgottenFiles.h"
#include "testing/FullDisk.h"
#include "testing/YesNoPrompt.h"

#include "RenameInProperties.h"
#include "WriterFixtures.h"

#include "SweldraProjectMaker.h"

#include "FlatSeabedSurvey.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "decode/sp/PointFileCache.h"
#include "grid/GridFile.h"
#include "grid/cells/Cell.h"
#include "grid/export/GridExportSettings.h"
#include "grid/tools/ToolCellFinder.h"
#include "plugin/PluginCollection.h"
#include "project/ExportGridded.h"
#include "project/ProjectManagement.h"
#include "util/InspectionArea.h"
#include "util/ProgressDummy.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using Tvl::Testing::forgetFiles;
using Tvl::Testing::inodeOf;

enum class Disk
{
    Local,
    Stick,
};

class ProjectOnUsbStickTest : public ::testing::TestWithParam<Disk>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectOnUsbStickTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        if (GetParam() == Disk::Stick) {
            stick = std::make_unique<Tvl::Testing::ExfatDisk>(
                folder.filePath(QStringLiteral("stick")));
            if (!stick->mounted())
                GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
            disk = stick->path();
        } else {
            disk = folder.filePath(QStringLiteral("local"));
        }
        const QString sub = disk + QStringLiteral("/Harbour");
        ASSERT_TRUE(QDir().mkpath(sub));
        index = makeHarbourLineProject(sub, &pointFile);
        ASSERT_FALSE(index.isEmpty());
    }

    // Every stream of the project closed and the files forgotten by the kernel: on the stick the
    // point file then has another inode number, on the local disk the same.
    void forget(MainWindow &window)
    {
        window.project().fileCache().closeStreams();
        const quint64 before = inodeOf(pointFile);
        ASSERT_TRUE(forgetFiles());
        // A reader of the views' own may hold the file a moment longer.
        for (int tries = 0; GetParam() == Disk::Stick && inodeOf(pointFile) == before && tries < 20;
             ++tries) {
            QCoreApplication::processEvents();
            QThread::msleep(50);
            ASSERT_TRUE(forgetFiles());
        }
        if (GetParam() == Disk::Stick) {
            ASSERT_NE(inodeOf(pointFile), before) << "the kernel kept the point file's number";
        } else {
            ASSERT_EQ(inodeOf(pointFile), before);
        }
    }

    // x -1 .. 9, y 0 .. 2: all 16 soundings inside.
    static void placeArea(MainWindow &window, double x = 4.0)
    {
        Tvl::Util::InspectionArea area;
        area.setArea(x, 1.0, 10.0, 2.0, false, false);
        area.setSliceIndex(0);
        emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
    }

    // The flags of every stored beam, read by a project of its own.
    std::vector<quint8> storedFlags() const
    {
        ProjectManagement reader;
        std::vector<quint8> flags;
        if (reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed)
            return flags;
        for (const Tvl::Data::PingResult &ping : storedPings(reader, 1))
            for (const Tvl::Data::PingBeam &beam : ping.beams)
                flags.push_back(beam.flags);
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
        return flags;
    }

    QTemporaryDir folder;
    std::unique_ptr<Tvl::Testing::ExfatDisk> stick;
    QString disk;
    QString index;
    QString pointFile;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
};

} // namespace

// Area loaded, the file forgotten, a 3-D reject: written by the save (the folder still the
// project's), and the soundings load again after the next forgetting, the reject among them.
TEST_P(ProjectOnUsbStickTest, AForgottenPointFileKeepsItsEditsAndSoundings)
{
    const std::vector<quint8> before = storedFlags();
    ASSERT_EQ(before.size(), 16u);
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        ProjectManagement &project = window.project();
        placeArea(window);
        ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
        const qint64 record = project.inspection().insideBeams().at(0)->recordPosition;

        ASSERT_NO_FATAL_FAILURE(forget(window));
        prompt->messages.clear();
        window.On3DViewPointsSelected(1, { 0 });
        EXPECT_TRUE(prompt->messages.filter(QStringLiteral("dropped")).isEmpty())
            << prompt->messages.join('\n').toStdString();
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();

        ASSERT_NO_FATAL_FAILURE(forget(window));
        placeArea(window, 40.0);
        placeArea(window);
        EXPECT_EQ(project.inspection().insideBeams().size(), 16u);
        int rejected = 0;
        for (const Tvl::Data::PingResult &ping : project.inspection().pings())
            for (const Tvl::Data::PingBeam &beam : ping.beams)
                rejected += ping.recordPosition == record && (beam.flags & 0x01) != 0;
        EXPECT_EQ(rejected, 1);
        EXPECT_TRUE(prompt->messages.filter(QStringLiteral("replaced")).isEmpty())
            << prompt->messages.join('\n').toStdString();
        ASSERT_NO_FATAL_FAILURE(forget(window));
        EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    }
    const std::vector<quint8> after = storedFlags();
    ASSERT_EQ(after.size(), 16u);
    EXPECT_EQ(std::count(after.begin(), after.end(), quint8(0x05)), 1);
}

// Another program's file put in the point file's place while it was forgotten: the edit is
// dropped as made on another file and nothing is written into the file now there.
TEST_P(ProjectOnUsbStickTest, AnotherFileInThePointFilesPlaceIsStillTold)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    placeArea(window);
    ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
    ASSERT_NO_FATAL_FAILURE(forget(window));

    // Reprocessed elsewhere: the same line a ping longer.
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 9; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
    const QString other = disk + QStringLiteral("/other.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(other, pings));
    ASSERT_TRUE(QFile::remove(pointFile));
    ASSERT_TRUE(QFile::rename(other, pointFile));
    const QByteArray replaced = Tvl::Testing::fileBytes(pointFile);

    prompt->messages.clear();
    window.On3DViewPointsSelected(1, { 0 });
    EXPECT_EQ(
        prompt->messages.filter(QStringLiteral("another program replaced or removed the file"))
            .size(),
        1)
        << prompt->messages.join('\n').toStdString();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(pointFile), replaced);
}

// A copy of the point file put in its place while the project holds it open (a backup restored):
// the stream holds the file that was there, so an edit written through it would reach a file no
// path names any more. The edit is dropped as on another file, the copy left as it was.
TEST_P(ProjectOnUsbStickTest, ACopyPutInPlaceOfAHeldPointFileIsTold)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    placeArea(window);
    ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
    ASSERT_TRUE(project.fileCache().isStreamOpen(1));

    const QString copy = disk + QStringLiteral("/copy.tvlres");
    ASSERT_TRUE(QFile::copy(pointFile, copy));
    ASSERT_TRUE(QFile::remove(pointFile));
    ASSERT_TRUE(QFile::rename(copy, pointFile));
    const QByteArray restored = Tvl::Testing::fileBytes(pointFile);

    prompt->messages.clear();
    window.On3DViewPointsSelected(1, { 0 });
    EXPECT_EQ(
        prompt->messages.filter(QStringLiteral("another program replaced or removed the file"))
            .size(),
        1)
        << prompt->messages.join('\n').toStdString();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(pointFile), restored);
}

// A second open of the project under another case of its name, on the stick that ignores case:
// the stick numbers each spelling's file apart, so the lock is tried under the spelling the folder
// lists; the first open keeps its lock and the second learns the project is in use.
TEST_P(ProjectOnUsbStickTest, AnOpenUnderAnotherCaseFindsTheProjectLocked)
{
    if (GetParam() == Disk::Local)
        GTEST_SKIP() << "a disk that tells cases apart has no such file";
    ProjectManagement first;
    ASSERT_EQ(first.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    const QString lock = index + QStringLiteral(".lock");
    ASSERT_TRUE(QFileInfo::exists(lock));
    const QFileInfo folder(QFileInfo(index).absolutePath());
    // The folder's case changed too: the stick numbers a folder's spellings apart as well.
    const QString otherCase = folder.absolutePath() + QLatin1Char('/') + folder.fileName().toUpper()
        + QLatin1Char('/') + QFileInfo(index).fileName().toUpper();

    ProjectManagement second;
    const int opened = second.openProject(otherCase, nullptr);
    EXPECT_NE(
        opened & (ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenInUseByOther), 0)
        << opened;
    second.closeProject(ProjectManagement::Closing::WriteNothing);
    EXPECT_TRUE(QFileInfo::exists(lock));
    EXPECT_TRUE(first.closeProject()) << first.lastError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Disks, ProjectOnUsbStickTest, ::testing::Values(Disk::Local, Disk::Stick),
    [](const ::testing::TestParamInfo<Disk> &info) {
        return info.param == Disk::Stick ? std::string("ExfatStick") : std::string("LocalDisk");
    });

// A rename that changes the case alone, on a disk that tells cases apart and on one that ignores
// them: the folder and the files take the new spelling and the project opens under it.
TEST_P(ProjectOnUsbStickTest, ARenameOfTheCaseAloneGivesTheNewSpelling)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    const QString parent = QFileInfo(QFileInfo(index).absolutePath()).absolutePath();
    prompt->messages.clear();
    ASSERT_TRUE(renameInProperties(window, QStringLiteral("HARBOUR")));
    EXPECT_TRUE(prompt->messages.isEmpty()) << prompt->messages.join('\n').toStdString();
    ASSERT_TRUE(window.projectIsOpen());
    const QString renamed = parent + QStringLiteral("/HARBOUR");
    EXPECT_EQ(window.project().getIndexFilePath(), renamed + QStringLiteral("/HARBOUR.index"));
    EXPECT_EQ(QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("HARBOUR") });
    const QStringList files = QDir(renamed).entryList(QDir::Files);
    for (const char *file : { "HARBOUR.index", "HARBOUR.grid", "HARBOUR.history.txt" })
        EXPECT_TRUE(files.contains(QLatin1String(file))) << file << files.join(' ').toStdString();
    for (const char *file : { "Harbour.index", "Harbour.grid", "Harbour.history.txt" })
        EXPECT_FALSE(files.contains(QLatin1String(file))) << file;
    EXPECT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
}

namespace {

class ShareThatDropsTest : public ProjectOnUsbStickTest
{ };

} // namespace

// A share that drops and comes back (its FUSE daemon ended, the same image mounted again on a
// new loop device): while it is gone the save is refused, saying the disk is not reachable; once
// the same project is back at its path the save works and a point edit is written, without
// reopening the project.
TEST_P(ShareThatDropsTest, TheProjectWorksAgainOnceTheSameProjectIsBack)
{
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        ProjectManagement &project = window.project();
        placeArea(window);
        ASSERT_EQ(project.inspection().insideBeams().size(), 16u);

        ASSERT_TRUE(stick->pull());
        prompt->messages.clear();
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        ASSERT_EQ(prompt->messages.size(), 1);
        EXPECT_TRUE(
            prompt->messages[0].startsWith(QStringLiteral("The project could not be saved: "
                                                          "The disk of the project folder")))
            << prompt->messages[0].toStdString();
        EXPECT_TRUE(prompt->messages[0].contains(QStringLiteral("is not reachable")))
            << prompt->messages[0].toStdString();

        ASSERT_TRUE(stick->bringBack());
        prompt->messages.clear();
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        EXPECT_EQ(
            prompt->messages, QStringList { QStringLiteral("Project Files were saved to disk.") });
        prompt->messages.clear();
        window.On3DViewPointsSelected(1, { 0 });
        EXPECT_TRUE(prompt->messages.filter(QStringLiteral("dropped")).isEmpty())
            << prompt->messages.join('\n').toStdString();
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        placeArea(window, 40.0);
        placeArea(window);
        EXPECT_EQ(project.inspection().insideBeams().size(), 16u);
        EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    }
    const std::vector<quint8> after = storedFlags();
    ASSERT_EQ(after.size(), 16u);
    EXPECT_EQ(std::count(after.begin(), after.end(), quint8(0x05)), 1);
    EXPECT_FALSE(QFileInfo::exists(index + QStringLiteral(".lock")));
}

// Another instance opened the project once the share was back, before this one saved again: it
// holds the project's lock, so this one's save is refused and writes nothing over its files.
TEST_P(ShareThatDropsTest, AProjectOpenedElsewhereMeanwhileIsNotSavedOver)
{
    ProjectManagement first;
    ASSERT_EQ(first.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    ASSERT_TRUE(stick->pull());
    EXPECT_FALSE(first.saveProject());
    ASSERT_TRUE(stick->bringBack());

    ProjectManagement second;
    const int opened = second.openProject(index, nullptr);
    ASSERT_EQ(opened & ProjectManagement::OpenIndexFailed, 0);
    if (opened & (ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenInUseByOther))
        GTEST_SKIP() << "the second open found the project in use";
    const QByteArray indexBytes = Tvl::Testing::fileBytes(index);
    EXPECT_FALSE(first.saveProject());
    EXPECT_TRUE(first.lastError().contains(QStringLiteral("another instance")))
        << first.lastError().toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(index), indexBytes);
    EXPECT_TRUE(QFileInfo::exists(index + QStringLiteral(".lock")));
    EXPECT_TRUE(second.closeProject()) << second.lastError().toStdString();
    first.closeProject(ProjectManagement::Closing::WriteNothing);
}

namespace {

constexpr const char *childIndex = "TVL_STICK_CHILD_INDEX";
constexpr const char *childSource = "TVL_STICK_CHILD_SOURCE";
constexpr const char *childSettings = "TVL_STICK_CHILD_SETTINGS";
constexpr const char *childReimport = "TVL_STICK_CHILD_REIMPORT";

// The other instance: opens the project, adds a file (a point of its own) or, with reimport,
// imports that point file again (a line both know), saves and closes it.
void addFileElsewhere(const QString &index, const QString &folder, const QString &reimport = QString())
{
    ProjectManagement other;
    const int opened = other.openProject(index, nullptr);
    ASSERT_EQ(opened
            & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenInOtherInstance
                | ProjectManagement::OpenInUseByOther),
        0)
        << opened;
    if (reimport.isEmpty()) {
        ASSERT_EQ(addInterpolatedPoint(other, folder), 0);
    } else {
        AddFilesSetup setup;
        setup.files = QStringList { reimport };
        setup.reimportExisting = true;
        setup.projectName = other.getProjectName();
        setup.crs = other.getIndex().getProjectCrs();
        ASSERT_EQ(other.addFiles(setup, nullptr).status, 0);
    }
    ASSERT_TRUE(other.saveProject()) << other.lastError().toStdString();
    ASSERT_TRUE(other.closeProject()) << other.lastError().toStdString();
}

// Save Project in the window, its offer to save both together answered No, is refused, telling
// of another instance's save; the project closes.
void saveIsRefusedAsSavedElsewhere(MainWindow &window, Tvl::Testing::YesNoPrompt &prompt)
{
    prompt.messages.clear();
    prompt.questions.clear();
    prompt.yes = false;
    window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
    prompt.yes = true;
    EXPECT_EQ(prompt.questions.filter(QStringLiteral("Another instance saved")).size(), 1);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(QStringLiteral("saved by another instance")))
        << prompt.messages[0].toStdString();
    window.project().closeProject();
}

// The other instance run as a program of its own (this executable), to its end; with
// reimport, it imports that point file again in place of adding one.
void runChild(const QString &index, const QString &folder, const QString &reimport = QString())
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childIndex), index);
    if (!reimport.isEmpty())
        environment.insert(QString::fromLatin1(childReimport), reimport);
    environment.insert(QString::fromLatin1(childSource), folder);
    environment.insert(QString::fromLatin1(childSettings), folder + QStringLiteral("/child"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
        { QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=ProjectOnUsbStickChild.DISABLED_AddsAFile") });
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0);
}

QStringList historyLines(const QString &index)
{
    const QString folder = QFileInfo(index).absolutePath();
    const QString text = QString::fromLatin1(Tvl::Testing::fileBytes(
        folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".history.txt")));
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// The other instance as a program of its own.
TEST(ProjectOnUsbStickChild, DISABLED_AddsAFile)
{
    const QString settings = qEnvironmentVariable(childSettings);
    ASSERT_FALSE(settings.isEmpty());
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectOnUsbStickChild"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    addFileElsewhere(qEnvironmentVariable(childIndex), qEnvironmentVariable(childSource),
        qEnvironmentVariable(childReimport));
}

// Once the share is back the history goes on in the file there: the save's line is on the disk
// when the save says so (the share dropping right after keeps it), and the close ends the
// history, so that the next open finds the project closed properly.
TEST_P(ShareThatDropsTest, TheHistoryGoesOnOnTheDiskThatCameBack)
{
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_TRUE(stick->pull());
        ASSERT_TRUE(stick->bringBack());
        prompt->messages.clear();
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        EXPECT_EQ(
            prompt->messages, QStringList { QStringLiteral("Project Files were saved to disk.") });
        ASSERT_TRUE(stick->pull());
        ASSERT_TRUE(stick->bringBack());
        const QStringList lines = historyLines(index);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("#GENERI,")))
            << lines.last().toStdString();
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral(",Project saved.")))
            << lines.last().toStdString();
        EXPECT_TRUE(window.project().closeProject()) << window.project().lastError().toStdString();
    }
    const QStringList lines = historyLines(index);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("#CLOSED,"))) << lines.last().toStdString();
    ProjectManagement next;
    const int opened = next.openProject(index, nullptr);
    EXPECT_EQ(opened & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenNotClosed), 0)
        << opened;
    next.closeProject(ProjectManagement::Closing::WriteNothing);
}

// The export, log and edit-state folders are made at their first use on the disk that came
// back, before any save held the project there again; a file goes into the export folder.
TEST_P(ShareThatDropsTest, TheProjectsFoldersAreMadeOnTheDiskThatCameBack)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    ASSERT_TRUE(stick->pull());
    ASSERT_TRUE(stick->bringBack());
    const QString projectFolder = QFileInfo(index).absolutePath();
    struct Row
    {
        const char *name;
        QString (ProjectManagement::*folder)() const;
    };
    const Row rows[] = { { "Export", &ProjectManagement::getExportFolder },
        { "LogFiles", &ProjectManagement::getLogFolder },
        { "EditStates", &ProjectManagement::getEditStatesFolder } };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString expected = projectFolder + QLatin1Char('/') + QLatin1String(row.name);
        QDir(expected).removeRecursively();
        ASSERT_FALSE(QFileInfo::exists(expected));
        const QString folder = (project.*row.folder)();
        EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(folder)), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
    QFile exported(QDir::fromNativeSeparators(project.getExportFolder()) + QStringLiteral("/points.xyz"));
    EXPECT_TRUE(exported.open(QIODevice::WriteOnly)) << exported.errorString().toStdString();
    exported.close();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
}

// While the share was away another instance opened the project there, added a file, saved and
// closed it; this one's save is refused, says why, and the other's file stays in the project.
// The other instance in this process and as a program of its own.
TEST_P(ShareThatDropsTest, WhatAnotherInstanceSavedMeanwhileIsNotSavedOver)
{
    for (const bool separate : { false, true }) {
        SCOPED_TRACE(separate ? "a program of its own" : "this process");
        if (separate) {
            QDir(disk + QStringLiteral("/Harbour")).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(disk + QStringLiteral("/Harbour")));
            index = makeHarbourLineProject(disk + QStringLiteral("/Harbour"), &pointFile);
            ASSERT_FALSE(index.isEmpty());
        }
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            ASSERT_TRUE(stick->pull());
            ASSERT_TRUE(stick->bringBack());
            if (separate) {
                ASSERT_NO_FATAL_FAILURE(runChild(index, folder.path()));
            } else {
                ASSERT_NO_FATAL_FAILURE(addFileElsewhere(index, folder.path()));
            }
            ASSERT_NO_FATAL_FAILURE(saveIsRefusedAsSavedElsewhere(window, *prompt));
        }
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        EXPECT_EQ(reader.getFileNames(false).size(), 2) << reader.getFileNames(false).join(' ').toStdString();
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

// The same user on the same computer saves it meanwhile from a second instance, changing what
// the index does not hold (the project's settings): the index comes out as this instance left it,
// the history tells of the other's save, and that save is kept.
TEST_P(ShareThatDropsTest, ASaveMeanwhileThatLeftTheIndexAsItWasIsNotSavedOver)
{
    const QString settings = QFileInfo(index).absolutePath() + QStringLiteral("/ProjectSettings.ini");
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
        ASSERT_TRUE(stick->pull());
        ASSERT_TRUE(stick->bringBack());
        {
            ProjectManagement other;
            ASSERT_EQ(other.openProject(index, nullptr)
                    & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenInOtherInstance),
                0);
            other.projectSettings().plannedLineMode = 2;
            other.projectSettings().plannedLineFile = QStringLiteral("Quay.pln");
            ASSERT_TRUE(other.saveProject()) << other.lastError().toStdString();
            ASSERT_TRUE(other.closeProject());
        }
        ASSERT_NO_FATAL_FAILURE(saveIsRefusedAsSavedElsewhere(window, *prompt));
    }
    ProjectSettings read;
    read.load(settings);
    EXPECT_EQ(read.plannedLineFile, QStringLiteral("Quay.pln"));
}

namespace {

// A line "East" of two pings added to the open project from a source in the folder; the add's
// result status.
int addEastLine(ProjectManagement &project, const QString &folder)
{
    return addResultFile(project, folder + QStringLiteral("/East.tvlres"),
        { WriterFixtures::makePing(1.8e9, 20.5, 1.0, { { { 20.5, 0.5 }, -6.0 } }),
            WriterFixtures::makePing(1.8e9 + 1, 21.5, 1.0, { { { 21.5, 0.5 }, -6.5 } }) });
}

// Each line of the project with the number of its pings that read, by a project of its own.
std::map<QString, int> readLines(const QString &index)
{
    ProjectManagement reader;
    std::map<QString, int> lines;
    if (reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed)
        return lines;
    for (const auto &[id, entry] : reader.getIndex().entries())
        lines[QString::fromStdWString(entry.name)] = int(storedPings(reader, id).size());
    reader.closeProject(ProjectManagement::Closing::WriteNothing);
    return lines;
}

} // namespace

// While the share was away another instance opened the project there, added a line, saved and
// closed it; this one then adds a line of its own (its index is not written over the other's)
// and saves, or closes the window: asked, naming the lines of each side, it saves both, and
// both lines read. The other instance in this process and as a program of its own.
TEST_P(ShareThatDropsTest, WhatBothInstancesSavedMeanwhileIsSavedTogether)
{
    struct Case
    {
        const char *name;
        bool separate;
        bool byClose;
        // This one's line added before the share dropped, which lost the index it wrote.
        bool lostWrite;
    };
    for (const Case &c : { Case { "this process, Save", false, false, false },
             Case { "a program of its own, Save", true, false, false },
             Case { "this process, the window's close", false, true, false },
             Case { "its line's index lost by the share", false, false, true } }) {
        SCOPED_TRACE(c.name);
        QDir(disk + QStringLiteral("/Harbour")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(disk + QStringLiteral("/Harbour")));
        index = makeHarbourLineProject(disk + QStringLiteral("/Harbour"), &pointFile);
        ASSERT_FALSE(index.isEmpty());
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            const QByteArray before = Tvl::Testing::fileBytes(index);
            if (c.lostWrite) {
                ASSERT_EQ(addEastLine(window.project(), folder.path()), 0);
            }
            ASSERT_TRUE(stick->pull());
            ASSERT_TRUE(stick->bringBack());
            if (c.lostWrite) {
                QFile lost(index);
                ASSERT_TRUE(lost.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(lost.write(before), before.size());
            }
            if (c.separate)
                ASSERT_NO_FATAL_FAILURE(runChild(index, folder.path()));
            else
                ASSERT_NO_FATAL_FAILURE(addFileElsewhere(index, folder.path()));
            const QByteArray theirs = Tvl::Testing::fileBytes(index);
            if (!c.lostWrite)
                addEastLine(window.project(), folder.path());
            EXPECT_TRUE(Tvl::Testing::fileBytes(index) == theirs) << "the add wrote over their index";
            EXPECT_TRUE(QFileInfo::exists(QFileInfo(index).absolutePath() + QStringLiteral("/East.tvlres")));
            prompt->messages.clear();
            prompt->questions.clear();
            prompt->yes = true;
            if (c.byClose)
                EXPECT_TRUE(window.close());
            else
                window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
            const QStringList asked = prompt->questions.filter(QStringLiteral("Another instance saved"));
            ASSERT_EQ(asked.size(), 1) << prompt->questions.join('\n').toStdString();
            EXPECT_TRUE(asked[0].contains(QStringLiteral("Its save brings 1 line(s): InterpolatedPoints.SW.tvlres")))
                << asked[0].toStdString();
            EXPECT_TRUE(asked[0].contains(QStringLiteral("This instance brings 1 line(s): East.tvlres")))
                << asked[0].toStdString();
            if (!c.byClose) {
                ASSERT_FALSE(prompt->messages.isEmpty());
                EXPECT_TRUE(prompt->messages.last().startsWith(QStringLiteral("Project Files were saved to disk.")))
                    << prompt->messages.join('\n').toStdString();
                EXPECT_TRUE(window.project().closeProject()) << window.project().lastError().toStdString();
            }
        }
        const std::map<QString, int> lines = readLines(index);
        const std::map<QString, int> expected = { { QStringLiteral("East.tvlres"), 2 },
            { QStringLiteral("InterpolatedPoints.SW.tvlres"), 1 }, { QStringLiteral("line.tvlres"), 8 } };
        EXPECT_EQ(lines, expected);
        const QStringList told = historyLines(index).filter(QStringLiteral("Saved together with the save of another instance"));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("InterpolatedPoints.SW.tvlres"))) << told[0].toStdString();
    }
}

// Both changed the same line (the other removed it, this one disabled it) and the project's
// settings: asked, naming the line; the other's removal and settings stand, this one's settings
// are kept beside and named. Answered No, nothing is saved and their index stays.
TEST_P(ShareThatDropsTest, WhatBothChangedKeepsTheOthersAndNamesThisOnes)
{
    const QString projectFolder = QFileInfo(index).absolutePath();
    for (const bool yes : { false, true }) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QDir(disk + QStringLiteral("/Harbour")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(disk + QStringLiteral("/Harbour")));
        index = makeHarbourLineProject(disk + QStringLiteral("/Harbour"), &pointFile);
        ASSERT_FALSE(index.isEmpty());
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
        ASSERT_TRUE(stick->pull());
        ASSERT_TRUE(stick->bringBack());
        {
            ProjectManagement other;
            ASSERT_EQ(other.openProject(index, nullptr)
                    & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenInOtherInstance),
                0);
            other.removeFiles({ QStringLiteral("line.tvlres") });
            other.projectSettings().plannedLineFile = QStringLiteral("Quay.pln");
            ASSERT_TRUE(other.saveProject()) << other.lastError().toStdString();
            ASSERT_TRUE(other.closeProject());
        }
        const QByteArray theirs = Tvl::Testing::fileBytes(index);
        window.project().getIndex().setFileEnabled(1, false);
        window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
        prompt->messages.clear();
        prompt->questions.clear();
        prompt->yes = yes;
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        prompt->yes = true;
        const QStringList asked = prompt->questions.filter(QStringLiteral("Another instance saved"));
        ASSERT_EQ(asked.size(), 1) << prompt->questions.join('\n').toStdString();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("Changed by both, the other instance's change is kept and this one's is not saved: line.tvlres")))
            << asked[0].toStdString();
        ASSERT_FALSE(prompt->messages.isEmpty());
        ProjectSettings read;
        read.load(projectFolder + QStringLiteral("/ProjectSettings.ini"));
        EXPECT_EQ(read.plannedLineFile, QStringLiteral("Quay.pln"));
        const QStringList beside = QDir(projectFolder).entryList({ QStringLiteral("ProjectSettings.not-merged-*.ini") });
        if (!yes) {
            EXPECT_TRUE(prompt->messages.last().contains(QStringLiteral("saved by another instance")))
                << prompt->messages.last().toStdString();
            EXPECT_TRUE(Tvl::Testing::fileBytes(index) == theirs);
            EXPECT_TRUE(beside.isEmpty());
            window.project().closeProject();
            continue;
        }
        EXPECT_TRUE(prompt->messages.last().startsWith(QStringLiteral("Project Files were saved to disk.")))
            << prompt->messages.last().toStdString();
        ASSERT_EQ(beside.size(), 1);
        EXPECT_TRUE(prompt->messages.last().contains(beside[0])) << prompt->messages.last().toStdString();
        ProjectSettings kept;
        kept.load(projectFolder + QLatin1Char('/') + beside[0]);
        EXPECT_EQ(kept.plannedLineFile, QStringLiteral("Pier.pln"));
        EXPECT_TRUE(window.project().closeProject()) << window.project().lastError().toStdString();
        EXPECT_TRUE(readLines(index).empty());
        EXPECT_EQ(historyLines(index).filter(QStringLiteral("Changed by both")).size(), 1);
    }
}

// Saving both together was accepted, but before the save another command writes the index
// (a rename that failed after its question, then a change of the CRS): that write leaves the
// other's index as it is, and the save then holds the other's line and this CRS.
TEST_P(ShareThatDropsTest, AnIndexWriteBetweenTheYesAndTheSaveLeavesTheOthersIndex)
{
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_TRUE(stick->pull());
    ASSERT_TRUE(stick->bringBack());
    ASSERT_NO_FATAL_FAILURE(addFileElsewhere(index, folder.path()));
    const QByteArray theirs = Tvl::Testing::fileBytes(index);
    ProjectManagement &project = window.project();
    const std::optional<ProjectManagement::SaveMerge> offer = project.mergeOffer();
    ASSERT_TRUE(offer.has_value());
    project.acceptMerge(*offer);
    EXPECT_FALSE(project.setProjectCrs(Tvl::Math::CRSDef(28992)).isEmpty());
    EXPECT_TRUE(Tvl::Testing::fileBytes(index) == theirs) << "the CRS change wrote over their index";
    EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    const std::map<QString, int> expected
        = { { QStringLiteral("InterpolatedPoints.SW.tvlres"), 1 }, { QStringLiteral("line.tvlres"), 8 } };
    EXPECT_EQ(readLines(index), expected);
    Tvl::Sp::Index saved;
    ASSERT_TRUE(saved.load(index));
    EXPECT_EQ(saved.getProjectCrs(), Tvl::Math::CRSDef(28992));
}

namespace {

// The project made anew in its folder on the stick.
QString freshHarbour(const QString &disk, QString *pointFile)
{
    QDir(disk + QStringLiteral("/Harbour")).removeRecursively();
    if (!QDir().mkpath(disk + QStringLiteral("/Harbour")))
        return QString();
    return makeHarbourLineProject(disk + QStringLiteral("/Harbour"), pointFile);
}

// The share dropped and came back, and another instance added its line and saved meanwhile
// (in this process or as a program of its own): its save waits in the window.
void othersSaveWaits(MainWindow &window, Tvl::Testing::ExfatDisk &stick, const QString &index,
    const QString &folder, bool separate)
{
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_TRUE(stick.pull());
    ASSERT_TRUE(stick.bringBack());
    if (separate) {
        ASSERT_NO_FATAL_FAILURE(runChild(index, folder));
    } else {
        ASSERT_NO_FATAL_FAILURE(addFileElsewhere(index, folder));
    }
}

// The session's end as the system asks it of the program.
bool endSession()
{
    // The slot takes no argument, so the manager is never read.
    alignas(std::max_align_t) char manager[256] = {};
    return QMetaObject::invokeMethod(qApp, "commitDataRequest", Qt::DirectConnection,
        QGenericArgument("QSessionManager&", manager));
}

// What the program's next start on the project tells of another instance's save.
QStringList toldAtNextStart(const std::shared_ptr<Tvl::Testing::YesNoPrompt> &prompt, const QString &index)
{
    MainWindow next(prompt);
    prompt->messages.clear();
    next.decideStartAction({ QStringLiteral("Sweldra"), index });
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 4 * MainWindow::StartDelayMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    next.project().closeProject();
    return prompt->messages.filter(QStringLiteral("another instance's save"));
}

std::map<QString, int> bothLines()
{
    return { { QStringLiteral("East.tvlres"), 2 },
        { QStringLiteral("InterpolatedPoints.SW.tvlres"), 1 }, { QStringLiteral("line.tvlres"), 8 } };
}

std::map<QString, int> theirLines()
{
    return { { QStringLiteral("InterpolatedPoints.SW.tvlres"), 1 },
        { QStringLiteral("line.tvlres"), 8 } };
}

} // namespace

// Rename Project while the other's save waits: asked whether to save both together, No leaves
// the project as it is, unrenamed, with the other's index, saying why; Yes saves both and
// renames, and the renamed project holds both lines.
TEST_P(ShareThatDropsTest, ARenameWhileTheOthersSaveWaitsKeepsTheirLines)
{
    for (const bool yes : { false, true }) {
        SCOPED_TRACE(yes ? "Yes, a program of its own" : "No, this process");
        QDir(disk + QStringLiteral("/Harbour/Pier")).removeRecursively();
        index = freshHarbour(disk, &pointFile);
        ASSERT_FALSE(index.isEmpty());
        const QString renamed = disk + QStringLiteral("/Harbour/Pier/Pier.")
            + QFileInfo(index).suffix();
        {
            MainWindow window(prompt);
            ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), yes));
            addEastLine(window.project(), folder.path());
            const QByteArray theirs = Tvl::Testing::fileBytes(index);
            prompt->messages.clear();
            prompt->questions.clear();
            prompt->yes = yes;
            ASSERT_TRUE(renameInProperties(window, QStringLiteral("Pier")));
            prompt->yes = true;
            EXPECT_EQ(prompt->questions.filter(QStringLiteral("Another instance saved")).size(), 1)
                << prompt->questions.join('\n').toStdString();
            if (!yes) {
                EXPECT_TRUE(Tvl::Testing::fileBytes(index) == theirs) << "the rename wrote over their index";
                EXPECT_FALSE(QFileInfo::exists(renamed));
                ASSERT_TRUE(window.projectIsOpen());
                EXPECT_EQ(window.project().getIndexFilePath(), index);
                EXPECT_EQ(prompt->messages.filter(QStringLiteral("not renamed")).size(), 1)
                    << prompt->messages.join('\n').toStdString();
                window.project().closeProject();
                EXPECT_EQ(readLines(index), theirLines());
                continue;
            }
            ASSERT_TRUE(window.projectIsOpen());
            EXPECT_EQ(window.project().getIndexFilePath(), renamed);
            EXPECT_TRUE(window.project().closeProject()) << window.project().lastError().toStdString();
        }
        EXPECT_EQ(readLines(renamed), bothLines());
    }
}

// After a save that put both together (Yes), the next Save, the close and a reopen keep the
// other's project settings, and this side's stay beside them. Where the stick is full at that
// save it fails, and the Save once there is room again puts both together the same way.
TEST_P(ShareThatDropsTest, AfterAMergedSaveTheNextSavesAndTheCloseKeepTheOthersFiles)
{
    for (const bool full : { false, true }) {
        SCOPED_TRACE(full ? "the stick full at the merging save" : "room on the stick");
        index = freshHarbour(disk, &pointFile);
        ASSERT_FALSE(index.isEmpty());
        const QString projectFolder = QFileInfo(index).absolutePath();
        const auto plannedLineFile = [&projectFolder] {
            ProjectSettings read;
            read.load(projectFolder + QStringLiteral("/ProjectSettings.ini"));
            return read.plannedLineFile;
        };
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            ASSERT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
            ASSERT_TRUE(stick->pull());
            ASSERT_TRUE(stick->bringBack());
            {
                ProjectManagement other;
                ASSERT_EQ(other.openProject(index, nullptr)
                        & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenInOtherInstance),
                    0);
                other.projectSettings().plannedLineFile = QStringLiteral("Quay.pln");
                ASSERT_TRUE(other.saveProject()) << other.lastError().toStdString();
                ASSERT_TRUE(other.closeProject());
            }
            window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
            prompt->messages.clear();
            prompt->yes = true;
            if (full) {
                ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(disk, 0));
                window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
                QFile::remove(disk + QStringLiteral("/.filler"));
                ASSERT_FALSE(prompt->messages.isEmpty());
                EXPECT_TRUE(prompt->messages.last().startsWith(QStringLiteral("The project could not be saved")))
                    << prompt->messages.last().toStdString();
                prompt->messages.clear();
            }
            window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
            ASSERT_FALSE(prompt->messages.isEmpty());
            EXPECT_TRUE(prompt->messages.last().startsWith(QStringLiteral("Project Files were saved to disk.")))
                << prompt->messages.last().toStdString();
            EXPECT_TRUE(prompt->messages.last().contains(QStringLiteral("kept beside")))
                << prompt->messages.last().toStdString();
            QStringList beside = QDir(projectFolder).entryList(
                { QStringLiteral("ProjectSettings.not-merged-*.ini") }, QDir::Files, QDir::Name);
            ASSERT_FALSE(beside.isEmpty());
            EXPECT_TRUE(prompt->messages.last().contains(beside.last())) << prompt->messages.last().toStdString();
            ProjectSettings kept;
            kept.load(projectFolder + QLatin1Char('/') + beside.last());
            EXPECT_EQ(kept.plannedLineFile, QStringLiteral("Pier.pln"));
            EXPECT_EQ(plannedLineFile(), QStringLiteral("Quay.pln"));
            EXPECT_EQ(historyLines(index).filter(QStringLiteral("Saved together with the save of another instance")).size(), 1);

            prompt->messages.clear();
            window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
            EXPECT_EQ(prompt->messages, QStringList { QStringLiteral("Project Files were saved to disk.") });
            EXPECT_EQ(plannedLineFile(), QStringLiteral("Quay.pln"));
            EXPECT_EQ(window.project().projectSettings().plannedLineFile, QStringLiteral("Quay.pln"));
            EXPECT_TRUE(window.project().closeProject()) << window.project().lastError().toStdString();
            EXPECT_EQ(plannedLineFile(), QStringLiteral("Quay.pln"));
        }
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        EXPECT_EQ(reader.projectSettings().plannedLineFile, QStringLiteral("Quay.pln"));
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

// While the other's save waits, Rebuild Grid and Add Files leave the other's grid as it is, and
// Clear Validation Rectangles leaves its file, saying why; the close, which saves nothing, too.
TEST_P(ShareThatDropsTest, WhileTheOthersSaveWaitsTheGridAndTheRectanglesStayTheirs)
{
    MainWindow window(prompt);
    ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), false));
    ProjectManagement &project = window.project();
    const QString grid = project.getGridFilePath();
    const QByteArray theirGrid = Tvl::Testing::fileBytes(grid);
    ASSERT_FALSE(theirGrid.isEmpty());
    const QString rectangles = project.getValidationRectanglesFilePath();
    {
        QFile theirs(rectangles);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("[ValidationRectangles]\r\nProjectName=Harbour\r\nRectangleCount=0\r\n");
    }
    const QByteArray theirRectangles = Tvl::Testing::fileBytes(rectangles);

    // As Project Properties' Rebuild Grid does it.
    const quint64 mark = project.pointFileMark();
    const unsigned errors = project.rebuildGrid(nullptr, 1);
    EXPECT_TRUE(Tvl::Testing::fileBytes(grid) == theirGrid) << "Rebuild Grid wrote over their grid";
    EXPECT_TRUE(project.gridBuildProblems(errors, mark).contains(QStringLiteral("another instance saved")))
        << project.gridBuildProblems(errors, mark).toStdString();
    addEastLine(project, folder.path());
    EXPECT_TRUE(Tvl::Testing::fileBytes(grid) == theirGrid) << "Add Files wrote over their grid";

    prompt->messages.clear();
    prompt->yes = true;
    window.actionNamed(QStringLiteral("actionClear_ValidationRects"))->trigger();
    EXPECT_TRUE(Tvl::Testing::fileBytes(rectangles) == theirRectangles)
        << "the clear moved their rectangles away";
    EXPECT_EQ(prompt->messages.filter(QStringLiteral("another instance saved")).size(), 1)
        << prompt->messages.join('\n').toStdString();

    EXPECT_FALSE(project.closeProject());
    EXPECT_TRUE(Tvl::Testing::fileBytes(grid) == theirGrid) << "the close wrote over their grid";
    EXPECT_EQ(readLines(index), theirLines());
}

// A re-import of a line while the other's save waits, and an add of a line only the other's
// index holds, are not imported and are named; both point files stay as the indexes say, and
// the save that puts both together (Yes) holds each line as its file is.
TEST_P(ShareThatDropsTest, AReImportWhileTheOthersSaveWaitsKeepsBothSidesFiles)
{
    MainWindow window(prompt);
    ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), false));
    ProjectManagement &project = window.project();
    const QString projectFolder = QFileInfo(index).absolutePath();
    const QString theirPoint = projectFolder + QStringLiteral("/InterpolatedPoints.SW.tvlres");
    const QByteArray ours = Tvl::Testing::fileBytes(pointFile);
    const QByteArray theirs = Tvl::Testing::fileBytes(theirPoint);
    ASSERT_FALSE(theirs.isEmpty());

    const QString source = folder.filePath(QStringLiteral("line.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(source,
        { WriterFixtures::makePing(1.6e9, 1.0, 1.0, { { { 1.0, 0.5 }, -3.0 } }),
            WriterFixtures::makePing(1.6e9 + 1, 2.0, 1.0, { { { 2.0, 0.5 }, -3.0 } }),
            WriterFixtures::makePing(1.6e9 + 2, 3.0, 1.0, { { { 3.0, 0.5 }, -3.0 } }) }));
    AddFilesSetup again;
    again.files = QStringList { source };
    again.reimportExisting = true;
    again.projectName = project.getProjectName();
    again.crs = project.getIndex().getProjectCrs();
    const AddFilesResult reimport = project.addFiles(again, nullptr);
    EXPECT_EQ(reimport.unwrittenFiles.filter(QStringLiteral("another instance saved")).size(), 1)
        << reimport.unwrittenFiles.join('\n').toStdString();
    EXPECT_TRUE(Tvl::Testing::fileBytes(pointFile) == ours) << "the re-import replaced the line";

    const QString doubled = folder.filePath(QStringLiteral("InterpolatedPoints.SW.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(doubled,
        { WriterFixtures::makePing(1.95e9, 5.0, 1.0, { { { 5.1, 1.0 }, -8.0 } }),
            WriterFixtures::makePing(1.95e9 + 1, 6.0, 1.0, { { { 6.1, 1.0 }, -8.0 } }) }));
    AddFilesSetup add;
    add.files = QStringList { doubled };
    add.projectName = project.getProjectName();
    add.crs = project.getIndex().getProjectCrs();
    const AddFilesResult added = project.addFiles(add, nullptr);
    EXPECT_EQ(added.unwrittenFiles.filter(QStringLiteral("another instance saved")).size(), 1)
        << added.unwrittenFiles.join('\n').toStdString();
    EXPECT_TRUE(Tvl::Testing::fileBytes(theirPoint) == theirs) << "the add replaced their line";

    prompt->yes = true;
    window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    EXPECT_EQ(readLines(index), theirLines());
}

// The session's end while the other's save waits (nobody there to answer whether to save both
// together): nothing is written over the other's index, this side's index and settings are
// kept beside it, and the next start names where.
TEST_P(ShareThatDropsTest, TheSessionsEndWhileTheOthersSaveWaitsKeepsThisSidesFilesBeside)
{
    const QString projectFolder = QFileInfo(index).absolutePath();
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), true));
        const QByteArray theirs = Tvl::Testing::fileBytes(index);
        addEastLine(window.project(), folder.path());
        window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
        prompt->messages.clear();
        ASSERT_TRUE(endSession());
        EXPECT_FALSE(window.projectIsOpen());
        EXPECT_TRUE(Tvl::Testing::fileBytes(index) == theirs) << "the session's end wrote over their index";
    }
    const QStringList keptIndex = QDir(projectFolder).entryList(
        { QFileInfo(index).completeBaseName() + QStringLiteral(".not-merged-*.")
            + QFileInfo(index).suffix() });
    ASSERT_EQ(keptIndex.size(), 1) << QDir(projectFolder).entryList().join(' ').toStdString();
    Tvl::Sp::Index ownIndex;
    ASSERT_TRUE(ownIndex.load(projectFolder + QLatin1Char('/') + keptIndex[0]));
    EXPECT_NE(ownIndex.findFileByName(QStringLiteral("East.tvlres")), ownIndex.end());
    const QStringList keptSettings
        = QDir(projectFolder).entryList({ QStringLiteral("ProjectSettings.not-merged-*.ini") });
    ASSERT_EQ(keptSettings.size(), 1);
    ProjectSettings kept;
    kept.load(projectFolder + QLatin1Char('/') + keptSettings[0]);
    EXPECT_EQ(kept.plannedLineFile, QStringLiteral("Pier.pln"));
    EXPECT_EQ(readLines(index), theirLines());

    const QStringList told = toldAtNextStart(prompt, index);
    ASSERT_EQ(told.size(), 1) << prompt->messages.join('\n').toStdString();
    EXPECT_TRUE(told[0].contains(keptIndex[0])) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(keptSettings[0])) << told[0].toStdString();
    // The project has no validation rectangles: no file of theirs was written, none is named.
    EXPECT_FALSE(told[0].contains(QStringLiteral("ValidationRectangles"))) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains(QStringLiteral("no longer there"))) << told[0].toStdString();
}

// The session's end while the other's save waits, for a project of the longest name the stick
// takes (the name and ".index.XXXXXX" in 255 letters), where the user keeps files of the names
// the kept files would take in the seconds the end may run: this side's index and settings are
// kept beside, under names the stick takes, and the user's files stay as they were.
TEST_P(ShareThatDropsTest, TheSessionsEndKeepsThisSidesFilesAtTheLongestNameBesideTheUsersOwn)
{
    const QString longest(255 - 13, QLatin1Char('q'));
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_TRUE(renameInProperties(window, longest));
        ASSERT_TRUE(window.projectIsOpen());
        index = window.project().getIndexFilePath();
        ASSERT_EQ(QFileInfo(index).completeBaseName(), longest);
        ASSERT_TRUE(window.project().closeProject()) << window.project().lastError().toStdString();
    }
    const QString projectFolder = QFileInfo(index).absolutePath();
    std::map<QString, QByteArray> users;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int s = 0; s < 30; ++s) {
        const QString name = QStringLiteral("ProjectSettings.not-merged-")
            + now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".ini");
        QFile own(projectFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        users[name] = "the user's own " + name.toUtf8();
        ASSERT_EQ(own.write(users[name]), users[name].size());
    }
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), false));
        const QByteArray theirs = Tvl::Testing::fileBytes(index);
        addEastLine(window.project(), folder.path());
        window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
        ASSERT_TRUE(endSession());
        EXPECT_FALSE(window.projectIsOpen());
        EXPECT_TRUE(Tvl::Testing::fileBytes(index) == theirs) << "the session's end wrote over their index";
    }
    for (const auto &[name, bytes] : users)
        EXPECT_TRUE(Tvl::Testing::fileBytes(projectFolder + QLatin1Char('/') + name) == bytes)
            << name.toStdString() << " was written over";
    QStringList keptIndex;
    QStringList keptSettings;
    for (const QString &name : QDir(projectFolder).entryList(QDir::Files)) {
        if (name.contains(QStringLiteral(".not-merged-")) && name.endsWith(QStringLiteral(".index")))
            keptIndex << name;
        if (name.startsWith(QStringLiteral("ProjectSettings.not-merged-")) && users.count(name) == 0)
            keptSettings << name;
    }
    ASSERT_EQ(keptIndex.size(), 1) << QDir(projectFolder).entryList().join(' ').toStdString();
    Tvl::Sp::Index ownIndex;
    ASSERT_TRUE(ownIndex.load(projectFolder + QLatin1Char('/') + keptIndex[0]));
    EXPECT_NE(ownIndex.findFileByName(QStringLiteral("East.tvlres")), ownIndex.end());
    ASSERT_EQ(keptSettings.size(), 1);
    ProjectSettings kept;
    kept.load(projectFolder + QLatin1Char('/') + keptSettings[0]);
    EXPECT_EQ(kept.plannedLineFile, QStringLiteral("Pier.pln"));
}

// The session's end kept this side's files beside the other's, and the user (or another
// program) removed them before the next start: the start tells that they are no longer there.
TEST_P(ShareThatDropsTest, TheNextStartTellsWhichKeptFilesAreNoLongerThere)
{
    const QString projectFolder = QFileInfo(index).absolutePath();
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), false));
        addEastLine(window.project(), folder.path());
        window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
        ASSERT_TRUE(endSession());
        ASSERT_FALSE(window.projectIsOpen());
    }
    const QStringList keptSettings
        = QDir(projectFolder).entryList({ QStringLiteral("ProjectSettings.not-merged-*.ini") });
    ASSERT_EQ(keptSettings.size(), 1);
    ASSERT_TRUE(QFile::remove(projectFolder + QLatin1Char('/') + keptSettings[0]));

    const QStringList told = toldAtNextStart(prompt, index);
    ASSERT_EQ(told.size(), 1) << prompt->messages.join('\n').toStdString();
    const int gone = told[0].indexOf(QStringLiteral("no longer there"));
    ASSERT_GE(gone, 0) << told[0].toStdString();
    EXPECT_GT(told[0].indexOf(keptSettings[0], gone), gone) << told[0].toStdString();
    // The kept index is still there, and not named as gone.
    EXPECT_EQ(told[0].indexOf(QStringLiteral(".index"), gone), -1) << told[0].toStdString();
}

// Export Grid at a cell size of its own while the other's save waits: the export is written,
// and the other's grid file stays as it is, also after the close; the grid in memory is this
// side's as before.
TEST_P(ShareThatDropsTest, AGridExportOfItsOwnCellSizeLeavesTheOthersGrid)
{
    MainWindow window(prompt);
    ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), true));
    ProjectManagement &project = window.project();
    const QString grid = project.getGridFilePath();
    const QByteArray theirGrid = Tvl::Testing::fileBytes(grid);
    ASSERT_FALSE(theirGrid.isEmpty());
    const double cellSize = project.getGrid().cellSize();

    Tvl::Grid::Export::GridExportSettings settings;
    settings.Format = QStringLiteral("TARVELIN - XYZ");
    settings.OutputFile = folder.filePath(QStringLiteral("own.xyz"));
    settings.ExportKML = false;
    settings.ExportProjectGrid = false;
    settings.GridCellSize = cellSize / 2.0;
    Tvl::Util::ProgressDummy progress;
    ExportGridded job(project, Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(job.run(settings, &progress)) << job.errorText().toStdString();
    EXPECT_FALSE(Tvl::Testing::fileBytes(settings.OutputFile).isEmpty());
    EXPECT_TRUE(Tvl::Testing::fileBytes(grid) == theirGrid) << "the export wrote over their grid";
    EXPECT_EQ(project.getGrid().cellSize(), cellSize);
    EXPECT_TRUE(QDir(QFileInfo(grid).absolutePath())
                    .entryList({ QStringLiteral("*.not-merged-*") }, QDir::Files | QDir::Hidden)
                    .isEmpty());

    EXPECT_FALSE(project.closeProject());
    EXPECT_TRUE(Tvl::Testing::fileBytes(grid) == theirGrid) << "the close wrote over their grid";
}

namespace {

// A raw recording of the flat seabed, of pings of three soundings.
QString rawRecording(const QString &folder, const QString &name, int pings)
{
    const QString path = folder + QLatin1Char('/') + name;
    return FlatSeabedSurvey::writeRawFile(path, pings, 3, 36.0, 18.0) ? path : QString();
}

// Pings of one sounding each on the flat seabed's line.
std::vector<Tvl::Data::PingResult> seabedPings(double time, int count)
{
    constexpr double easting = 534325.0;
    constexpr double northing = 5761156.0;
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < count; ++p)
        pings.push_back(WriterFixtures::makePing(time + p, easting + p, northing,
            { { { easting + p, northing + 0.5 }, -18.0 } }));
    return pings;
}

} // namespace

// Add Files with raw data while the other's save waits, the other having imported the line
// "line1" again: this side's result of line1 is not imported and is kept beside the other's
// point file, which stays as the other left it; a new raw line and a point file the user keeps
// in the project folder come in, and the save that puts both together (Yes) holds them with the
// other's line1.
TEST_P(ShareThatDropsTest, RawDataAddedWhileTheOthersSaveWaitsKeepsTheirResultAndBringsNewLines)
{
    const QString raws = folder.filePath(QStringLiteral("raw"));
    ASSERT_TRUE(QDir().mkpath(raws));
    const QString config = folder.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QString line1 = rawRecording(raws, QStringLiteral("line1.tvlraw"), 5);
    const QString line2 = rawRecording(raws, QStringLiteral("line2.tvlraw"), 4);
    ASSERT_FALSE(line1.isEmpty());
    ASSERT_FALSE(line2.isEmpty());
    AddFilesSetup raw;
    raw.parentFolder = disk;
    raw.projectName = QStringLiteral("Seabed");
    raw.rawData = true;
    raw.lastFolder = raws;
    raw.procSettings.configFile = config;
    raw.procSettings.soundVelocity.source = 0;

    MainWindow window(prompt);
    // The window loads the raw-data plug-in beside it.
    ASSERT_GE(Tvl::Plugin::PluginCollection::instance()->rawDataIndex, 0)
        << "SW_RawData.so beside the tests";
    ProjectManagement &project = window.project();
    {
        AddFilesSetup made = raw;
        made.newProject = true;
        made.files = QStringList { line1 };
        ASSERT_EQ(project.addFiles(made, nullptr).status, 0);
    }
    index = project.getIndexFilePath();
    const QString projectFolder = project.getProjectFolder();
    ASSERT_TRUE(project.closeProject()) << project.lastError().toStdString();
    ASSERT_TRUE(window.loadProject(index));
    ASSERT_TRUE(stick->pull());
    ASSERT_TRUE(stick->bringBack());
    const QString theirSource = folder.filePath(QStringLiteral("line1.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(theirSource, seabedPings(1.95e9, 2)));
    ASSERT_NO_FATAL_FAILURE(runChild(index, folder.path(), theirSource));
    const QString theirLine = projectFolder + QStringLiteral("/line1.tvlres");
    const QByteArray theirs = Tvl::Testing::fileBytes(theirLine);
    ASSERT_EQ(WriterFixtures::readResultFile(theirLine).size(), 2u);

    const QString quay = projectFolder + QStringLiteral("/Quay7.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(quay, seabedPings(1.96e9, 3)));
    AddFilesSetup again = raw;
    again.files = QStringList { line1, line2 };
    again.reimportExisting = true;
    const AddFilesResult added = project.addFiles(again, nullptr);
    EXPECT_TRUE(Tvl::Testing::fileBytes(theirLine) == theirs) << "the raw import wrote over their line";
    ASSERT_EQ(added.unwrittenFiles.size(), 1) << added.unwrittenFiles.join('\n').toStdString();
    EXPECT_TRUE(added.unwrittenFiles[0].contains(QStringLiteral("line1.tvlres")))
        << added.unwrittenFiles[0].toStdString();
    const QStringList kept
        = QDir(projectFolder).entryList({ QStringLiteral("line1.not-merged-*.tvlres") }, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << QDir(projectFolder).entryList().join(' ').toStdString();
    EXPECT_TRUE(added.unwrittenFiles[0].contains(kept[0])) << added.unwrittenFiles[0].toStdString();
    EXPECT_EQ(WriterFixtures::readResultFile(projectFolder + QLatin1Char('/') + kept[0]).size(), 5u);
    AddFilesSetup own;
    own.files = QStringList { quay };
    own.projectName = project.getProjectName();
    own.crs = project.getIndex().getProjectCrs();
    const AddFilesResult ownAdded = project.addFiles(own, nullptr);
    EXPECT_TRUE(ownAdded.unwrittenFiles.isEmpty()) << ownAdded.unwrittenFiles.join('\n').toStdString();

    prompt->yes = true;
    prompt->messages.clear();
    window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
    ASSERT_FALSE(prompt->messages.isEmpty());
    EXPECT_TRUE(prompt->messages.last().startsWith(QStringLiteral("Project Files were saved to disk.")))
        << prompt->messages.last().toStdString();
    EXPECT_TRUE(prompt->messages.last().contains(kept[0])) << prompt->messages.last().toStdString();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    const std::map<QString, int> lines { { QStringLiteral("Quay7.tvlres"), 3 },
        { QStringLiteral("line1.tvlres"), 2 }, { QStringLiteral("line2.tvlres"), 4 } };
    EXPECT_EQ(readLines(index), lines);
    EXPECT_TRUE(Tvl::Testing::fileBytes(theirLine) == theirs);
}

// A save that puts both together made by Rename, the window's close or Open (each asked and
// answered Yes) tells, as Save does, what this side kept beside and where it is now (after a
// rename, in the renamed folder), and what became of the grid.
TEST_P(ShareThatDropsTest, AMergeByRenameCloseOrOpenTellsWhatWasKeptBeside)
{
    enum class Command
    {
        Rename,
        Close,
        Open,
    };
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("local"))));
    const QString elsewhere = makeHarbourLineProject(folder.filePath(QStringLiteral("local")), nullptr);
    ASSERT_FALSE(elsewhere.isEmpty());
    for (const Command command : { Command::Rename, Command::Close, Command::Open }) {
        SCOPED_TRACE(int(command));
        QDir(disk + QStringLiteral("/Harbour/Pier")).removeRecursively();
        index = freshHarbour(disk, &pointFile);
        ASSERT_FALSE(index.isEmpty());
        QString projectFolder = QFileInfo(index).absolutePath();
        {
            MainWindow window(prompt);
            ASSERT_NO_FATAL_FAILURE(othersSaveWaits(
                window, *stick, index, folder.path(), command == Command::Rename));
            addEastLine(window.project(), folder.path());
            window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
            prompt->messages.clear();
            prompt->questions.clear();
            prompt->yes = true;
            switch (command) {
            case Command::Rename:
                ASSERT_TRUE(renameInProperties(window, QStringLiteral("Pier")));
                projectFolder = disk + QStringLiteral("/Harbour/Pier");
                break;
            case Command::Close:
                window.close();
                break;
            case Command::Open:
                ASSERT_TRUE(window.loadProject(elsewhere));
                break;
            }
            EXPECT_EQ(prompt->questions.filter(QStringLiteral("Another instance saved")).size(), 1);
            window.project().closeProject();
        }
        const QStringList told = prompt->messages.filter(QStringLiteral("Project Files were saved to disk."));
        ASSERT_EQ(told.size(), 1) << prompt->messages.join('\n').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("grid was built again"))) << told[0].toStdString();
        const QStringList kept
            = QDir(projectFolder).entryList({ QStringLiteral("ProjectSettings.not-merged-*.ini") });
        ASSERT_EQ(kept.size(), 1) << QDir(projectFolder).entryList().join(' ').toStdString();
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(projectFolder + QLatin1Char('/') + kept[0])))
            << told[0].toStdString();
        ProjectSettings ours;
        ours.load(projectFolder + QLatin1Char('/') + kept[0]);
        EXPECT_EQ(ours.plannedLineFile, QStringLiteral("Pier.pln"));
    }
}

namespace {

// The soundings of the grid file's cell at x, y; -1 without such a cell.
int cellCount(const QString &gridFile, double x, double y)
{
    Tvl::Grid::Grid grid;
    if (!Tvl::Grid::GridFile(grid).read(gridFile, nullptr))
        return -1;
    Tvl::Grid::ToolCellFinder cells(grid, 0);
    const std::shared_ptr<Tvl::Grid::Cell> cell = cells.valueAt(x, y);
    return cell ? int(cell->count()) : -1;
}

} // namespace

// After the save that put both together (Yes), a grid write (an add far from both lines) and
// the close keep the other's point in the grid file beside this side's line, and the reopened
// project's grid holds both.
TEST_P(ShareThatDropsTest, AfterAMergeAGridWriteKeepsBothSidesLines)
{
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), true));
        ProjectManagement &project = window.project();
        const QString grid = project.getGridFilePath();
        // The line's two soundings near x 4 and the other's point at 4.1, 1.
        const int theirs = cellCount(grid, 4.1, 1.0);
        ASSERT_GE(theirs, 1);
        addEastLine(project, folder.path());
        prompt->yes = true;
        prompt->messages.clear();
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        ASSERT_FALSE(prompt->messages.isEmpty());
        EXPECT_TRUE(prompt->messages.last().contains(QStringLiteral("grid was built again")))
            << prompt->messages.last().toStdString();
        EXPECT_EQ(cellCount(grid, 4.1, 1.0), theirs);
        EXPECT_EQ(cellCount(grid, 20.5, 0.5), 1);

        ASSERT_EQ(addResultFile(project, folder.filePath(QStringLiteral("Far.tvlres")),
                      { WriterFixtures::makePing(1.85e9, 60.5, 1.0, { { { 60.5, 0.5 }, -9.0 } }) }),
            0);
        EXPECT_EQ(cellCount(grid, 4.1, 1.0), theirs) << "the grid write dropped the other's point";
        EXPECT_EQ(cellCount(grid, 20.5, 0.5), 1);
        EXPECT_EQ(cellCount(grid, 60.5, 0.5), 1);
        EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
        EXPECT_EQ(cellCount(grid, 4.1, 1.0), theirs);
    }
    ProjectManagement reader;
    ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    Tvl::Grid::ToolCellFinder cells(reader.getGrid(), 0);
    for (const auto &[x, y] : { std::pair { 20.5, 0.5 }, std::pair { 60.5, 0.5 } }) {
        const std::shared_ptr<Tvl::Grid::Cell> cell = cells.valueAt(x, y);
        ASSERT_TRUE(cell) << x;
        EXPECT_EQ(cell->count(), 1u) << x;
    }
    reader.closeProject(ProjectManagement::Closing::WriteNothing);
}

// The save that puts both together (Yes) fails on a full stick; the session ends once there is
// room again: its end makes that save, and the next start tells that it did, with what was
// kept beside, never that nothing was saved; the project holds both sides' lines.
TEST_P(ShareThatDropsTest, TheSessionsEndAfterAFailedMergingSaveSavesAndTheNextStartSaysSo)
{
    const QString projectFolder = QFileInfo(index).absolutePath();
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(othersSaveWaits(window, *stick, index, folder.path(), true));
        addEastLine(window.project(), folder.path());
        window.project().projectSettings().plannedLineFile = QStringLiteral("Pier.pln");
        prompt->yes = true;
        prompt->messages.clear();
        ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(disk, 0));
        window.actionNamed(QStringLiteral("actionSave_Project"))->trigger();
        QFile::remove(disk + QStringLiteral("/.filler"));
        ASSERT_FALSE(prompt->messages.isEmpty());
        ASSERT_TRUE(prompt->messages.last().startsWith(QStringLiteral("The project could not be saved")))
            << prompt->messages.last().toStdString();
        ASSERT_TRUE(endSession());
        ASSERT_FALSE(window.projectIsOpen());
    }
    EXPECT_EQ(readLines(index), bothLines());
    const QStringList keptSettings
        = QDir(projectFolder).entryList({ QStringLiteral("ProjectSettings.not-merged-*.ini") });
    ASSERT_FALSE(keptSettings.isEmpty());
    // The index saved is the merged one: no copy of it is kept as this side's.
    EXPECT_TRUE(QDir(projectFolder).entryList({ QStringLiteral("*.not-merged-*.index") }).isEmpty())
        << QDir(projectFolder).entryList().join(' ').toStdString();

    const QStringList told = toldAtNextStart(prompt, index);
    ASSERT_EQ(told.size(), 1) << prompt->messages.join('\n').toStdString();
    EXPECT_FALSE(told[0].contains(QStringLiteral("nothing was saved"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("saved the project"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(keptSettings.last())) << told[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Share, ShareThatDropsTest, ::testing::Values(Disk::Stick),
    [](const ::testing::TestParamInfo<Disk> &) { return std::string("ExfatStick"); });
