/*
 * Runs whole imports through a project in a temporary folder and checks the status, the counts,
 * the grid cells and the files left on disk. Sources are written to one folder and the project is
 * made beside it, so a point file in the project is never its own source. The statuses met here
 * are 0 for done, 1 for a project that cannot be made, 2 for nothing new, 4 for cancelled, and 6
 * and 7 for a converter that is missing or fails. Interrupted runs end with a grid rebuild, which
 * proves that index and point files still agree.
 */
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "decode/formats/BuiltInFormats.h"
#include "decode/gsf/GsfWriter.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "util/IProgress.h"
#include "util/areas/GeometryEntry.h"

#include "testing/ScopedSuiteSettings.h"
#include "util/widgets/AppStartup.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using WriterFixtures::makePing;

namespace {

// Asks for a cancel through the return value of setProgress alone, as isCancelled() stays false.
// With 30, a report of 29 returns false and one of 30 or more returns true. A negative limit lets
// the run go to its end.
class CancelAt : public Tvl::Util::IProgress
{
public:
    explicit CancelAt(int percent)
        : m_percent(percent)
    {
    }
    bool setProgress(int percent) override { return m_percent >= 0 && percent >= m_percent; }
    bool isCancelled() override { return false; }

private:
    int m_percent;
};

// A file that cannot be opened gives an empty array, so two missing files compare as equal. Where
// a test relies on the file being there, it has to check that the first hash is not empty.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList historyLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // Every history line ends in CR LF, so the split leaves an empty piece after the last one:
    // "a\r\nb\r\n" gives a, b and "". Without this step last() would return that empty piece and
    // not the newest entry.
    lines.removeLast();
    return lines;
}

class AddFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(sources()));
    }
    QString sources() const { return m_dir.path() + QStringLiteral("/src"); }
    QString folder() const { return m_dir.path() + QStringLiteral("/Quay"); }

    // Ten pings along x, two soundings each, 1 m apart: cells (x, 0) and (x, 1) of a 1 m grid.
    QString makeFile(const QString &name, double x0)
    {
        // With x0 = 5 the pings lie at x 5.5 to 14.5, and their soundings at y 0.5 and 1.5 fall in
        // the middle of the cells, away from the borders. Each file so holds 20 soundings, the
        // number the counts in the tests are built on.
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 10; ++p)
            pings.push_back(makePing(1.7e9 + p, x0 + p + 0.5, 1.0,
                { { { x0 + p + 0.5, 0.5 }, -4.0 }, { { x0 + p + 0.5, 1.5 }, -6.0 } }));
        const QString path = sources() + QLatin1Char('/') + name;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    }

    // Describes a new project by default. A test that adds to a project already made must set
    // newProject to false, or the import is refused with status 1.
    AddFilesSetup setup(const QStringList &files) const
    {
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Quay");
        s.gridCellSize = 1.0;
        s.files = files;
        s.newProject = true;
        s.lastFolder = sources();
        return s;
    }

    // Adds accepted and rejected soundings, so the result does not depend on how a sounding is
    // flagged. A place without a cell counts as 0.
    uint32_t hits(ProjectManagement &project, double x, double y)
    {
        auto cell = Tvl::Grid::ToolCellFinder(project.getGrid(), 0).valueAt(x, y);
        return cell ? cell->count() + cell->rejectedCount() : 0u;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(AddFilesTest, NewProjectImportsSavesAndLogs)
{
    ProjectManagement project;
    AddFilesSetup s = setup({ makeFile(QStringLiteral("a.tvlres"), 0.0),
        makeFile(QStringLiteral("b.tvlres"), 5.0) });
    const AddFilesResult result = project.addFiles(s, nullptr);
    EXPECT_EQ(result.status, 0);
    // Two files of ten pings with two soundings each: 2 * 10 * 2 = 40.
    EXPECT_EQ(result.pointCount, 40u);
    EXPECT_EQ(result.fileCount, 2);
    EXPECT_EQ(result.newFileIds, (std::set<int32_t> { 1, 2 }));
    EXPECT_TRUE(result.skippedFiles.isEmpty());
    // Cells 5..9 hold one sounding of each file, the others one.
    EXPECT_EQ(hits(project, 0.5, 0.5), 1u);
    EXPECT_EQ(hits(project, 5.5, 0.5), 2u);
    EXPECT_EQ(hits(project, 9.5, 1.5), 2u);
    EXPECT_EQ(hits(project, 14.5, 1.5), 1u);
    // The last ping of b.tvlres is at 5 + 9 + 0.5 = 14.5, so the cell at 15.5 is the first one
    // past the data.
    EXPECT_EQ(hits(project, 15.5, 1.5), 0u);
    EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/a.tvlres")));
    const QStringList lines = historyLines(project.getHistoryFilePath());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(",Files Added to Project Quay. ")))
        << lines.last().toStdString();
    // The saved index opens with the two files.
    ASSERT_TRUE(project.closeProject());
    EXPECT_EQ(project.openProject(folder() + QStringLiteral("/Quay.index"), nullptr), 0);
    EXPECT_EQ(project.getIndex().fileCount(), 2u);
}

// A new project is never made over one that is there, also one another program has open, nor
// in a folder spelled as its in another case (one folder where the disk ignores case): the
// index, grid and history stay as they were and the failure names the project.
TEST_F(AddFilesTest, ANewProjectIsNeverMadeOverAnExistingOne)
{
    ProjectManagement first;
    AddFilesSetup s = setup({ makeFile(QStringLiteral("a.tvlres"), 0.0) });
    ASSERT_EQ(first.addFiles(s, nullptr).status, 0);
    const QString index = folder() + QStringLiteral("/Quay.index");
    // Taken while the first project is still open and compared after each refused attempt, so a
    // write made before the refusal would show up as a changed hash.
    const QByteArray indexBytes = sha256Of(index);
    const QByteArray gridBytes = sha256Of(first.getGridFilePath());
    const QByteArray historyBytes = sha256Of(first.getHistoryFilePath());
    for (const QString &name : { QStringLiteral("Quay"), QStringLiteral("QUAY") }) {
        ProjectManagement second;
        AddFilesSetup again = setup({ makeFile(QStringLiteral("b.tvlres"), 5.0) });
        again.projectName = name;
        EXPECT_EQ(second.addFiles(again, nullptr).status, 1) << name.toStdString();
        EXPECT_EQ(second.lastError(),
            QStringLiteral("The project '%1' already exists in '%2'.")
                .arg(name, QDir::toNativeSeparators(m_dir.path())));
        EXPECT_FALSE(second.isOpen());
        EXPECT_EQ(sha256Of(index), indexBytes);
        EXPECT_EQ(sha256Of(first.getGridFilePath()), gridBytes);
        EXPECT_EQ(sha256Of(first.getHistoryFilePath()), historyBytes);
        EXPECT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/QUAY")));
    }
    ASSERT_TRUE(first.closeProject());
    ProjectManagement reopened;
    // The list still holds a.tvlres alone, so the b.tvlres of the refused attempts has left no
    // trace in the index.
    EXPECT_EQ(reopened.openProject(index, nullptr), 0);
    EXPECT_EQ(reopened.getFileNames(false), QStringList { QStringLiteral("a.tvlres") });
}

// A point file removed while the project was closed: the project opens and says which one.
TEST_F(AddFilesTest, AProjectOpenedWithAPointFileMissingSaysSo)
{
    ProjectManagement project;
    AddFilesSetup s = setup({ makeFile(QStringLiteral("a.tvlres"), 0.0),
        makeFile(QStringLiteral("b.tvlres"), 5.0) });
    project.addFiles(s, nullptr);
    ASSERT_TRUE(project.closeProject());
    const QString gone = folder() + QStringLiteral("/b.tvlres");
    ASSERT_TRUE(QFile::remove(gone));
    // A missing point file is no reason to fail: the open returns 0, and the loss is told only
    // through the notices.
    EXPECT_EQ(project.openProject(folder() + QStringLiteral("/Quay.index"), nullptr), 0);
    EXPECT_EQ(project.takeNotices(),
        QStringList { QStringLiteral("The point file %1 is missing: its pings are not shown and "
                                     "cannot be edited.")
                          .arg(QDir::toNativeSeparators(gone)) });
}

TEST_F(AddFilesTest, AllFilesKnownImportsNothingButWritesTheGrid)
{
    ProjectManagement project;
    const QString a = makeFile(QStringLiteral("line1.tvlres"), 0.0);
    AddFilesSetup s = setup({ a });
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    const QString index = folder() + QStringLiteral("/Quay.index");
    const QByteArray before = sha256Of(index);
    // The grid is deleted so that finding it later proves the second run wrote it, although that
    // run had no file to import. The index must stay the same to the byte, while the history still
    // gets its line.
    QFile::remove(project.getGridFilePath());
    AddFilesSetup again = setup({ a });
    again.newProject = false;
    const AddFilesResult result = project.addFiles(again, nullptr);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.fileCount, 0);
    EXPECT_TRUE(result.newFileIds.empty());
    EXPECT_EQ(sha256Of(index), before);
    EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
    const QStringList lines = historyLines(project.getHistoryFilePath());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(",Files Added to Project Quay. ")));
    // line10 is no known file for having line1's prefix.
    AddFilesSetup ten = setup({ makeFile(QStringLiteral("line10.tvlres"), 20.0) });
    ten.newProject = false;
    EXPECT_EQ(project.addFiles(ten, nullptr).status, 0);
    EXPECT_EQ(project.getIndex().fileCount(), 2u);
}

TEST_F(AddFilesTest, CancelGivesFourAndStillWritesTheGrid)
{
    ProjectManagement project;
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << makeFile(QStringLiteral("c%1.tvlres").arg(i), 20.0 * i);
    AddFilesSetup s = setup(files);
    // A limit of 0 cancels at the first report of 0 percent or more, so the run is stopped as
    // early as progress allows. The grid file has to be there all the same.
    CancelAt cancel(0);
    const AddFilesResult result = project.addFiles(s, &cancel);
    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
}

TEST_F(AddFilesTest, ReimportRebuildsTheCellsAndAMissingFileCountsOneProblem)
{
    ProjectManagement project;
    const QString a = makeFile(QStringLiteral("a.tvlres"), 0.0);
    // The second file starts at x 100, far from the first, so each can be checked by cells of its
    // own: 0.5 belongs to a.tvlres and 100.5 to b.tvlres.
    AddFilesSetup s = setup({ a, makeFile(QStringLiteral("b.tvlres"), 100.0) });
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    AddFilesSetup again = setup({ a });
    again.newProject = false;
    again.reimportExisting = true;
    const AddFilesResult result = project.addFiles(again, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.area.isNull());
    // Counted once, not twice, after the re-import.
    EXPECT_EQ(hits(project, 0.5, 0.5), 1u);
    EXPECT_EQ(project.getIndex().fileCount(), 2u);

    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/b.tvlres")));
    QFile::remove(project.getGridFilePath());
    // The return value counts the files that gave a problem, here the removed b.tvlres. The
    // rebuild goes on past it: the grid is written, the cells of a.tvlres are filled and those at
    // x 100 stay empty.
    EXPECT_EQ(project.rebuildGrid(nullptr, 1), 1u);
    EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
    EXPECT_EQ(hits(project, 0.5, 0.5), 1u);
    EXPECT_EQ(hits(project, 100.5, 0.5), 0u);
}

namespace {

// One GSF ping at 52 N 3 E (UTM zone 31 north by hand: (3 + 180) / 6 = 30.5, zone 31).
QString writeGsf(const QString &path)
{
    // Each list below has one entry for each beam, so their length must follow numberOfBeams when
    // the ping is changed.
    Tvl::Decode::Gsf::SwathPing ping;
    ping.seconds = 1600000000;
    ping.longitude = 3.0;
    ping.latitude = 52.0;
    ping.numberOfBeams = 3;
    ping.heading = 0.0;
    ping.depth = { 12.0, 12.5, 13.0 };
    ping.acrossTrack = { -5.0, 0.0, 5.0 };
    ping.alongTrack = { 0.0, 0.0, 0.0 };
    ping.beamAngle = { -30.0, 0.0, 30.0 };
    ping.mrAmplitude = { 1.0, 2.0, 3.0 };
    ping.beamFlags = { 0, 0, 0 };
    Tvl::Decode::Gsf::GsfWriter writer;
    EXPECT_TRUE(writer.open(path));
    EXPECT_TRUE(writer.writePing(ping));
    EXPECT_TRUE(writer.close());
    return path;
}

} // namespace

TEST_F(AddFilesTest, ProjectCrsFromTheFirstGeographicPosition)
{
    ProjectManagement project;
    // A result file of the suite has no geographic position; the GSF file behind it does.
    AddFilesSetup s = setup({ makeFile(QStringLiteral("a.tvlres"), 0.0),
        writeGsf(sources() + QStringLiteral("/b.gsf")) });
    const AddFilesResult result = project.addFiles(s, nullptr);
    // The EPSG codes for WGS 84 / UTM north are 32600 plus the zone, so zone 31 gives 32631. The
    // first file has no position to offer, which shows that the search goes on to the next one.
    EXPECT_EQ(project.getIndex().getProjectCrs(), Tvl::Math::CRSDef(32631));
    EXPECT_EQ(result.message,
        QStringLiteral("The CRS/EPSG Code of the project was automatically detected from the "
                       "first geographical position in one of the files.\nThe code was set to "
                       "32631, WGS-84/UTM31N"));

    // A CRS given by the setup stays, also one that is no EPSG code.
    const Tvl::Math::CRSDef proj4
        = Tvl::Math::CRSDef::fromProj4(QStringLiteral("+proj=utm +zone=32"));
    int made = 0;
    for (const Tvl::Math::CRSDef &crs : { Tvl::Math::CRSDef(28992), proj4 }) {
        ProjectManagement other;
        AddFilesSetup given = setup({ sources() + QStringLiteral("/b.gsf") });
        // A project is never made over another: one folder each.
        given.projectName = QStringLiteral("Given%1").arg(++made);
        given.crs = crs;
        const AddFilesResult kept = other.addFiles(given, nullptr);
        EXPECT_EQ(other.getIndex().getProjectCrs(), crs);
        // The message belongs to a detected CRS, so it must be empty when the setup brought its
        // own, even though the GSF file holds a position that could have been used.
        EXPECT_TRUE(kept.message.isEmpty());
    }
}

TEST_F(AddFilesTest, AsciiFilesReadWithTheUserFormatOfTheGivenName)
{
    Tvl::Decode::Fmt::FormatDef format = Tvl::Decode::Fmt::makeXyzFormat(true);
    format.Description = QStringLiteral("Semicolon XYZ");
    format.Separator = QStringLiteral(";");
    Tvl::Decode::Fmt::FormatDefCollection formats;
    formats.push_back(Tvl::Decode::Fmt::makeXyzFormat(false));
    formats.push_back(format);
    const QString path = sources() + QStringLiteral("/points.dat");
    {
        // The inner block closes the file at its end, so the three lines are written out before an
        // import reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10.5;0.5;-4.0\n11.5;0.5;-4.5\n12.5;1.5;-5.0\n");
    }
    // The name is matched without regard to case, so "semicolon xyz" finds "Semicolon XYZ" and
    // reads all three lines. An unknown name gives no points at all, with no fallback to another
    // format in the collection.
    for (const auto &[name, points] :
        { std::pair<QString, uint64_t> { QStringLiteral("semicolon xyz"), 3u },
            std::pair<QString, uint64_t> { QStringLiteral("No Such Format"), 0u } }) {
        // Each pass makes a new project of the same name, which is refused while the one of the
        // pass before is still on disk.
        QDir(folder()).removeRecursively();
        ProjectManagement project;
        project.setPointFormats(formats);
        AddFilesSetup s = setup({ path });
        s.asciiFormatName = name;
        const AddFilesResult result = project.addFiles(s, nullptr);
        EXPECT_EQ(result.pointCount, points) << name.toStdString();
    }
}

TEST_F(AddFilesTest, AUserFormatChangedBetweenImportsIsReadAfresh)
{
    const Tvl::Testing::ScopedSuiteSettings suite;
    const QString formatFile
        = QDir(Tvl::AppUtil::appSettingsFolder(true)).filePath(QStringLiteral("ASCIIFormats.xml"));
    // The description stays the same on each call and only the separator changes, so the same
    // format name leads to different parsing before and after the rewrite.
    const auto writeFormat = [&](const QString &separator) {
        Tvl::Decode::Fmt::FormatDef format = Tvl::Decode::Fmt::makeXyzFormat(true);
        format.Description = QStringLiteral("Survey points");
        format.Separator = separator;
        Tvl::Decode::Fmt::FormatDefCollection formats;
        formats.push_back(format);
        return formats.writeFile(formatFile);
    };
    const auto writePoints = [&](const QString &name, const QByteArray &text) {
        QFile file(sources() + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    // One project object runs both imports, and no formats are handed to it, so they have to come
    // from the settings file. If it kept the definition read for the first import, the comma lines
    // of b.dat would be parsed with a semicolon and the count of 3 would not be reached.
    ProjectManagement project;
    ASSERT_TRUE(writeFormat(QStringLiteral(";")));
    AddFilesSetup first
        = setup({ writePoints(QStringLiteral("a.dat"), "10.5;0.5;-4.0\n11.5;0.5;-4.5\n") });
    first.asciiFormatName = QStringLiteral("Survey points");
    EXPECT_EQ(project.addFiles(first, nullptr).pointCount, 2u);

    // The wizard's Change... rewrote the format in the meantime.
    ASSERT_TRUE(writeFormat(QStringLiteral(",")));
    AddFilesSetup second = setup(
        { writePoints(QStringLiteral("b.dat"), "12.5,1.5,-5.0\n13.5,1.5,-5.5\n14.5,0.5,-6.0\n") });
    second.newProject = false;
    second.asciiFormatName = QStringLiteral("Survey points");
    EXPECT_EQ(project.addFiles(second, nullptr).pointCount, 3u);
}

TEST_F(AddFilesTest, SelectedAreaKeepsThePointsInsideOrOutside)
{
    // Filter 1 keeps what lies inside the area and filter 2 what lies outside. Of the 20 soundings
    // in b.tvlres, 2 pings * 2 = 4 are inside, which leaves 16.
    for (const auto &[filter, expected] : { std::pair<int, uint32_t> { 1, 4u }, { 2, 16u } }) {
        QDir(folder()).removeRecursively();
        ProjectManagement project;
        // This first import only makes the project that the area is added to. Its points start at
        // x 100, well away from the area.
        AddFilesSetup first = setup({ makeFile(QStringLiteral("a.tvlres"), 100.0) });
        ASSERT_EQ(project.addFiles(first, nullptr).status, 0);
        Tvl::Util::GeometryEntry area;
        area.line = Tvl::Math::PolyLine3D::fromRect(Tvl::Math::Rect2D(2.0, 2.0, 4.0, 0.0));
        area.id = 7;
        // The setup carries nothing but the id of the area, so the area itself must be among the
        // selected ones of the project before the import starts.
        project.selectedAreas().add(area, false, false);
        // Pings at x 0.5 .. 9.5: those at 2.5 and 3.5 lie in the area, 2 soundings each.
        AddFilesSetup s = setup({ makeFile(QStringLiteral("b.tvlres"), 0.0) });
        s.newProject = false;
        s.areaFilter = filter;
        s.areaId = 7;
        const AddFilesResult result = project.addFiles(s, nullptr);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.pointCount, expected) << filter;
    }
}

TEST_F(AddFilesTest, PlannedLinesFollowThePointFiles)
{
    ProjectManagement project;
    AddFilesSetup s = setup({ makeFile(QStringLiteral("a.tvlres"), 0.0),
        makeFile(QStringLiteral("b.tvlres"), 20.0) });
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    const Tvl::Planning::PlannedLineList &lines = project.plannedLines().fileLines();
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.lineAt(0)->name(), QStringLiteral("<Empty>"));
    EXPECT_EQ(lines.lineAt(0)->id(), 1);
    EXPECT_EQ(lines.lineAt(1)->id(), 2);
    // The line that stays keeps its id 2 and is not renumbered, although it is now the first in
    // the list. Positions and ids therefore differ once a file has been removed, and closing the
    // project empties the list.
    project.removeFiles({ QStringLiteral("a.tvlres") });
    ASSERT_EQ(project.plannedLines().fileLineCount(), 1);
    EXPECT_EQ(project.plannedLines().fileLines().lineAt(0)->id(), 2);
    project.closeProject();
    EXPECT_EQ(project.plannedLines().fileLineCount(), 0);
}

TEST_F(AddFilesTest, QpdConverterMissingOrFailingGivesSixOrSeven)
{
    const QString bin = m_dir.path() + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/Kestrow");
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(TVL_IMPORT_TEST_DATA_DIR "/KestrowStandIn.sh"),
        program));
    // The copy must be executable by its owner, or the runner could not start it and the cases
    // that expect the converter to run would fail.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WriterFixtures::writeResultFile(bin + QStringLiteral("/fixture.tvlres"),
        { makePing(1.0e9, 10.0, 20.0, { { { 11.0, 21.0 }, -4.0 } }) }));
    const auto qpd = [this](const QString &name, int exitCode) {
        const QString path = sources() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("exit=%1\ndelay=0\n").arg(exitCode).toLatin1());
        return path;
    };
    struct Case
    {
        QString converter;
        QStringList files;
        int status;
    };
    // A missing converter gives 6 even though its file asks for success. One failing file is
    // enough for 7, also when the next one converts: b.qpd asks for exit code 3 and c.qpd for 0.
    const Case cases[] = {
        { bin + QStringLiteral("/NoSuchConverter"), { qpd(QStringLiteral("a.qpd"), 0) }, 6 },
        { program, { qpd(QStringLiteral("b.qpd"), 3), qpd(QStringLiteral("c.qpd"), 0) }, 7 },
        { program, { qpd(QStringLiteral("d.qpd"), 3) }, 7 },
        { program, { qpd(QStringLiteral("e.qpd"), 0) }, 0 },
    };
    for (const Case &c : cases) {
        QDir(folder()).removeRecursively();
        ProjectManagement project;
        PointImportRunner runner;
        // The runner is set up in full and then handed to the project, and both must happen before
        // addFiles, which starts the converter.
        runner.setConverterProgram(c.converter);
        project.setImportRunner(runner);
        AddFilesSetup s = setup(c.files);
        const AddFilesResult result = project.addFiles(s, nullptr);
        EXPECT_EQ(result.status, c.status) << c.files.join(QLatin1Char(' ')).toStdString();
        // Whatever the outcome, the project opens with what was imported.
        EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
        ASSERT_TRUE(project.closeProject());
        // The result of openProject is a set of bits. Only the one for a failed index is tested,
        // so other bits may be set without failing the case.
        EXPECT_EQ(project.openProject(folder() + QStringLiteral("/Quay.index"), nullptr)
                & ProjectManagement::OpenIndexFailed,
            0);
    }
}

// A line imported again, its file the project's own kind and so copied as it is, the run
// cancelled while it is read (its copy made meanwhile): the line did not come in, so the project
// keeps its point file as the index knows it, and the rebuild reads it whole.
TEST_F(AddFilesTest, ACancelledReimportKeepsThePointFileTheIndexKnows)
{
    // Writes to the same source path on every call, so the second call replaces the first file.
    // The project then sees the line it already knows, but with 3000 pings in place of 6000, and a
    // point file taken over by mistake would change the hash.
    const auto line = [this](int pings) {
        std::vector<Tvl::Data::PingResult> list;
        for (int p = 0; p < pings; ++p) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int b = 0; b < 16; ++b)
                beams.push_back({ { p * 0.1, b * 0.25 }, -10.0 - 0.01 * b });
            list.push_back(makePing(1.7e9 + p, p * 0.1, 2.0, beams));
        }
        const QString path = sources() + QStringLiteral("/a.tvlres");
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, list));
        return path;
    };
    ProjectManagement project;
    AddFilesSetup s = setup({ line(6000) });
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    const QString kept = folder() + QStringLiteral("/a.tvlres");
    const QByteArray before = sha256Of(kept);
    // Without this check a missing point file would hash to an empty array before and after, and
    // the comparison below would pass for nothing.
    ASSERT_FALSE(before.isEmpty());

    AddFilesSetup again = setup({ line(3000) });
    again.newProject = false;
    again.reimportExisting = true;
    CancelAt cancel(30);
    EXPECT_EQ(project.addFiles(again, &cancel).status, 4);
    EXPECT_EQ(sha256Of(kept), before);
    // The unfinished copy must be gone too, so a cancelled run leaves only the old point file.
    EXPECT_FALSE(QFileInfo::exists(kept + QStringLiteral(".part")));
    // The mark is taken before the rebuild, so the list asked for afterwards tells which point
    // files could not be read since then. An empty list, together with 0 problems, means the kept
    // file still fits the index.
    const quint64 mark = project.pointFileMark();
    EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
    EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty())
        << project.unreadPointFiles(mark).join(QLatin1Char('\n')).toStdString();
}

namespace {

// Cancels the run once every one of the files has been written anew (their tasks done, waiting
// to be taken behind a longer one).
class CancelOnceWritten : public Tvl::Util::IProgress
{
public:
    explicit CancelOnceWritten(const QStringList &paths)
        : m_paths(paths)
    {
        // The hashes to compare with are taken here, so the object must be made after the first
        // import and just before the run it is to cancel. Made earlier, it would take the files of
        // the first import for the new ones.
        for (const QString &path : paths)
            m_before << sha256Of(path);
    }
    bool setProgress(int) override
    {
        // The first file that is still unchanged ends the check, and the run goes on until a later
        // report. Once all differ, the cancel is kept: further calls skip the loop, hash nothing
        // and return true.
        for (int i = 0; i < m_paths.size() && !m_cancelled; ++i) {
            if (sha256Of(m_paths.at(i)) == m_before.at(i))
                return false;
        }
        m_cancelled = true;
        return true;
    }
    bool isCancelled() override { return m_cancelled; }

private:
    QStringList m_paths;
    QList<QByteArray> m_before;
    bool m_cancelled = false;
};

} // namespace

// Lines imported again, the first one long, the run cancelled while it is read and the shorter
// lines after it are done. Whatever came in is the index's, whatever did not is
// kept as it was: the rebuild reads every point file whole and as the index knows it.
TEST_F(AddFilesTest, ACancelledReimportOfManyLinesLeavesEachFileAsTheIndexKnowsIt)
{
    const auto line = [this](const QString &name, int pings, double y) {
        std::vector<Tvl::Data::PingResult> list;
        for (int p = 0; p < pings; ++p) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int b = 0; b < 16; ++b)
                beams.push_back({ { p * 0.1, y + b * 0.25 }, -10.0 - 0.01 * b });
            list.push_back(makePing(1.7e9 + p, p * 0.1, y + 2.0, beams));
        }
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, list));
        return path;
    };
    const auto lines = [&line](int first, int others) {
        QStringList files { line(QStringLiteral("a.tvlres"), first, 0.0) };
        for (int i = 1; i < 8; ++i)
            files << line(QStringLiteral("l%1.tvlres").arg(i), others, 10.0 * i);
        return files;
    };
    // Both ways a point file can come into the project are run: with the rejected soundings
    // included it is copied as it is, without them it is written anew.
    for (const bool copied : { true, false }) {
        SCOPED_TRACE(copied ? "copied" : "written anew");
        ProjectManagement project;
        AddFilesSetup s = setup(lines(4000, 200));
        s.includeRejected = copied;
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);

        // Every line gets another number of pings than in the first import, 8000 for 4000 and 100
        // for 200, so old and new files cannot be mistaken for each other. The long first line is
        // still being read when the seven short ones are done, which is the moment the cancel
        // waits for.
        AddFilesSetup again = setup(lines(8000, 100));
        again.includeRejected = copied;
        again.newProject = false;
        again.reimportExisting = true;
        // Each shorter line is in place, once its track is.
        QStringList shorter;
        for (int i = 1; i < 8; ++i)
            shorter << folder() + QStringLiteral("/l%1.track").arg(i);
        CancelOnceWritten cancel(shorter);
        EXPECT_EQ(project.addFiles(again, &cancel).status, 4);
        const quint64 mark = project.pointFileMark();
        EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
        EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty())
            << project.unreadPointFiles(mark).join(QLatin1Char('\n')).toStdString();
        const QString index = project.getIndexFilePath();
        ASSERT_TRUE(project.closeProject());
        // The check is repeated after a close and a new open, since the index in memory could
        // agree with the files while the one saved to disk does not.
        ASSERT_EQ(project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
        EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty())
            << project.unreadPointFiles(mark).join(QLatin1Char('\n')).toStdString();
        project.closeProject();
        // The next pass makes a new project in the same folder, so the folder must be gone by
        // then. The project is closed first, so that its files are no longer in use.
        QDir(folder()).removeRecursively();
    }
}
