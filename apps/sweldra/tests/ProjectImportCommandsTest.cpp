#include "shell/commands/ProjectImportCommands.h"

#include "FlatSeabedSurvey.h"
#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "math/CRSDef.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/lines/PlannedLineList.h"
#include "plugin/PluginCollection.h"
#include "project/AddFilesSetup.h"
#include "project/widgets/DiaAutoImport.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "shell/commands/IProjectImportViews.h"
#include "testing/CancelAtCall.h"
#include "testing/DiskQuota.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/PingedXyzFile.h"
#include "testing/SambaShare.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Records what the commands ask of the window.
class RecordingImportViews : public IProjectImportViews
{
public:
    void noteCommand(const QString &name) override { notes << name; }
    void enableWindow() override { ++enabled; }
    void showTitle(const QString &title) override { titles << title; }
    void showFilePath(const QString &path) override { filePaths << path; }
    bool autoGridScale() override
    {
        ++gridScales;
        return false;
    }
    void menusChanged() override { ++menus; }
    void saveSettings() override { ++settingsSaved; }
    void offerLog(const QString &, const QString &text, const QString &) override { logs << text; }

    QStringList notes;
    int enabled = 0;
    QStringList titles;
    QStringList filePaths;
    int gridScales = 0;
    int menus = 0;
    int settingsSaved = 0;
    QStringList logs;
};

class ProjectImportCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectImportCommandsTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    void openHarbour()
    {
        const QString index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
        ASSERT_EQ(context.project().openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    }

    // A new project of one point file, in the folder of that name under the test's folder.
    void createProject(const QString &name)
    {
        AddFilesSetup setup;
        setup.newProject = true;
        setup.parentFolder = folder.path();
        setup.projectName = name;
        setup.gridCellSize = 1.0;
        setup.files = QStringList { surface(folder.filePath(name + QStringLiteral(".tvlres")), 0, 4) };
        commands.runAddFiles(setup);
    }

    // Runs a one-line "#CreateProject" script as Corvane's "Start Sweldra" writes it.
    void runScript(const QString &parent, const QString &name, const QString &importFolder,
        const QString &filter = QStringLiteral("*.tvlres"))
    {
        const QString path = folder.filePath(QStringLiteral("ToSWScript.txt"));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#CreateProject,ParentFolder=\"%1\",Name=\"%2\","
                                    "GridCellSize=\"1.000\",ImportFolder=\"%3\","
                                    "Filter=\"%4\"\r\n")
                         .arg(parent, name, importFolder, filter)
                         .toLocal8Bit());
        script.close();
        commands.executeBatchScript(path);
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    Tvl::Filter::WidgetFilterSetup filterSetup { Tvl::Filter::FilterGroupCollection() };
    AddFilesSetup choices;
    RecordingImportViews views;
    ProjectImportCommands commands { context, context.runner(), filterSetup, choices, views };
};

} // namespace

TEST_F(ProjectImportCommandsTest, AddingToAnOpenProjectNamesTheFilesItRefused)
{
    openHarbour();
    // Bytes of no known point format.
    const QString unknown = folder.filePath(QStringLiteral("notes.qqq"));
    {
        QFile file(unknown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x01\x02\x03\x04 no soundings", 18));
    }
    AddFilesSetup setup;
    setup.projectName = QStringLiteral("Harbour");
    setup.files = QStringList { unknown };
    commands.runAddFiles(setup);

    // The box counts only the files that came in, and names the others with their cause.
    ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.told[0].startsWith(QStringLiteral("Added 0 points from 0 files in ")))
        << context.told[0].toStdString();
    EXPECT_TRUE(context.told[0].endsWith(
        QStringLiteral("\n\nFiles without points, not imported:\n") + unknown))
        << context.told[0].toStdString();
    EXPECT_EQ(views.notes, QStringList { QStringLiteral("runAddFiles(Harbour)") });
    EXPECT_EQ(views.filePaths, QStringList { QStringLiteral("Harbour") });
    EXPECT_EQ(views.titles,
        QStringList { QStringLiteral("Harbour - SweldraProjectImportCommandsTest") });
    // An existing project keeps its colour range.
    EXPECT_EQ(views.gridScales, 0);
    EXPECT_EQ(views.menus, 1);
    EXPECT_EQ(context.project().getIndex().fileCount(), 1u);
}

// The line's point file removed by another program after the open, then a file over the same
// cells imported again: the cells its grid update rebuilds lack the line, and the box says so.
TEST_F(ProjectImportCommandsTest, AReImportNamesAPointFileItsGridUpdateCouldNotRead)
{
    openHarbour();
    const QString over = surface(folder.filePath(QStringLiteral("over.tvlres")), 2, 3);
    AddFilesSetup setup;
    setup.projectName = QStringLiteral("Harbour");
    setup.files = QStringList { over };
    commands.runAddFiles(setup);
    ASSERT_EQ(context.project().getIndex().fileCount(), 2u);
    const Tvl::Sp::Index &index = context.project().getIndex();
    QString line;
    for (auto it = index.entries().begin(); it != index.entries().end(); ++it) {
        if (QFileInfo(index.getFilePath(it)).fileName() == QStringLiteral("line.tvlres"))
            line = index.getFilePath(it);
    }
    ASSERT_FALSE(line.isEmpty());
    ASSERT_TRUE(QFile::remove(line));

    context.told.clear();
    setup.reimportExisting = true;
    commands.runAddFiles(setup);
    EXPECT_TRUE(context.told.contains(QStringLiteral("The point file ")
        + QDir::toNativeSeparators(line)
        + QStringLiteral(" is gone (removed or renamed by another program): its soundings were "
                         "not read.")))
        << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.project().takeNotices().isEmpty());
}

TEST_F(ProjectImportCommandsTest, AFileTheProjectHoldsIsNotAddedAgain)
{
    openHarbour();
    AddFilesSetup setup;
    setup.projectName = QStringLiteral("Harbour");
    setup.files = QStringList { folder.filePath(QStringLiteral("line.tvlres")) };
    commands.runAddFiles(setup);

    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("The file(s) you tried to add already exist in the project, "
                                     "so remove these first, then re-add.") });
    EXPECT_EQ(context.project().getIndex().fileCount(), 1u);
}

// A file where the project's folder would go: the box names it, not the writing rights.
TEST_F(ProjectImportCommandsTest, AProjectFolderThatCannotBeMadeIsNamedWithItsReason)
{
    QFile inTheWay(folder.filePath(QStringLiteral("Quay")));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    createProject(QStringLiteral("Quay"));

    ASSERT_EQ(context.told.size(), 1);
    const QString expected
        = QStringLiteral("The project 'Quay' was not created: The folder %1 cannot be made: ")
              .arg(QDir::toNativeSeparators(inTheWay.fileName()));
    EXPECT_TRUE(context.told.at(0).startsWith(expected)) << context.told.at(0).toStdString();
    EXPECT_GT(context.told.at(0).size(), expected.size());
    EXPECT_FALSE(context.project().isOpen());
}

TEST_F(ProjectImportCommandsTest, WithoutAProjectNothingIsAddedAndNoDialogOpens)
{
    commands.addFilesToProject();
    commands.autoImport();
    EXPECT_EQ(context.told,
        QStringList({ QStringLiteral("There is no project open."),
            QStringLiteral("There is no project open.") }));
    EXPECT_EQ(context.dialogsRun, 0);
    EXPECT_TRUE(views.notes.isEmpty());
}

TEST_F(ProjectImportCommandsTest, DroppedFilesPresetTheWizardInTheirOrder)
{
    openHarbour();
    QStringList offered;
    context.answer = [&](QDialog &dialog) {
        offered = static_cast<AddFilesWizard &>(dialog).data().files;
        dialog.QDialog::done(QDialog::Rejected);
    };
    commands.droppedFiles(QStringList());
    EXPECT_EQ(context.dialogsRun, 0);
    commands.droppedFiles(QStringList { QStringLiteral("/d/b.xyz"), QStringLiteral("/d/a.xyz") });
    EXPECT_EQ(context.dialogsRun, 1);
    EXPECT_EQ(offered, (QStringList { QStringLiteral("/d/b.xyz"), QStringLiteral("/d/a.xyz") }));
    // Cancelled: nothing is added.
    EXPECT_TRUE(views.notes.isEmpty());
    EXPECT_EQ(context.project().getIndex().fileCount(), 1u);
}

TEST_F(ProjectImportCommandsTest, AForcedCloseKeepsTheCrsForTheNextWizardAndSavesSettings)
{
    openHarbour();
    context.project().setProjectCrs(Tvl::Math::CRSDef(32631));
    commands.forcedClose();
    EXPECT_FALSE(context.project().isOpen());
    EXPECT_TRUE(choices.crs == Tvl::Math::CRSDef(32631));
    EXPECT_EQ(views.settingsSaved, 1);
    // The session is ending: no box.
    EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();

    // Without a project only the settings are written.
    commands.forcedClose();
    EXPECT_EQ(views.settingsSaved, 2);
}

// A project made in a folder that is there already, an acquisition job's say, takes the marks
// kept there as its own; one it cannot read is set aside unchanged, and the user told.
TEST_F(ProjectImportCommandsTest, ANewProjectKeepsTheMarksItsFolderHolds)
{
    Tvl::GL::GeoLocCollection job;
    job.add(Tvl::GL::GeoLocator(QStringLiteral("Wreck"), 2, Tvl::Math::Point3D(5, 15, -8)));
    const QString later = folder.filePath(QStringLiteral("later.csv"));
    {
        QFile file(later);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Tarvelin GeoLocator File;Version=3\r\n"
                   "7;2;Wreck A;false;true;;3;;;;;;;2024-05-01 12:00:00;0;0;1;1;2;3\r\n");
    }
    struct Case
    {
        const char *name;
        bool readable;
    };
    for (const Case c : { Case { "Job", true }, Case { "Later", false } }) {
        const QString projectFolder = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(projectFolder));
        const QString marks = QDir(projectFolder).filePath(QStringLiteral("GeoLocators.csv"));
        if (c.readable)
            ASSERT_TRUE(job.writeFile(marks));
        else
            ASSERT_TRUE(QFile::copy(later, marks));
        QFile original(marks);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();

        context.told.clear();
        createProject(QString::fromLatin1(c.name));
        ProjectManagement &project = context.project();
        ASSERT_TRUE(project.isOpen()) << c.name;
        ASSERT_EQ(project.getProjectFolder(), projectFolder);
        EXPECT_EQ(project.geoLocators().copy().count(), c.readable ? 1 : 0) << c.name;

        const QStringList aside = QDir(projectFolder).entryList(
            { QStringLiteral("GeoLocators.csv.unreadable-*") }, QDir::Files);
        ASSERT_EQ(aside.size(), c.readable ? 0 : 1) << c.name;
        ASSERT_EQ(context.told.size(), c.readable ? 1 : 2) << context.told.join('\n').toStdString();
        if (!c.readable) {
            const QString asidePath = QDir(projectFolder).filePath(aside.front());
            QFile kept(asidePath);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), bytes);
            EXPECT_TRUE(context.told.back().contains(asidePath))
                << context.told.back().toStdString();
        }

        project.geoLocators().lockCollection(false)->add(
            Tvl::GL::GeoLocator(QStringLiteral("Added"), 2, Tvl::Math::Point3D(1, 1, -8)));
        project.geoLocators().unlockWithDataChange();
        ASSERT_TRUE(project.closeProject());
        Tvl::GL::GeoLocCollection saved;
        ASSERT_TRUE(saved.readFile(marks));
        QStringList names;
        for (const Tvl::GL::GeoLocator &mark : saved.items())
            names << mark.description();
        EXPECT_EQ(names,
            c.readable ? QStringList({ QStringLiteral("Wreck"), QStringLiteral("Added") })
                       : QStringList { QStringLiteral("Added") })
            << c.name;
    }
}

// Lines imported into a folder from another source are the new project's too, as its marks are;
// one such file it cannot read is set aside unchanged, and the user told.
TEST_F(ProjectImportCommandsTest, ANewProjectKeepsTheImportedLinesItsFolderHolds)
{
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0, 0));
    vertices.addPoint(Tvl::Math::Point3D(100, 0));
    Tvl::Planning::PlannedLineList imported;
    imported.addLine(Tvl::Planning::PlannedLine(
                         3, QStringLiteral("Imported"), Tvl::Math::StationedLine(vertices)),
        false);
    struct Case
    {
        const char *name;
        bool readable;
    };
    for (const Case c : { Case { "Lines", true }, Case { "LaterLines", false } }) {
        const QString projectFolder = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(projectFolder));
        const QString external
            = QDir(projectFolder).filePath(QStringLiteral("PlannedLinesExternal.csv"));
        if (c.readable) {
            ASSERT_TRUE(imported.writeFile(external));
        } else {
            QFile file(external);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("# Tarvelin Planned Lines File;Version=3;Units=Meters\r\n"
                       "3;Imported;;true;0;0;2;0;0;0;100;0;0;1\r\n");
        }
        QFile original(external);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();

        context.told.clear();
        createProject(QString::fromLatin1(c.name));
        ProjectManagement &project = context.project();
        ASSERT_TRUE(project.isOpen()) << c.name;
        ASSERT_EQ(project.getProjectFolder(), projectFolder);
        EXPECT_EQ(project.plannedLines().externalLines().count(), c.readable ? 1 : 0) << c.name;
        const QStringList aside = QDir(projectFolder).entryList(
            { QStringLiteral("PlannedLinesExternal.csv.unreadable-*") }, QDir::Files);
        ASSERT_EQ(aside.size(), c.readable ? 0 : 1) << c.name;
        ASSERT_EQ(context.told.size(), c.readable ? 1 : 2) << context.told.join('\n').toStdString();
        ASSERT_TRUE(project.closeProject());

        QFile kept(c.readable ? external : QDir(projectFolder).filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes) << c.name;
        if (!c.readable) {
            EXPECT_TRUE(context.told.back().contains(kept.fileName()))
                << context.told.back().toStdString();
        }
    }
}

namespace {

// The XYZ file cut by another program while it is imported, and where it is cut to.
QString g_cutPath;
qint64 g_cutSize = 0;
QtMessageHandler g_previousHandler = nullptr;

// The reader says "Read already 1000 pings" on its own thread, with the file mapped and the
// reading well before the cut: the cut comes then, as another program's would.
void cutAtThousandPings(QtMsgType type, const QMessageLogContext &where, const QString &text)
{
    if (!g_cutPath.isEmpty() && text.startsWith(QStringLiteral("Read already 1000 pings"))) {
        QFile::resize(g_cutPath, g_cutSize);
        g_cutPath.clear();
    }
    if (g_previousHandler != nullptr)
        g_previousHandler(type, where, text);
}

} // namespace

// An XYZ file cut shorter while it is imported: the points before the cut are added, and the
// user is told which file changed and from where its pings were not read.
TEST_F(ProjectImportCommandsTest, AFileCutShorterWhileImportedIsNamedWithWhereItsPingsEnd)
{
    // 1310720 bytes are 40960 points, 1024 pings.
    const QString path = folder.filePath(QStringLiteral("long.xyz"));
    ASSERT_TRUE(Tvl::Testing::writePingedXyz(path, 1500));
    g_cutSize = 320 * 4096;
    g_cutPath = path;
    g_previousHandler = qInstallMessageHandler(cutAtThousandPings);
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = folder.path();
    setup.projectName = QStringLiteral("Cut");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { path };
    commands.runAddFiles(setup);
    qInstallMessageHandler(g_previousHandler);
    ASSERT_TRUE(g_cutPath.isEmpty()) << "the reader did not get to its 1000th ping";
    ASSERT_EQ(QFileInfo(path).size(), 320 * 4096);

    ASSERT_EQ(context.told.size(), 2) << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.told[0].startsWith(QStringLiteral("Added 40960 points from 1 files in ")))
        << context.told[0].toStdString();
    const QString named = path
        + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): the "
                         "pings from byte 1310720 on were not read");
    EXPECT_EQ(context.told[1],
        QStringLiteral("Files that changed while they were read, imported only up to the "
                       "change:\n")
            + named);
    EXPECT_EQ(context.project().getIndex().fileCount(), 1u);
    // The project's history keeps it too.
    QFile history(context.project().getHistoryFilePath());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(history.readAll()).contains(named));
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A script run again, or a second "Start Sweldra", names the project it made before, which
// another Sweldra may have open: that project keeps its index and files, the script's gets the
// next free name (as the wizard offers it, also where the disk ignores case), and the box says so.
TEST_F(ProjectImportCommandsTest, AScriptOverAnExistingProjectMakesTheNextFreeOne)
{
    const QString projects = folder.filePath(QStringLiteral("Projects"));
    const QString first = folder.filePath(QStringLiteral("first"));
    const QString second = folder.filePath(QStringLiteral("second"));
    for (const QString &path : { projects, first, second })
        ASSERT_TRUE(QDir().mkpath(path));
    surface(first + QStringLiteral("/a1.tvlres"), 0, 4);
    surface(second + QStringLiteral("/b1.tvlres"), 10, 4);
    runScript(projects, QStringLiteral("Harbour"), first);
    const QString harbour = projects + QStringLiteral("/Harbour/Harbour.index");
    ASSERT_EQ(context.project().getIndexFilePath(), harbour);
    ASSERT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("a1.tvlres") });
    ProjectManagement other;
    ASSERT_EQ(other.openProject(harbour, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    const QByteArray harbourIndex = bytesOf(harbour);
    ASSERT_FALSE(harbourIndex.isEmpty());

    struct Row
    {
        QString name;
        QString made;
    };
    // "HARBOUR1" would be Harbour1's folder on exFAT or NTFS.
    const Row rows[] = { { QStringLiteral("Harbour"), QStringLiteral("Harbour1") },
        { QStringLiteral("HARBOUR"), QStringLiteral("HARBOUR2") } };
    for (const Row &row : rows) {
        context.told.clear();
        runScript(projects, row.name, second);
        EXPECT_EQ(bytesOf(harbour), harbourIndex) << row.name.toStdString();
        EXPECT_EQ(context.project().getIndexFilePath(),
            projects + QLatin1Char('/') + row.made + QLatin1Char('/') + row.made
                + QStringLiteral(".index"));
        EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("b1.tvlres") });
        ASSERT_FALSE(context.told.isEmpty());
        const QString expected = QStringLiteral("The project '%1' already exists in '%2' and was "
                                                "left as it is; the script's project was created "
                                                "as '%3'.\n\nAdded 120 points from 1 files in ")
                                     .arg(row.name, QDir::toNativeSeparators(projects), row.made);
        EXPECT_TRUE(context.told.at(0).startsWith(expected)) << context.told.at(0).toStdString();
    }
    ASSERT_TRUE(other.closeProject());
    ProjectManagement reopened;
    ASSERT_EQ(reopened.openProject(harbour, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(reopened.getFileNames(false), QStringList { QStringLiteral("a1.tvlres") });
}

// A script's project gets the name the script gives wherever the disk takes it (Corvane's
// hand-off "<date>??-Unknown_Sweldra" among them), else the name less the characters the disk
// refuses, and the box says so; a name of dots alone makes no project, and none leads out of
// the parent folder.
TEST_F(ProjectImportCommandsTest, AScriptsProjectGetsItsNameWhereTheDiskTakesIt)
{
    const QString projects = folder.filePath(QStringLiteral("Projects"));
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(projects + QStringLiteral("/Quay")));
    ASSERT_TRUE(QDir().mkpath(data));
    surface(data + QStringLiteral("/a1.tvlres"), 0, 4);
    struct Row
    {
        QString name;
        QString made;
    };
    const QString illegal = QStringLiteral("The project name contains characters that would make "
                                           "the file name illegal for windows, please fix it.\n"
                                           "Illegal are: ");
    const QString refused = QStringLiteral("The project '%1' was not created: ");
    const Row rows[] = {
        { QStringLiteral("20270102\?\?-Unknown_Sweldra"), QStringLiteral("20270102\?\?-Unknown_Sweldra") },
        { QStringLiteral("Bay: \"north\" <1>|*"), QStringLiteral("Bay: \"north\" <1>|*") },
        { QStringLiteral("a..b"), QStringLiteral("a..b") },
        { QStringLiteral("Quay/Inner"), QStringLiteral("QuayInner") },
        { QStringLiteral("..\\Outer"), QStringLiteral("..Outer") },
        { QStringLiteral(".."), QString() },
        { QStringLiteral("."), QString() },
        { QStringLiteral("..."), QString() },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        context.told.clear();
        runScript(projects, row.name, data);
        ASSERT_FALSE(context.told.isEmpty());
        if (row.made.isEmpty()) {
            EXPECT_EQ(context.told.at(0),
                refused.arg(row.name) + illegal + QLatin1Char('\'') + row.name + QLatin1Char('\''));
            EXPECT_FALSE(context.project().isOpen());
            continue;
        }
        const QString index = projects + QLatin1Char('/') + row.made + QLatin1Char('/') + row.made
            + QStringLiteral(".index");
        EXPECT_EQ(context.project().getIndexFilePath(), index);
        EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("a1.tvlres") });
        const QString stated = row.made == row.name
            ? QString()
            : QStringLiteral("The name '%1' cannot be a folder's name in '%2'; the script's project "
                             "was created as '%3'.\n\n")
                  .arg(row.name, QDir::toNativeSeparators(projects), row.made);
        EXPECT_TRUE(context.told.at(0).startsWith(stated + QStringLiteral("Added 120 points")))
            << context.told.at(0).toStdString();
        ASSERT_TRUE(context.project().closeProject());
        ProjectManagement again;
        EXPECT_EQ(again.openProject(index, nullptr), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Outer"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Projects.index"))));
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("/..index")));
    EXPECT_TRUE(QDir(projects + QStringLiteral("/Quay")).isEmpty());
}

// On an exFAT stick, which refuses "?" in a name, Corvane's hand-off makes its project under the
// name less the "?", and the box says so.
TEST_F(ProjectImportCommandsTest, OnAnExfatDiskCorvanesHandOffGetsTheCleanedName)
{
    const Tvl::Testing::ExfatDisk stick(folder.filePath(QStringLiteral("stick")));
    const QString projects = stick.path();
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    surface(data + QStringLiteral("/a1.tvlres"), 0, 4);
    const QString name = QStringLiteral("20270102\?\?-Unknown_Sweldra");
    const QString made = QStringLiteral("20270102-Unknown_Sweldra");
    runScript(projects, name, data);
    const QString index = projects + QLatin1Char('/') + made + QLatin1Char('/') + made
        + QStringLiteral(".index");
    EXPECT_EQ(context.project().getIndexFilePath(), index);
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("a1.tvlres") });
    ASSERT_FALSE(context.told.isEmpty());
    EXPECT_TRUE(context.told.at(0).startsWith(
        QStringLiteral("The name '%1' cannot be a folder's name in '%2'; the script's project was "
                       "created as '%3'.\n\nAdded 120 points")
            .arg(name, QDir::toNativeSeparators(projects), made)))
        << context.told.at(0).toStdString();
    ASSERT_TRUE(context.project().closeProject());
}

// A project on an exFAT disk, which refuses ":" in a name: the source "Line:1.xyz" beside ok.xyz
// gets no point file. The box names it with the disk's own cause and counts only ok.xyz.
TEST_F(ProjectImportCommandsTest, OnAnExfatDiskAFileWhosePointFileIsRefusedIsNamedAndNotCounted)
{
    const Tvl::Testing::ExfatDisk stick(folder.filePath(QStringLiteral("stick")));
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    // The cause the disk gives for such a name.
    const QByteArray probe = QFile::encodeName(stick.path() + QStringLiteral("/Line:1.xyz.tvlres"));
    const int refused = ::open(probe.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_LT(refused, 0) << "the disk took a name with a colon";
    const QString cause = QString::fromLocal8Bit(std::strerror(errno));
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString ok = data + QStringLiteral("/ok.xyz");
    const QString colon = data + QStringLiteral("/Line:1.xyz");
    // 10 pings of 40 points each.
    ASSERT_TRUE(Tvl::Testing::writePingedXyz(ok, 10));
    ASSERT_TRUE(Tvl::Testing::writePingedXyz(colon, 10));
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = stick.path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { ok, colon };
    commands.runAddFiles(setup);

    ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.told[0].startsWith(QStringLiteral("Added 400 points from 1 files in ")))
        << context.told[0].toStdString();
    EXPECT_TRUE(context.told[0].endsWith(
        QStringLiteral("\n\nFiles whose project files could not be written, not imported:\n")
        + QDir::toNativeSeparators(colon) + QStringLiteral(": ") + cause))
        << context.told[0].toStdString();
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("ok.xyz.tvlres") });
    ASSERT_TRUE(context.project().closeProject());
}

// Two source files whose names differ only in case would share one point file on a disk that
// ignores case (exFAT, NTFS, a share): the second is refused, named, on every disk; so is a file
// whose point file would replace one the project holds under another case.
TEST_F(ProjectImportCommandsTest, NamesThatDifferOnlyInCaseKeepTheirOwnPointFiles)
{
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString first = surface(data + QStringLiteral("/Line1.tvlres"), 0, 4);
    const QString second = surface(data + QStringLiteral("/LINE1.tvlres"), 10, 4);
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = folder.path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { first, second };
    commands.runAddFiles(setup);

    ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.told[0].startsWith(QStringLiteral("Added 120 points from 1 files in ")))
        << context.told[0].toStdString();
    EXPECT_TRUE(context.told[0].endsWith(
        QStringLiteral("\n\nFiles not imported, their point files would be another file's:\n%1: "
                       "its point file LINE1.tvlres would be the one of %2, added with it")
            .arg(QDir::toNativeSeparators(second), QDir::toNativeSeparators(first))))
        << context.told[0].toStdString();
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("Line1.tvlres") });

    context.told.clear();
    const QString third = surface(folder.filePath(QStringLiteral("line1.tvlres")), 20, 4);
    AddFilesSetup more;
    more.projectName = QStringLiteral("Quay");
    more.files = QStringList { third };
    commands.runAddFiles(more);
    ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_EQ(context.told[0],
        QStringLiteral("Files not imported, their point files would be another file's:\n%1: its "
                       "point file line1.tvlres would replace the project's Line1.tvlres")
            .arg(QDir::toNativeSeparators(third)));
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("Line1.tvlres") });
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Quay/line1.tvlres"))));
}

// A new project made whole whose import then takes nothing, its one file's project copy refused
// (a name past the disk's limit), goes again: nothing of it is left, and the run says so.
TEST_F(ProjectImportCommandsTest, ANewProjectThatTakesNothingLeavesNothing)
{
    const QString data = folder.filePath(QStringLiteral("data"));
    const QString parent = folder.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(parent));
    const QString longName
        = surface(data + QLatin1Char('/') + QString(247, QLatin1Char('n')) + QStringLiteral(".tvlres"), 10, 4);
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = parent;
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { longName };
    commands.runAddFiles(setup);
    EXPECT_EQ(context.told,
        QStringList({ QStringLiteral("Nothing was imported: the project's files could not be written."),
            QStringLiteral("Files whose project files could not be written, not imported:\n")
                + QDir::toNativeSeparators(longName) + QStringLiteral(": ")
                + QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)),
            QStringLiteral("The project 'Quay' was not created: nothing could be imported into it.") }));
    EXPECT_FALSE(context.project().isOpen());
    EXPECT_TRUE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        << QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString();
}

// The same in a folder that was there, where the user keeps files named as the project's but
// for their case, on a disk that tells cases apart: the project's own files go, the user's stay.
TEST_F(ProjectImportCommandsTest, ANewProjectThatTakesNothingLeavesFilesNamedLikeItsOwn)
{
    const QString data = folder.filePath(QStringLiteral("data"));
    const QString quay = folder.filePath(QStringLiteral("projects/Quay"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(quay));
    const QStringList users { QStringLiteral("Quay.History.txt"), QStringLiteral("quay.index.BAK") };
    for (const QString &name : users) {
        QFile file(quay + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = QFileInfo(quay).path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { surface(
        data + QLatin1Char('/') + QString(247, QLatin1Char('n')) + QStringLiteral(".tvlres"), 10, 4) };
    commands.runAddFiles(setup);
    EXPECT_FALSE(context.project().isOpen());
    QStringList left = QDir(quay).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, users) << left.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : users)
        EXPECT_EQ(bytesOf(quay + QLatin1Char('/') + name), QByteArray("the user's"));
}

// Another program writes into the project's folder while the import runs (an acquisition that
// keeps its job in a folder of the project's name, a copy into the new folder): when the project
// goes again for taking nothing, what the other program wrote stays, in a folder that was there
// and in one the project made.
class WritesWhileImported : public Tvl::Util::IProgress
{
public:
    explicit WritesWhileImported(const QStringList &paths)
        : m_paths(paths)
    { }
    bool setProgress(int) override
    {
        if (!m_written) {
            m_written = true;
            for (const QString &path : m_paths) {
                QFile file(path);
                m_written = m_written && QDir().mkpath(QFileInfo(path).absolutePath())
                    && file.open(QIODevice::WriteOnly) && file.write("line 0077\n") == 10;
            }
        }
        return false;
    }
    bool isCancelled() override { return false; }
    bool written() const { return m_written; }

private:
    QStringList m_paths;
    bool m_written = false;
};

TEST_F(ProjectImportCommandsTest, ANewProjectThatTakesNothingLeavesWhatOthersWroteMeanwhile)
{
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString longName = surface(
        data + QLatin1Char('/') + QString(247, QLatin1Char('n')) + QStringLiteral(".tvlres"), 10, 4);
    for (const bool folderThere : { true, false }) {
        SCOPED_TRACE(folderThere);
        const QString parent = folder.filePath(folderThere ? QStringLiteral("there") : QStringLiteral("new"));
        const QString projectFolder = parent + QStringLiteral("/Quay");
        ASSERT_TRUE(QDir().mkpath(folderThere ? projectFolder : parent));
        if (folderThere) {
            QFile job(projectFolder + QStringLiteral("/job.txt"));
            ASSERT_TRUE(job.open(QIODevice::WriteOnly));
            ASSERT_EQ(job.write("job\n"), 4);
        }
        // The acquisition's marks and log go by the names the project gives its own.
        WritesWhileImported other({ projectFolder + QStringLiteral("/0077_line.db"),
            projectFolder + QStringLiteral("/GeoLocators.csv"),
            projectFolder + QStringLiteral("/LogFiles/0077.log") });
        context.progress = &other;
        AddFilesSetup setup;
        setup.newProject = true;
        setup.parentFolder = parent;
        setup.projectName = QStringLiteral("Quay");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { longName };
        commands.runAddFiles(setup);
        context.progress = nullptr;
        ASSERT_TRUE(other.written());
        EXPECT_FALSE(context.project().isOpen());
        QStringList expected { QStringLiteral("0077_line.db"), QStringLiteral("GeoLocators.csv"),
            QStringLiteral("LogFiles") };
        if (folderThere)
            expected << QStringLiteral("job.txt");
        EXPECT_EQ(QDir(projectFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                      | QDir::NoDotAndDotDot, QDir::Name),
            expected);
        EXPECT_TRUE(QFileInfo::exists(projectFolder + QStringLiteral("/LogFiles/0077.log")));
    }
    // On a disk that ignores case, in the folder of another spelling and beside a file whose
    // name differs from the project's own only in case.
    const Tvl::Testing::ExfatDisk stick(folder.filePath(QStringLiteral("stick")));
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    const QString projectFolder = stick.path() + QStringLiteral("/QUAY");
    ASSERT_TRUE(QDir().mkpath(projectFolder));
    QFile job(projectFolder + QStringLiteral("/job.txt"));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.close();
    WritesWhileImported other({ projectFolder + QStringLiteral("/quay.notes") });
    context.progress = &other;
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = stick.path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { longName };
    commands.runAddFiles(setup);
    context.progress = nullptr;
    ASSERT_TRUE(other.written());
    EXPECT_FALSE(context.project().isOpen()) << context.told.join('\n').toStdString();
    EXPECT_EQ(QDir(projectFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                  | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList { QStringLiteral("job.txt"), QStringLiteral("quay.notes") }));
}

// A new project whose import ends otherwise than at its own files (cancelled, a file without
// points) was made and stays, with what its folder held.
TEST_F(ProjectImportCommandsTest, ANewProjectLeftEmptyOtherwiseStays)
{
    const QString line = surface(folder.filePath(QStringLiteral("line.tvlres")), 0, 400);
    const QString empty = surface(folder.filePath(QStringLiteral("empty.tvlres")), 0, 0);
    const struct
    {
        const char *name;
        QString file;
        int cancelAt;
    } cases[] = { { "cancelled", line, 1 }, { "without points", empty, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString parent = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/Quay")));
        QFile job(parent + QStringLiteral("/Quay/job.txt"));
        ASSERT_TRUE(job.open(QIODevice::WriteOnly));
        job.close();
        Tvl::Testing::CancelAtCall cancel(c.cancelAt);
        context.progress = &cancel;
        AddFilesSetup setup;
        setup.newProject = true;
        setup.parentFolder = parent;
        setup.projectName = QStringLiteral("Quay");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { c.file };
        commands.runAddFiles(setup);
        context.progress = nullptr;
        EXPECT_TRUE(context.project().isOpen());
        EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("/Quay/Quay.index")));
        EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("/Quay/job.txt")));
        for (const QString &told : context.told)
            EXPECT_FALSE(told.contains(QStringLiteral("was not created"))) << told.toStdString();
        context.told.clear();
    }
}

// The quota of the projects' folder spent before or while a new project is made, or while its
// import runs: whatever the point where it ends, nothing of the project is left, the run says
// it was not created and gives the quota as the reason.
TEST_F(ProjectImportCommandsTest, ANewProjectAtTheQuotaLeavesNothing)
{
    const QString line = surface(folder.filePath(QStringLiteral("line.tvlres")), 0, 400);
    const QString quotaText = QString::fromLocal8Bit(std::strerror(EDQUOT));
    for (const long long bytes : { 0LL, 1024LL, 4096LL, 16384LL, 65536LL }) {
        SCOPED_TRACE(bytes);
        const QString parent = folder.filePath(QStringLiteral("q%1").arg(bytes));
        ASSERT_TRUE(QDir().mkpath(parent));
        context.told.clear();
        {
            const Tvl::Testing::DiskQuota quota(parent, bytes);
            AddFilesSetup setup;
            setup.newProject = true;
            setup.parentFolder = parent;
            setup.projectName = QStringLiteral("Quay");
            setup.gridCellSize = 1.0;
            setup.files = QStringList { line };
            commands.runAddFiles(setup);
        }
        EXPECT_FALSE(context.project().isOpen());
        EXPECT_TRUE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
            << QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString();
        const QString told = context.told.join(QStringLiteral("\n|"));
        EXPECT_TRUE(told.startsWith(QStringLiteral("The project 'Quay' was not created: "))
            || told.contains(QStringLiteral("|The project 'Quay' was not created: ")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(quotaText)) << told.toStdString();
    }
}

// A new project on a disk that fills while it is made (a tmpfs with 100 pages free) is refused
// with the system's reason, and nothing of it is left.
TEST_F(ProjectImportCommandsTest, ANewProjectOnADiskThatFillsIsRefusedWithTheSystemsReason)
{
    const QString line = surface(folder.filePath(QStringLiteral("line.tvlres")), 0, 40);
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    ASSERT_TRUE(disk.leaveFree(100 * Tvl::Testing::DiskPage));
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = folder.filePath(QStringLiteral("disk"));
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { line };
    commands.runAddFiles(setup);
    EXPECT_FALSE(context.project().isOpen());
    const QString told = context.told.join(QStringLiteral("\n|"));
    EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("The project 'Quay' was not created"))) << told.toStdString();
    EXPECT_EQ(QDir(setup.parentFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A file whose project copy cannot be written (its temporary name passes the 255 bytes a name
// may have) is named with the system's reason; the other file is imported and the run says so,
// with no word of disk space or of files without points. A LAS file no reader can open is
// named with the reader's reason.
TEST_F(ProjectImportCommandsTest, FilesNotImportedAreNamedWithTheirTrueCause)
{
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString good = surface(data + QStringLiteral("/good.tvlres"), 0, 4);
    // 247 + ".tvlres" is 254 bytes; its ".part" is 259.
    const QString longName
        = surface(data + QLatin1Char('/') + QString(247, QLatin1Char('n')) + QStringLiteral(".tvlres"), 10, 4);
    ASSERT_TRUE(QFileInfo::exists(longName));
    const QString las = data + QStringLiteral("/notlas.las");
    {
        QFile file(las);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(400, 'x'));
    }
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = folder.path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { good, longName, las };
    commands.runAddFiles(setup);

    // One box: the one file that came in, then each other with its cause.
    ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.told[0].startsWith(QStringLiteral("Added 120 points from 1 files in ")))
        << context.told[0].toStdString();
    EXPECT_TRUE(context.told[0].endsWith(
        QStringLiteral("\n\nFiles whose project files could not be written, not imported:\n")
        + QDir::toNativeSeparators(longName) + QStringLiteral(": File name too long")
        + QStringLiteral("\n\nFiles that could not be read, not imported:\n")
        + QDir::toNativeSeparators(las) + QStringLiteral(": not a LAS file")))
        << context.told[0].toStdString();
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("good.tvlres") });
    QFile history(context.project().getHistoryFilePath());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QByteArray lines = history.readAll();
    EXPECT_TRUE(lines.contains("Not imported, its files could not be written: "
        + QString(247, QLatin1Char('n')).toLatin1() + ".tvlres: File name too long"));
    EXPECT_TRUE(lines.contains("Not imported, it could not be read: " + las.toLatin1()
        + ": not a LAS file"));
    EXPECT_FALSE(lines.contains("Skipped"));

    // When no file came in, the run is no import, and says why.
    context.told.clear();
    const QString other = surface(
        data + QLatin1Char('/') + QString(248, QLatin1Char('o')) + QStringLiteral(".tvlres"), 20, 4);
    AddFilesSetup more;
    more.projectName = QStringLiteral("Quay");
    more.files = QStringList { other };
    commands.runAddFiles(more);
    EXPECT_EQ(context.told,
        QStringList({ QStringLiteral("Nothing was imported: the project's files could not be "
                                     "written."),
            QStringLiteral("Files whose project files could not be written, not imported:\n")
                + QDir::toNativeSeparators(other) + QStringLiteral(": File name too long") }));
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("good.tvlres") });
}

namespace {

// Cuts a file to a length at the first progress report of the trajectory's reading, as another
// program would while it is read.
class CutWhileTrajectoryRead : public Tvl::Util::IProgress
{
public:
    CutWhileTrajectoryRead(const QString &path, qint64 length)
        : m_path(path)
        , m_length(length)
    { }
    void setText(const QString &text) override { m_reading = text == "Reading Trajectory..."; }
    bool setProgress(int) override
    {
        if (m_reading && !cut)
            cut = QFile::resize(m_path, m_length);
        return false;
    }
    bool isCancelled() override { return false; }

    bool cut = false;

private:
    QString m_path;
    qint64 m_length;
    bool m_reading = false;
};

} // namespace

// Raw files processed with an SBET past the size from which it is mapped, which another program
// cuts on a page boundary while it is read: the pings before the cut are imported, and the box
// names the trajectory and the first byte of its records that were not read.
TEST_F(ProjectImportCommandsTest, ATrajectoryCutWhileRawFilesAreProcessedIsNamed)
{
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    plugins->loadPlugins(nullptr);
    ASSERT_GE(plugins->rawDataIndex, 0) << "SW_RawData.so beside the tests";
    const QString config = folder.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QString raw = folder.filePath(QStringLiteral("line1.tvlraw"));
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 5, 3, 36.0, 18.0));
    // 1000001 records of 136 bytes at 10 Hz from 2 s before the first ping.
    const QString sbet = folder.filePath(QStringLiteral("sbet_line1.out"));
    ASSERT_TRUE(
        FlatSeabedSurvey::writeSbet(sbet, FlatSeabedSurvey::latitude, FlatSeabedSurvey::longitude,
            FlatSeabedSurvey::startTime - 2.0, FlatSeabedSurvey::startTime + 99998.0));
    ASSERT_EQ(QFileInfo(sbet).size(), qint64(1000001) * 136);

    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = folder.path();
    setup.projectName = QStringLiteral("Sbet");
    setup.files = QStringList { raw };
    setup.rawData = true;
    setup.lastFolder = folder.path();
    setup.procSettings.configFile = config;
    setup.procSettings.soundVelocity.source = 0;
    setup.procSettings.trajectory.mode = 1;
    setup.procSettings.trajectory.file = sbet;
    setup.procSettings.trajectory.referenceTime = FlatSeabedSurvey::startTime;
    // 40960000 bytes hold 301176 whole records (by hand: 40960000 / 136).
    CutWhileTrajectoryRead cutting(sbet, 4096 * 10000);
    context.progress = &cutting;
    commands.runAddFiles(setup);
    ASSERT_TRUE(cutting.cut);

    ASSERT_EQ(views.logs.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_TRUE(views.logs[0].startsWith(QStringLiteral("Added 15 points from 1 files in ")))
        << views.logs[0].toStdString();
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("Raw processing warnings:\n") + sbet
            + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                             "the records from byte %1 on were not read")
                  .arg(qint64(301176) * 136) });
}

// A script's project whose longest file (the name and ".index.XXXXXX") the disk cannot carry:
// refused with the reason before anything is made; a name one byte shorter is made and saved.
TEST_F(ProjectImportCommandsTest, AScriptsNameTooLongForTheProjectsFilesIsRefusedWithTheReason)
{
    const QString projects = folder.filePath(QStringLiteral("Projects"));
    const QString data = folder.filePath(QStringLiteral("data"));
    for (const QString &path : { projects, data })
        ASSERT_TRUE(QDir().mkpath(path));
    surface(data + QStringLiteral("/a1.tvlres"), 0, 4);
    struct Row
    {
        QString name;
        bool made;
    };
    // 81 CJK letters are 243 bytes: with 13 more, 256 bytes; 242 + 13 is ext4's limit of 255.
    const Row rows[] = { { QString(81, QChar(0x6e2f)), false },
        { QString(244, QLatin1Char('q')), false }, { QString(242, QLatin1Char('p')), true } };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toUtf8().size());
        context.told.clear();
        runScript(projects, row.name, data);
        const QString index = projects + QLatin1Char('/') + row.name + QLatin1Char('/') + row.name
            + QStringLiteral(".index");
        if (row.made) {
            ASSERT_EQ(context.project().getIndexFilePath(), index)
                << context.told.join('\n').toStdString();
            EXPECT_TRUE(context.project().saveProject())
                << context.project().lastError().toStdString();
            EXPECT_TRUE(context.project().closeProject());
            continue;
        }
        EXPECT_FALSE(context.project().isOpen());
        EXPECT_EQ(QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(context.told.filter(QStringLiteral("is too long for the disk")).size(), 1)
            << context.told.join('\n').toStdString();
    }
}

namespace {

// A LAS file of the week-time points, grown with points of zeros past the size from which it is
// mapped; the growth takes no disk.
QString largeLasFile(const QString &path, qint64 bytes)
{
    QFile fixture(QStringLiteral(TVL_LAS_TEST_DATA_DIR "/format1_week.las"));
    if (!fixture.open(QIODevice::ReadOnly))
        return QString();
    QByteArray header = fixture.readAll();
    if (header.size() < 227)
        return QString();
    const qint64 points = (bytes - 227) / 28;
    const quint32 count = qToLittleEndian(quint32(points));
    header.replace(107, 4, reinterpret_cast<const char *>(&count), 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size()
        || !file.resize(227 + points * 28))
        return QString();
    return path;
}

// Limits the process's address space to what it holds now and a little more, as a machine
// whose memory is taken by others.
void leaveLittleAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 held = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                held = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(held + 96 * 1024 * 1024);
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace

// A LAS file memory cannot hold, added where the address space has little room left, from a
// "#CreateProject" script and from the dialog's and wizard's run: the box of the run names it
// with the system's words, as every file it did not import.
TEST_F(ProjectImportCommandsTest, AFileMemoryCouldNotHoldIsNamedInTheBox)
{
    // The child starts afresh: a fork would take the locks other tests' threads held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString las = largeLasFile(data + QStringLiteral("/line.las"), qint64(1) << 30);
    ASSERT_FALSE(las.isEmpty());
    // The one box of the run, whole, between marks.
    const char *box = "\\[Added 0 points from 0 files in [0-9]+ seconds\\.\n"
                      "Average speed of 0 points per second\\.\n\n"
                      "Files that could not be read, not imported:\n"
                      "[^\n]*/data/line\\.las: LAS file cannot be read: Cannot allocate memory\\]\n";
    for (const bool script : { true, false }) {
        SCOPED_TRACE(script ? "script" : "dialog");
        const QString name = script ? QStringLiteral("Script") : QStringLiteral("Dialog");
        EXPECT_EXIT(
            {
                leaveLittleAddressSpace();
                if (script) {
                    runScript(folder.path(), name, data, QStringLiteral("*.las"));
                } else {
                    AddFilesSetup setup;
                    setup.newProject = true;
                    setup.parentFolder = folder.path();
                    setup.projectName = name;
                    setup.gridCellSize = 1.0;
                    setup.files = QStringList { las };
                    commands.runAddFiles(setup);
                }
                for (const QString &text : context.told)
                    std::fprintf(stderr, "[%s]\n", qPrintable(text));
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), box);
    }
}

// Auto Import finds a line the project holds written anew (as a logger writing the line again
// from a ping later): the project's point file stays as it was, so that no edit of its pings,
// held, loaded or in an undo step, can meet other pings there.
TEST_F(ProjectImportCommandsTest, AutoImportNeverImportsAKnownLineAgain)
{
    const QString data = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString line = data + QStringLiteral("/line.xyz");
    ASSERT_TRUE(Tvl::Testing::writePingedXyz(line, 10));
    AddFilesSetup setup;
    setup.newProject = true;
    setup.parentFolder = folder.path();
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { line };
    commands.runAddFiles(setup);
    ProjectManagement &project = context.project();
    ASSERT_TRUE(project.isOpen());
    ASSERT_EQ(project.getIndex().fileCount(), 1u);
    const QString pointFile = project.getIndex().getFilePath(project.getIndex().find(1));
    project.fileCache().flushAll();
    QFile before(pointFile);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    ASSERT_TRUE(Tvl::Testing::writePingedXyz(line, 9));
    EXPECT_EQ(commands.newAutoImportFiles(QStringList { line }, false), QStringList());
    EXPECT_EQ(project.getIndex().fileCount(), 1u);
    project.fileCache().flushAll();
    QFile after(pointFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

namespace {

// The progress of an import: once it has gone past its start (its record taken, a line
// imported), a step of the test's own.
class FirstStep : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        if (step && percent > 0) {
            const std::function<void()> once = std::move(step);
            step = nullptr;
            once();
        }
        return false;
    }
    bool isCancelled() override { return false; }

    std::function<void()> step;
};

} // namespace

class AutoImportDuringABatchTest : public ProjectImportCommandsTest
{
protected:
    // A batch of lines, and a line that closes while the batch imports: with the dialog's own
    // timer the watch's check runs inside the import as it processes events; else two checks
    // run inside it at its first step.
    void importWithALateLine(int batch, bool ownTimer)
    {
        openHarbour();
        ProjectManagement &project = context.project();
        const size_t before = project.getIndex().fileCount();
        const QString watched = folder.filePath(QStringLiteral("watched"));
        ASSERT_TRUE(QDir().mkpath(watched));
        const QString late = watched + QStringLiteral("/late.xyz");
        FirstStep progress;
        context.progress = &progress;
        const auto all = [&] { return project.getIndex().fileCount() == before + size_t(batch) + 1; };
        context.answer = [&](QDialog &shown) {
            auto &dialog = static_cast<DiaAutoImport &>(shown);
            dialog.setMonitorFolder(watched);
            dialog.OnStartStopMonitoring();
            for (int i = 0; i < batch; ++i)
                ASSERT_TRUE(Tvl::Testing::writePingedXyz(
                    watched + QStringLiteral("/line%1.xyz").arg(i, 3, 10, QLatin1Char('0')), 4));
            progress.step = [&] {
                ASSERT_TRUE(Tvl::Testing::writePingedXyz(late, 4));
                if (!ownTimer) {
                    // Found by the second of two checks.
                    dialog.OnCheckFiles();
                    dialog.OnCheckFiles();
                }
            };
            if (ownTimer) {
                QElapsedTimer waited;
                waited.start();
                while (!all() && waited.elapsed() < 50000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            } else {
                for (int i = 0; i < 4 && !all(); ++i)
                    dialog.OnCheckFiles();
            }
            dialog.OnStartStopMonitoring();
            dialog.reject();
        };
        commands.autoImport();
        context.progress = nullptr;
        EXPECT_TRUE(all()) << project.getIndex().fileCount() - before << " of " << batch + 1;
        EXPECT_TRUE(project.getFileNames(false).join(QLatin1Char(' ')).contains(QStringLiteral("late.xyz")))
            << project.getFileNames(false).join(QLatin1Char(' ')).toStdString();
    }
};

// A line that closes while Auto Import's batch imports is not lost: it comes in after the batch,
// and every line of the batch comes in too.
TEST_F(AutoImportDuringABatchTest, ALineFoundWhileABatchImportsComesInAfterIt)
{
    importWithALateLine(5, false);
}

// The same with the dialog's own timer of a second, on a batch long enough to see it fire.
TEST_F(AutoImportDuringABatchTest, ALineFoundByTheTimerWhileALongBatchImportsComesInAfterIt)
{
    importWithALateLine(500, true);
}

// A Samba share mounted through smbnetfs by a client that speaks the default protocol: the
// script's new project is made on it under the name the script gives, and a line imported into
// it again comes in there, with no second project beside it.
TEST_F(ProjectImportCommandsTest, OnASambaShareAScriptsProjectIsMadeAndALineImportedAgain)
{
    const Tvl::Testing::SambaShare share(folder.filePath(QStringLiteral("share")));
    if (!share.missing().isEmpty())
        GTEST_SKIP() << share.skipNote();
    ASSERT_TRUE(share.mounted()) << share.serverLog().toStdString();
    const QString source = folder.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(source));
    surface(source + QStringLiteral("/a1.tvlres"), 0, 4);
    // smbnetfs tells no sizes of the share (a statfs of zero blocks): no full disk.
    runScript(share.second(), QStringLiteral("Harbour"), source);
    const QString harbour = share.second() + QStringLiteral("/Harbour/Harbour.index");
    ASSERT_EQ(context.project().getIndexFilePath(), harbour) << context.told.join('\n').toStdString();
    ASSERT_FALSE(context.told.isEmpty());
    EXPECT_TRUE(context.told.at(0).startsWith(QStringLiteral("Added 120 points from 1 files in ")))
        << context.told.at(0).toStdString();
    EXPECT_EQ(context.project().getFileNames(false), QStringList { QStringLiteral("a1.tvlres") });

    // The line recorded again, two columns longer.
    surface(source + QStringLiteral("/a1.tvlres"), 0, 6);
    context.told.clear();
    AddFilesSetup setup;
    setup.projectName = QStringLiteral("Harbour");
    setup.files = QStringList { source + QStringLiteral("/a1.tvlres") };
    setup.reimportExisting = true;
    commands.runAddFiles(setup);
    ASSERT_FALSE(context.told.isEmpty());
    EXPECT_TRUE(context.told.at(0).startsWith(QStringLiteral("Added 180 points from 1 files in ")))
        << context.told.at(0).toStdString();
    ASSERT_TRUE(context.project().closeProject());
    ProjectManagement reopened;
    ASSERT_EQ(reopened.openProject(harbour, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    const auto entry = reopened.getIndex().findFileByName(QStringLiteral("a1.tvlres"));
    ASSERT_NE(entry, reopened.getIndex().end());
    EXPECT_EQ(entry->second.pointCount, 180u);
    EXPECT_EQ(QDir(share.server()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("Harbour") });
    EXPECT_FALSE(QFileInfo::exists(share.server() + QStringLiteral("/Harbour/.tvl-import")));
}
