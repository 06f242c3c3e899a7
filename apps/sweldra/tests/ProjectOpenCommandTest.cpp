#include "shell/commands/ProjectOpenCommand.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/lines/PlannedLineList.h"
#include "shell/commands/IProjectOpenViews.h"
#include "history/ValidationRectangleContainer.h"
#include "testing/FullDisk.h"
#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Keeps what the command changes in the window.
class KeepingOpenViews : public IProjectOpenViews
{
public:
    void rebuildGrid() override { ++rebuilds; }
    void hideGridMarkers() override { ++markersHidden; }
    void showTitle(const QString &shown) override { title = shown; }
    void offerRecentProjects() override { ++recentOffered; }
    void menusChanged() override { ++menus; }

    int rebuilds = 0;
    int markersHidden = 0;
    QString title;
    int recentOffered = 0;
    int menus = 0;
};

class ProjectOpenCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectOpenCommandTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
    }

    // A project of its own, in the folder name, whose file holds the bytes, opened: the file is
    // set aside unchanged and the user told once where it went. The file's path and where it went.
    void openSettingAside(const QString &name, const char *file, const QByteArray &bytes,
        QString &path, QString &asidePath);

    QTemporaryDir folder;
    QString index;
    Tvl::Filter::WidgetFilterSetup filterSetup { Tvl::Filter::FilterGroupCollection() };
    WindowlessCommandContext context;
    KeepingOpenViews views;
    ProjectOpenCommand command { context, filterSetup, views };
};

} // namespace

// A closed project opens without a question: the title names it, the menus follow.
TEST_F(ProjectOpenCommandTest, AClosedProjectOpensWithoutAQuestion)
{
    EXPECT_TRUE(command.open(index));
    EXPECT_TRUE(context.project().isOpen());
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(views.title, QStringLiteral("Harbour - SweldraProjectOpenCommandTest"));
    EXPECT_EQ(views.markersHidden, 1);
    EXPECT_EQ(views.menus, 1);
    EXPECT_EQ(views.recentOffered, 0);
    EXPECT_EQ(views.rebuilds, 0);
}

// The project held open by this user elsewhere asks; a no closes it again and offers the recent
// projects, a yes opens it.
TEST_F(ProjectOpenCommandTest, AProjectOpenElsewhereOpensOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(command.open(index));
    for (const bool yes : { false, true }) {
        WindowlessCommandContext second;
        second.yes = yes;
        KeepingOpenViews secondViews;
        ProjectOpenCommand other { second, filterSetup, secondViews };
        EXPECT_EQ(other.open(index), yes);
        ASSERT_EQ(second.told.size(), 1);
        EXPECT_EQ(second.told.first(),
            QStringLiteral("The project is already opened in another instance of Sweldra.\nThis "
                           "could lead to loss of edits, do you want to load the project anyway?"));
        EXPECT_EQ(second.project().isOpen(), yes);
        EXPECT_EQ(secondViews.recentOffered, yes ? 0 : 1);
        // A declined project is closed again: the title names no project, the menus follow.
        EXPECT_EQ(secondViews.menus, 1);
        EXPECT_EQ(secondViews.title,
            yes ? QStringLiteral("Harbour - SweldraProjectOpenCommandTest")
                : QStringLiteral("Untitled - SweldraProjectOpenCommandTest"));
    }
}

TEST_F(ProjectOpenCommandTest, AMissingIndexIsToldAndNotOpened)
{
    EXPECT_FALSE(command.open(folder.filePath(QStringLiteral("missing/Harbour.tvlidx"))));
    ASSERT_EQ(context.told.size(), 1);
    EXPECT_EQ(context.told.first(),
        QStringLiteral("Index file could not be loaded, it is probably created with a newer "
                       "version of Sweldra."));
    EXPECT_FALSE(context.project().isOpen());
    EXPECT_EQ(views.title, QStringLiteral("Untitled - SweldraProjectOpenCommandTest"));
    EXPECT_EQ(views.recentOffered, 0);
}

// A project moved below a folder whose name holds a "\\" (a copy from a Windows share unpacked
// here): its files would be looked for at another path, its grid built again from nothing and its
// save made there. It is refused with that reason, and nothing is written.
TEST_F(ProjectOpenCommandTest, AProjectBelowABackslashIsRefusedWithTheReason)
{
    const QString made = folder.filePath(QStringLiteral("made"));
    ASSERT_TRUE(QDir().mkpath(made));
    const QString madeIndex = makeHarbourLineProject(made, nullptr);
    ASSERT_FALSE(madeIndex.isEmpty());
    const QString parent = folder.filePath(QStringLiteral("back\\slash"));
    ASSERT_TRUE(QDir().rename(made, parent));
    const QString moved = parent + madeIndex.mid(made.size());
    ASSERT_TRUE(QFileInfo::exists(moved));
    const auto files = [&parent] {
        QStringList found;
        for (QDirIterator it(parent, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            QFile file(path);
            found << path + QLatin1Char(' ') + (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString());
        }
        found.sort();
        return found;
    };
    const QStringList before = files();

    EXPECT_FALSE(command.open(moved));
    EXPECT_EQ(context.told,
        QStringList { "The project '" + moved + "' cannot be opened: the folder '" + QFileInfo(moved).absolutePath()
            + "' has a '\\' in its path, which is taken for a folder separator, so that the project's "
              "files would be looked for elsewhere. Please rename the folder." });
    EXPECT_FALSE(context.project().isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("back"))));
    EXPECT_EQ(files(), before);
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList asideIn(const QString &folder, const QString &name)
{
    return QDir(folder).entryList({ name + QStringLiteral(".unreadable-*") }, QDir::Files);
}

QStringList markNames(const QString &path)
{
    Tvl::GL::GeoLocCollection marks;
    marks.readFile(path);
    QStringList names;
    for (const Tvl::GL::GeoLocator &mark : marks.items())
        names << mark.description();
    return names;
}

Tvl::Planning::PlannedLineList oneLine(int32_t id, const QString &name)
{
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0, 0));
    vertices.addPoint(Tvl::Math::Point3D(100, 0));
    Tvl::Planning::PlannedLineList lines;
    lines.addLine(Tvl::Planning::PlannedLine(id, name, Tvl::Math::StationedLine(vertices)), false);
    return lines;
}

// A planned-lines file as a spreadsheet saves it again: its lines, without the header line.
QByteArray headerlessLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    EXPECT_TRUE(oneLine(3, QStringLiteral("Imported")).writeFile(path));
    const QByteArray utf16 = bytesOf(path);
    EXPECT_TRUE(utf16.startsWith(QByteArray::fromHex("fffe")));
    QString text = QTextCodec::codecForName("UTF-16LE")->toUnicode(utf16.mid(2));
    EXPECT_TRUE(text.startsWith(QStringLiteral("# Tarvelin Planned Lines File")));
    text = text.mid(text.indexOf(QStringLiteral("\r\n")) + 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Imported")));
    return text.toUtf8();
}

} // namespace

namespace {

// Every file under the folder by its path relative to it, with its bytes.
std::map<QString, QByteArray> folderBytes(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)]
            = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return files;
}

} // namespace

// The first instance saves its work while the second's question is open; the second, told
// no, closes without writing: what the first saved stays on disk.
TEST_F(ProjectOpenCommandTest, ADeclinedProjectIsClosedWithoutWriting)
{
    ASSERT_TRUE(command.open(index));
    ProjectManagement &first = context.project();
    const QString projectFolder = first.getProjectFolder();
    std::map<QString, QByteArray> saved;
    WindowlessCommandContext second;
    second.yes = false;
    second.whileAsking = [&] {
        first.geoLocators().lockCollection(false)->add(
            Tvl::GL::GeoLocator(QStringLiteral("Saved first"), 2, Tvl::Math::Point3D(3, 1, -4)));
        first.geoLocators().unlockWithDataChange();
        first.plannedLines().setExternalLines(oneLine(9, QStringLiteral("FirstLine")));
        ASSERT_TRUE(first.saveProject());
        saved = folderBytes(projectFolder);
    };
    KeepingOpenViews secondViews;
    ProjectOpenCommand other { second, filterSetup, secondViews };
    EXPECT_FALSE(other.open(index));
    ASSERT_EQ(second.told.size(), 1);
    EXPECT_FALSE(second.project().isOpen());
    ASSERT_FALSE(saved.empty());

    const std::map<QString, QByteArray> after = folderBytes(projectFolder);
    for (const auto &[name, bytes] : saved) {
        const auto found = after.find(name);
        ASSERT_NE(found, after.end()) << name.toStdString();
        EXPECT_EQ(found->second, bytes) << name.toStdString();
    }
    EXPECT_EQ(after.size(), saved.size());
    EXPECT_EQ(markNames(QDir(projectFolder).filePath(QStringLiteral("GeoLocators.csv"))),
        QStringList { QStringLiteral("Saved first") });
}

// A project declined for its read-only index, held open by no other instance, is closed in its
// history: its next open asks nothing about a session not closed properly.
TEST_F(ProjectOpenCommandTest, AProjectDeclinedAsReadOnlyIsNotLeftUnclosed)
{
    const int held = ::open(QFile::encodeName(index).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0); // another program holds the index
    context.yes = false;
    EXPECT_FALSE(command.open(index));
    ::close(held);
    ASSERT_EQ(context.told.size(), 1);
    EXPECT_TRUE(context.told.first().startsWith(
        QStringLiteral("The project index file or the project folder has no write access")));
    EXPECT_FALSE(context.project().isOpen());

    context.told.clear();
    context.yes = true;
    EXPECT_TRUE(command.open(index));
    EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
    EXPECT_EQ(views.rebuilds, 0);
}

void ProjectOpenCommandTest::openSettingAside(const QString &name, const char *file,
    const QByteArray &bytes, QString &path, QString &asidePath)
{
    const QString parent = folder.filePath(name);
    ASSERT_TRUE(QDir().mkpath(parent));
    const QString caseIndex = makeHarbourLineProject(parent, nullptr);
    ASSERT_FALSE(caseIndex.isEmpty());
    const QString projectFolder = QFileInfo(caseIndex).absolutePath();
    path = QDir(projectFolder).filePath(file);
    writeBytes(path, bytes);

    context.told.clear();
    ASSERT_TRUE(command.open(caseIndex)) << name.toStdString();
    const QStringList aside = asideIn(projectFolder, file);
    ASSERT_EQ(aside.size(), 1) << name.toStdString();
    asidePath = QDir(projectFolder).filePath(aside.front());
    EXPECT_EQ(bytesOf(asidePath), bytes) << name.toStdString();
    ASSERT_EQ(context.told.size(), 1) << context.told.join('\n').toStdString();
    EXPECT_TRUE(context.told.front().contains(asidePath)) << context.told.front().toStdString();
}

// A file of the project that cannot be read, or that a later version wrote, is the user's only
// copy: it is moved aside unchanged and the user told where, and what is added is saved anew.
TEST_F(ProjectOpenCommandTest, AnUnreadableMarkOrLineFileIsSetAsideAndTheNewOneHoldsTheAdded)
{
    struct Case
    {
        const char *file;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "GeoLocators.csv",
            "# Tarvelin GeoLocator File;Version=3\r\n# ID;Type;Description\r\n"
            "7;2;Wreck A;false;true;;3;;;;;;;2024-05-01 12:00:00;-12.5000;350.0000;1;512.100;"
            "812.200;-17.300\r\n" },
        { "GeoLocators.csv",
            "7,2,Wreck A,false,true,,3,,,,,,,2024-05-01 12:00:00,-12.5000,350.0000,1,512.100,"
            "812.200,-17.300\r\n" },
        { "PlannedLinesExternal.csv", headerlessLines() },
        { "PlannedLines.csv", headerlessLines() },
        // Every digit of the version counts: 12 is later, not 1.
        { "GeoLocators.csv",
            "# Tarvelin GeoLocator File;Version=12\r\n"
            "7;0;Wreck A;false;true;;3;;;;;;;2024-05-01 12:00:00;1;512.100;812.200;-17.300\r\n" },
        { "PlannedLinesExternal.csv",
            "# Tarvelin Planned Lines File;Version=3;Units=Meters\r\n# Active Line=0\r\n"
            "3;Imported;;true;0.000;0;2;0.000;0.000;0.000;100.000;0.000;0.000;1\r\n" },
    };
    int made = 0;
    for (const Case &c : cases) {
        QString path;
        QString asidePath;
        ASSERT_NO_FATAL_FAILURE(openSettingAside(
            QStringLiteral("case%1").arg(++made), c.file, c.bytes, path, asidePath));
        const QString projectFolder = QFileInfo(path).absolutePath();
        const QString caseIndex = context.project().getIndexFilePath();
        const QStringList aside = asideIn(projectFolder, c.file);
        ProjectManagement &project = context.project();
        EXPECT_TRUE(context.told.front().contains(QStringLiteral("a new ") + path))
            << context.told.front().toStdString();

        project.geoLocators().lockCollection(false)->add(
            Tvl::GL::GeoLocator(QStringLiteral("New"), 2, Tvl::Math::Point3D(3, 1, -4)));
        project.geoLocators().unlockWithDataChange();
        project.plannedLines().setExternalLines(oneLine(9, QStringLiteral("NewLine")));
        ASSERT_TRUE(project.saveProject());
        ASSERT_TRUE(project.closeProject());

        EXPECT_EQ(asideIn(projectFolder, c.file), aside) << c.file;
        EXPECT_EQ(bytesOf(asidePath), c.bytes) << c.file;
        EXPECT_EQ(markNames(QDir(projectFolder).filePath(QStringLiteral("GeoLocators.csv"))),
            QStringList { QStringLiteral("New") });
        Tvl::Planning::PlannedLineList external;
        ASSERT_TRUE(external.readFile(QDir(projectFolder).filePath("PlannedLinesExternal.csv")));
        ASSERT_EQ(external.count(), 1);
        EXPECT_EQ(external.lineAt(0)->name(), QStringLiteral("NewLine"));

        // Opened again: the new files read, nothing more is set aside or told.
        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
        EXPECT_EQ(context.project().geoLocators().copy().count(), 1);
        EXPECT_EQ(asideIn(projectFolder, c.file), aside);
        ASSERT_TRUE(context.project().closeProject());
    }
}

namespace {

// A version-2 record: 17 fields and three per vertex.
QByteArray markRecord(const char *name, int id)
{
    return QByteArray::number(id) + ";2;" + name
        + ";false;true;;3;;;;;;;2024-05-01 12:00:00;-12.5000;350.0000;1;512.100;812.200;-17.300";
}

const QByteArray markHeader = "# Tarvelin GeoLocator File;Version=2\r\n# ID;Type;Description\r\n";

QStringList lineNames(const Tvl::Planning::PlannedLineList &lines)
{
    QStringList names;
    for (int32_t k = 0; k < lines.count(); ++k)
        names << lines.lineAt(k)->name();
    return names;
}

} // namespace

// A mark or line file some of whose records the reader refuses would lose them when saved: it is
// set aside unchanged, the user told how many lines were not read and where the file went, and
// the new file holds what could be read and what was added.
TEST_F(ProjectOpenCommandTest, AFileWithRefusedRecordsIsSetAsideAndWhatWasReadCarriesOn)
{
    struct Case
    {
        const char *name;
        const char *file;
        QByteArray bytes;
        QStringList kept;
        const char *told; // %1 the file's path
    };
    const QByteArray wreck = markRecord("Wreck A", 7);
    const QByteArray buoy = markRecord("Buoy", 8);
    const QByteArray lines
        = "# Tarvelin Planned Lines File;Version=2;Units=Meters\r\n# Active Line=0\r\n"
          "3;Kept;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000;0.000\r\n"
          "4;Short;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000\r\n";
    const Case cases[] = {
        // An empty version is version 0, whose records have 15 + 3n fields: none is read.
        { "empty version", "GeoLocators.csv",
            "# Tarvelin GeoLocator File;Version=\r\n" + wreck + "\r\n" + buoy + "\r\n", {},
            "None of the 2 data lines of %1 could be read." },
        { "column added", "GeoLocators.csv", markHeader + wreck + ";x\r\n" + buoy + ";x\r\n", {},
            "None of the 2 data lines of %1 could be read." },
        { "cut short", "GeoLocators.csv",
            markHeader + wreck + "\r\n" + buoy.left(buoy.size() - 8) + "\r\n", { "Wreck A" },
            "1 of the 2 data lines of %1 could not be read." },
        // The short record's line is kept without its vertices, as the reader keeps it.
        { "lines cut short", "PlannedLinesExternal.csv",
            QByteArray::fromHex("fffe")
                + QTextCodec::codecForName("UTF-16LE")->fromUnicode(QString::fromLatin1(lines)),
            { "Kept", "Short" }, "1 of the 2 data lines of %1 could not be read." },
        { "file lines cut short", "PlannedLines.csv",
            QByteArray::fromHex("fffe")
                + QTextCodec::codecForName("UTF-16LE")->fromUnicode(QString::fromLatin1(lines)),
            { "Kept", "Short" }, "1 of the 2 data lines of %1 could not be read." },
    };
    int made = 0;
    for (const Case &c : cases) {
        QString path;
        QString asidePath;
        ASSERT_NO_FATAL_FAILURE(openSettingAside(
            QStringLiteral("refused%1").arg(++made), c.file, c.bytes, path, asidePath));
        const QString projectFolder = QFileInfo(path).absolutePath();
        const QString caseIndex = context.project().getIndexFilePath();
        const QStringList aside = asideIn(projectFolder, c.file);
        ProjectManagement &project = context.project();
        const bool marks = QString(c.file) == QStringLiteral("GeoLocators.csv");
        EXPECT_TRUE(context.told.front().contains(QString(c.told).arg(path)))
            << context.told.front().toStdString();
        // On disk at once: what a crash right after the opening leaves.
        ASSERT_TRUE(QFile::exists(path)) << c.name;
        if (marks) {
            EXPECT_EQ(markNames(path), c.kept) << c.name;
        } else {
            Tvl::Planning::PlannedLineList written;
            ASSERT_TRUE(written.readFile(path)) << c.name;
            EXPECT_EQ(lineNames(written), c.kept) << c.name;
        }

        if (marks) {
            project.geoLocators().lockCollection(false)->add(
                Tvl::GL::GeoLocator(QStringLiteral("New"), 2, Tvl::Math::Point3D(3, 1, -4)));
            project.geoLocators().unlockWithDataChange();
        } else if (QString(c.file) == QStringLiteral("PlannedLines.csv")) {
            project.plannedLines().fileLines().appendLines(oneLine(1, QStringLiteral("NewLine")));
        } else {
            Tvl::Planning::PlannedLineList external = project.plannedLines().externalLines();
            external.appendLines(oneLine(1, QStringLiteral("NewLine")));
            project.plannedLines().setExternalLines(external);
        }
        ASSERT_TRUE(project.saveProject());
        ASSERT_TRUE(project.closeProject());

        EXPECT_EQ(asideIn(projectFolder, c.file), aside) << c.name;
        EXPECT_EQ(bytesOf(asidePath), c.bytes) << c.name;
        if (marks) {
            EXPECT_EQ(markNames(path), c.kept + QStringList { QStringLiteral("New") }) << c.name;
        } else {
            Tvl::Planning::PlannedLineList saved;
            ASSERT_TRUE(saved.readFile(path));
            EXPECT_EQ(lineNames(saved), c.kept + QStringList { QStringLiteral("NewLine") });
        }

        // Opened again: the new file is read whole, nothing more is set aside or told.
        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
        EXPECT_EQ(asideIn(projectFolder, c.file), aside);
        ASSERT_TRUE(context.project().closeProject());
    }
}

// A mark or line file with a refused record, opened on a disk with no page free up to a few: at
// every count the file's path holds the file as it was or what was read of it, each copy aside
// is whole, a file left where it is says why, and opened again with room the project holds what
// was read.
TEST_F(ProjectOpenCommandTest, ARefusedFileOnAFullDiskKeepsItsRecordsAtItsPath)
{
    const QByteArray wreck = markRecord("Wreck A", 7);
    const QByteArray buoy = markRecord("Buoy", 8);
    QByteArray marks = markHeader;
    for (int k = 0; k < 60; ++k)
        marks += wreck + "\r\n";
    marks += buoy.left(buoy.size() - 8) + "\r\n";
    const QString lines = QStringLiteral(
        "# Tarvelin Planned Lines File;Version=2;Units=Meters\r\n# Active Line=0\r\n"
        "3;Kept;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000;0.000\r\n"
        "4;Short;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000\r\n");
    const QByteArray lineFile = QByteArray::fromHex("fffe")
        + QTextCodec::codecForName("UTF-16LE")->fromUnicode(lines);
    for (const char *file : { "GeoLocators.csv", "PlannedLines.csv" }) {
        const bool isMarks = QString(file) == QStringLiteral("GeoLocators.csv");
        const QByteArray bytes = isMarks ? marks : lineFile;
        // What was read of the file: the 60 whole marks, or both lines.
        const auto holdsWhatWasRead = [isMarks](const QString &path) {
            if (isMarks)
                return markNames(path).size() == 60;
            Tvl::Planning::PlannedLineList written;
            return written.readFile(path)
                && lineNames(written) == QStringList { QStringLiteral("Kept"), QStringLiteral("Short") };
        };
        for (int free = 0; free <= 12; ++free) {
            const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(file)).arg(free);
            Tvl::Testing::FullDisk disk(folder.filePath(name), 2 * 1024 * 1024);
            if (!disk.mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
            const QString caseIndex = makeHarbourLineProject(disk.filePath(QString()), nullptr);
            ASSERT_FALSE(caseIndex.isEmpty());
            const QString projectFolder = QFileInfo(caseIndex).absolutePath();
            const QString path = QDir(projectFolder).filePath(file);
            writeBytes(path, bytes);
            ASSERT_TRUE(disk.leaveFree(free * Tvl::Testing::DiskPage));
            const auto check = [&](const char *when) {
                const std::string at = name.toStdString() + " " + when;
                EXPECT_TRUE(bytesOf(path) == bytes || holdsWhatWasRead(path)) << at;
                for (const QString &aside : asideIn(projectFolder, file))
                    EXPECT_EQ(bytesOf(QDir(projectFolder).filePath(aside)), bytes) << at;
            };
            context.told.clear();
            const bool opened = command.open(caseIndex);
            // A file that could not be copied aside is told with the disk's own reason.
            const QStringList left = context.told.filter(path + QStringLiteral(" is left as it is"));
            for (const QString &text : left) {
                EXPECT_TRUE(text.endsWith(
                    QStringLiteral("It could not be copied aside: No space left on device")))
                    << text.toStdString();
            }
            if (free == 0) {
                EXPECT_EQ(left.size(), 1) << context.told.join('\n').toStdString();
            }
            // A new file is promised only where what was read was written.
            if (!context.told.filter(QStringLiteral("a new ") + path + QStringLiteral(" holds"))
                     .isEmpty()) {
                EXPECT_NE(bytesOf(path), bytes) << context.told.join('\n').toStdString();
                EXPECT_TRUE(holdsWhatWasRead(path)) << name.toStdString();
            }
            if (opened) {
                check("opened");
                context.project().closeProject();
            }
            check("closed");
            disk.makeRoom();
            ASSERT_TRUE(command.open(caseIndex)) << name.toStdString();
            if (isMarks)
                EXPECT_EQ(context.project().geoLocators().copy().count(), 60) << name.toStdString();
            else
                EXPECT_EQ(lineNames(context.project().plannedLines().fileLines()),
                    (QStringList { QStringLiteral("Kept"), QStringLiteral("Short") }))
                    << name.toStdString();
            ASSERT_TRUE(context.project().closeProject());
            check("opened again with room");
            EXPECT_TRUE(holdsWhatWasRead(path)) << name.toStdString();
        }
    }
}

namespace {

// Three areas A1 to A3 of four vertices each, as the area writer leaves them (494 bytes).
QByteArray threeAreas()
{
    Tvl::Util::TvlGeometryCollection areas;
    for (int k = 1; k <= 3; ++k) {
        Tvl::Util::GeometryEntry entry;
        entry.name = QStringLiteral("A%1").arg(k);
        for (const auto &[x, y] :
            { std::pair { 0.0, 0.0 }, { 10.0, 0.0 }, { 10.0, 10.0 }, { 0.0, 10.0 } })
            entry.line.addPoint(Tvl::Math::Point3D(x + 100.0 * k, y, 0.0));
        entry.selected = true;
        areas.add(entry, true, false);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("areas.bin"));
    EXPECT_TRUE(areas.saveToFile(path));
    const QByteArray bytes = bytesOf(path);
    EXPECT_EQ(bytes.size(), 65 + 3 * (45 + 2 + 4 * 24));
    return bytes;
}

QStringList areaNames(const QString &path, bool *whole = nullptr)
{
    Tvl::Util::TvlGeometryCollection areas;
    const bool read = Tvl::Util::readAreaFile(path, areas);
    if (whole != nullptr)
        *whole = read;
    QStringList names;
    for (const Tvl::Util::GeometryEntry &entry : areas.entries())
        names << entry.name;
    return names;
}

} // namespace

// A selected-areas file the reader refuses is the user's only copy of its areas: it is set aside
// unchanged and the user told which file, what and where it went; the areas that read carry on
// and the next save writes them and what was added, never less over the areas it held.
TEST_F(ProjectOpenCommandTest, ARefusedSelectedAreasFileIsSetAsideAndItsReadAreasCarryOn)
{
    const QByteArray whole = threeAreas();
    QByteArray zeroed = whole;
    zeroed.replace(0, 8, QByteArray(8, '\0'));
    QByteArray huge = whole;
    huge.replace(65 + 13, 4, QByteArray::fromHex("ffffff7f"));
    QByteArray hugeCount = whole;
    hugeCount.replace(25, 4, QByteArray::fromHex("ffffff7f"));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList kept;
        const char *told;
    };
    const Case cases[] = {
        { "first 8 bytes zeroed", zeroed, {}, "it does not begin as an area file" },
        // No area's points reach so far: the area is left out, not kept without vertices.
        { "point count 0x7fffffff", huge, {},
            "it is cut short or damaged: area 1 of the 3 it counts needs 51539607146 bytes more "
            "than the file holds" },
        { "area count 0x7fffffff", hugeCount, { "A1", "A2", "A3" },
            "3 of the 2147483647 areas it counts were read" },
        { "cut in the third record", whole.left(65 + 2 * 143 + 20), { "A1", "A2" },
            "2 of the 3 areas it counts were read" },
        { "cut in the header", whole.left(30), {},
            "it holds 30 bytes, fewer than the 65 of an area file's header" },
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        QString asidePath;
        ASSERT_NO_FATAL_FAILURE(openSettingAside(
            QStringLiteral("areas%1").arg(++made), "SelectedAreas.bin", c.bytes, path, asidePath));
        const QString projectFolder = QFileInfo(path).absolutePath();
        const QString caseIndex = context.project().getIndexFilePath();
        const QStringList aside = asideIn(projectFolder, "SelectedAreas.bin");
        const QString told = context.told.front();
        EXPECT_TRUE(
            told.contains(QStringLiteral("The selected areas could not be read from ") + path))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.toStdString();
        ProjectManagement &project = context.project();
        EXPECT_EQ(areaNames(path), c.kept);

        Tvl::Util::GeometryEntry added;
        added.name = QStringLiteral("New");
        added.line.addPoint(Tvl::Math::Point3D(1, 1));
        added.line.addPoint(Tvl::Math::Point3D(2, 1));
        added.line.addPoint(Tvl::Math::Point3D(2, 2));
        project.addSelectedArea(added);
        ASSERT_TRUE(project.saveProject());
        ASSERT_TRUE(project.closeProject());

        EXPECT_EQ(asideIn(projectFolder, "SelectedAreas.bin"), aside);
        EXPECT_EQ(bytesOf(asidePath), c.bytes);
        bool read = false;
        EXPECT_EQ(areaNames(path, &read), c.kept + QStringList { QStringLiteral("New") });
        EXPECT_TRUE(read);

        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
        EXPECT_EQ(asideIn(projectFolder, "SelectedAreas.bin"), aside);
        ASSERT_TRUE(context.project().closeProject());
    }
}

namespace {

const QByteArray settingsLines = "[Overall]\n"
                                 "PlannedLineFile=/data/lines.csv\n"
                                 "PlannedLineMode=2\n"
                                 "PlannedLineSelectedID=7\n"
                                 "RawFileLocation=2\n"
                                 "RawFileLocationUserDefFolder=/data/raw\n";

// Three tiles, the middle one accepted by hand, with the count given.
QByteArray rectangles(const QByteArray &count)
{
    QByteArray text = "[ValidationRectangleContainer]\n"
                      "AcceptedOnEdit=false\nAcceptedOnLoad=false\n"
                      "CreationTime=2024-05-01T12:00:00\nManualAccept=true\n"
                      "OriginX=0\nOriginY=0\nProjectName=Harbour\nRectangleCount="
        + count + "\nSelected=-1\n\n[ValidationRectangles]\n";
    for (int i = 0; i < 3; ++i) {
        const QByteArray k = "ValRect-" + QByteArray::number(i) + "\\";
        if (i == 1)
            text += k + "AcceptTime=2024-05-02T09:30:00\n";
        text += k + "CenterX=" + QByteArray::number(10 * i + 5) + "\n" + k + "CenterY=5\n" + k
            + "Height=10\n" + k + "PointCount=" + QByteArray::number(100 + i) + "\n" + k
            + "Width=10\n" + k + "col=" + QByteArray::number(i) + "\n" + k + "row=0\n";
    }
    return text;
}

} // namespace

// A settings or validation-rectangle file the project reads only in part would be written over
// with less at the next save: it is set aside unchanged and the user told which file and what
// was not read; what read carries on, and the new file opens again without a word.
TEST_F(ProjectOpenCommandTest, ASettingsOrRectanglesFileReadInPartIsSetAsideAndTold)
{
    const QByteArray threeTiles = rectangles("3");
    QByteArray brokenPointCount = threeTiles;
    brokenPointCount.replace("ValRect-1\\PointCount=", "ValRect-1\\PointCount ");
    struct Case
    {
        const char *name;
        const char *file;
        QByteArray bytes;
        QStringList told;
        int tilesKept; // -1: a settings file
    };
    const Case cases[] = {
        { "Version=2.0", "ProjectSettings.ini", settingsLines + "Version=2.0\n",
            { "its Version is \"2.0\", not a whole number; the defaults are used" }, -1 },
        { "a broken Version line", "ProjectSettings.ini", settingsLines + "Version 2\n",
            { "line 7: Version 2", "it has no Version" }, -1 },
        { "garbage", "ProjectSettings.ini", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
            { "line 1: ", "line 2: " }, -1 },
        { "a number that is none", "ProjectSettings.ini",
            QByteArray(settingsLines).replace("PlannedLineMode=2", "PlannedLineMode=two")
                + "Version=2\n",
            { "its PlannedLineMode is \"two\", not a whole number; what could be read is used" },
            -1 },
        { "a broken PointCount line", "ValidationRectangles.ini", brokenPointCount,
            { "line 24: ValRect-1\\PointCount 101", "tile 1 has no PointCount" }, 2 },
        { "a huge RectangleCount", "ValidationRectangles.ini", rectangles("2147483647"),
            { "it counts 2147483647 tiles and holds 3" }, 3 },
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        QString asidePath;
        ASSERT_NO_FATAL_FAILURE(openSettingAside(
            QStringLiteral("part%1").arg(++made), c.file, c.bytes, path, asidePath));
        const QString projectFolder = QFileInfo(path).absolutePath();
        const QString caseIndex = context.project().getIndexFilePath();
        const QStringList aside = asideIn(projectFolder, c.file);
        const QString told = context.told.front();
        EXPECT_TRUE(told.contains(QStringLiteral(" could not be read from ") + path))
            << told.toStdString();
        for (const QString &what : c.told)
            EXPECT_TRUE(told.contains(what)) << told.toStdString();
        ProjectManagement &project = context.project();
        if (c.tilesKept >= 0) {
            ASSERT_EQ(project.validationRectangles().rectangles().size(), size_t(c.tilesKept));
            // The accept record of tile 1 is not lost with tile 1's broken line: it is aside.
            EXPECT_EQ(project.validationRectangles().rectangles().back().pointCount(), 102);
        }
        ASSERT_TRUE(project.saveProject());
        ASSERT_TRUE(project.closeProject());

        EXPECT_EQ(asideIn(projectFolder, c.file), aside);
        EXPECT_EQ(bytesOf(asidePath), c.bytes);
        if (c.tilesKept >= 0) {
            ValidationRectangleContainer saved;
            QString damage;
            ASSERT_TRUE(saved.load(path, &damage));
            EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
            EXPECT_EQ(saved.rectangles().size(), size_t(c.tilesKept));
        }

        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
        EXPECT_EQ(asideIn(projectFolder, c.file), aside);
        ASSERT_TRUE(context.project().closeProject());
    }
}

// Side files the project wrote whole, or the version before left (settings of version 1, keys
// of another program, Windows line ends, an empty settings file, tiles past the count of an
// earlier, larger set), open without a copy, a word or a write.
TEST_F(ProjectOpenCommandTest, WholeSideFilesOpenWithoutACopyAWordOrAWrite)
{
    QByteArray windows = settingsLines + "Version=2\n";
    windows.replace("\n", "\r\n");
    const std::pair<const char *, QByteArray> settings[] = {
        { "as saved", settingsLines + "Version=2\n" },
        { "version 1",
            "[Overall]\nRawFileLocation=2\nRawFileLocationUserDefFolder=D:/raw\n"
            "Version=1\n" },
        { "keys of another program", settingsLines + "Version=2\nLater=1\n[Other]\nKey=v\n" },
        { "Windows line ends", windows },
        { "0 bytes", QByteArray() },
    };
    struct Case
    {
        QString name;
        const char *file;
        QByteArray bytes;
    };
    std::vector<Case> cases {
        { QStringLiteral("three areas"), "SelectedAreas.bin", threeAreas() },
        { QStringLiteral("three tiles"), "ValidationRectangles.ini", rectangles("3") },
        { QStringLiteral("tiles past the count"), "ValidationRectangles.ini", rectangles("2") },
    };
    for (const auto &[name, bytes] : settings)
        cases.push_back({ QString::fromLatin1(name), "ProjectSettings.ini", bytes });
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString parent = folder.filePath(QStringLiteral("whole%1").arg(++made));
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString caseIndex = makeHarbourLineProject(parent, nullptr);
        ASSERT_FALSE(caseIndex.isEmpty());
        const QString projectFolder = QFileInfo(caseIndex).absolutePath();
        const QString path = QDir(projectFolder).filePath(c.file);
        writeBytes(path, c.bytes);
        const QDateTime written = QFileInfo(path).lastModified();

        context.told.clear();
        ASSERT_TRUE(command.open(caseIndex));
        EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
        EXPECT_TRUE(asideIn(projectFolder, c.file).isEmpty());
        EXPECT_EQ(bytesOf(path), c.bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), written);
        EXPECT_TRUE(context.project().closeProject(ProjectManagement::Closing::WriteNothing));
        EXPECT_EQ(bytesOf(path), c.bytes);
        EXPECT_TRUE(asideIn(projectFolder, c.file).isEmpty());
    }
}

// Selected areas and validation tiles read in part, on a disk with no page free to a
// few: the file at its path holds its records or what was read, each copy aside is whole, and
// with room again the project opens with what was read.
TEST_F(ProjectOpenCommandTest, ASideFileReadInPartOnAFullDiskKeepsItsRecordsAtItsPath)
{
    QByteArray fourAreas = threeAreas();
    fourAreas[25] = 4; // counts four, holds three
    const auto areasRead = [](const QString &path) {
        return areaNames(path)
            == QStringList { QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3") };
    };
    const auto tilesRead = [](const QString &path) {
        ValidationRectangleContainer read;
        return read.load(path) && read.rectangles().size() == 3;
    };
    struct Case
    {
        const char *file;
        QByteArray bytes;
        std::function<bool(const QString &)> holdsWhatWasRead;
    };
    const Case cases[] = {
        { "SelectedAreas.bin", fourAreas, areasRead },
        { "ValidationRectangles.ini", rectangles("4"), tilesRead },
    };
    for (const Case &c : cases) {
        for (int free = 0; free <= 4; ++free) {
            const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(c.file)).arg(free);
            SCOPED_TRACE(name.toStdString());
            Tvl::Testing::FullDisk disk(folder.filePath(name), 2 * 1024 * 1024);
            if (!disk.mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
            const QString caseIndex = makeHarbourLineProject(disk.filePath(QString()), nullptr);
            ASSERT_FALSE(caseIndex.isEmpty());
            const QString projectFolder = QFileInfo(caseIndex).absolutePath();
            const QString path = QDir(projectFolder).filePath(c.file);
            writeBytes(path, c.bytes);
            ASSERT_TRUE(disk.leaveFree(free * Tvl::Testing::DiskPage));
            const auto check = [&](const char *when) {
                EXPECT_TRUE(bytesOf(path) == c.bytes || c.holdsWhatWasRead(path)) << when;
                for (const QString &aside : asideIn(projectFolder, c.file))
                    EXPECT_EQ(bytesOf(QDir(projectFolder).filePath(aside)), c.bytes) << when;
            };
            context.told.clear();
            if (command.open(caseIndex)) {
                check("opened");
                context.project().closeProject();
            }
            check("closed");
            disk.makeRoom();
            ASSERT_TRUE(command.open(caseIndex));
            ASSERT_TRUE(context.project().closeProject());
            check("opened again with room");
            EXPECT_TRUE(c.holdsWhatWasRead(path));
        }
    }
}
