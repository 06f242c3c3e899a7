/*
 * Checks that the flags of a cleaned project reach the files an export writes, and that failures
 * are reported. The fixture adds three source files to a project, then rewrites the project's own
 * point files with the same pings carrying reject flags, so the two sides differ in flags alone.
 * Tests pass entries pairing a project file id with a source path to PointEditsExport, then
 * compare the EDIT_ copies, the messages and the return value. One test sends the project's pings
 * through the GSF and RwsRaai exporters instead, and the XYZ test builds its own project without
 * the fixture.
 */
#include "project/PointEditsExport.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPingQuery.h"
#include "testing/CancelAtCall.h"

#include "WriterFixtures.h"

#include "decode/export/PointExporterFactory.h"
#include "decode/files/ExportSourceFile.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "decode/gsf/GsfFile.h"
#include "decode/sp/PingResultIterator.h"
#include "util/IProgress.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using WriterFixtures::makePing;
using WriterFixtures::readResultFile;

namespace {

using CancelAtCall = Tvl::Testing::CancelAtCall;

// Pings along x with two soundings each.
std::vector<Tvl::Data::PingResult> linePings(double y, int count)
{
    // With y = 3 * f and count = 2 + f, as the fixture calls it, files 0, 1 and 2 get 2, 3 and 4
    // pings. The first makePing arguments then start 0, 30 and 60 above 1.7e9, so they do not
    // collide between files.
    std::vector<Tvl::Data::PingResult> pings;
    for (int i = 0; i < count; ++i) {
        pings.push_back(makePing(1.7e9 + 10 * y + i, i, y,
            { { { i + 0.1, y + 0.2 }, -4.0 }, { { i + 0.1, y + 0.4 }, -4.5 } }));
    }
    return pings;
}

// The three lists run in parallel: for file f, m_files holds the source, m_projectFiles the
// project's point file and m_entries the export request that joins them. Tests index them with one
// f, so they must be filled in the same order.
class PointEditsExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(sources()));
        const QStringList names { "a.tvlres", "b.tvlres", "c.tvlres" };
        for (int f = 0; f < 3; ++f) {
            const QString path = sources() + QLatin1Char('/') + names[f];
            ASSERT_TRUE(WriterFixtures::writeResultFile(path, linePings(3.0 * f, 2 + f)));
            m_files << path;
        }
        // The files are added while their flags are still zero. Reject flags are written
        // afterwards and only into the project's files, so a flag found in an exported copy must
        // have come from the project.
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Haven");
        s.gridCellSize = 1.0;
        s.files = m_files;
        s.newProject = true;
        s.lastFolder = sources();
        ASSERT_EQ(m_project.addFiles(s, nullptr).status, 0);

        // The cleaning, as the project's point files hold it.
        const Tvl::Sp::Index &index = m_project.getIndex();
        for (int f = 0; f < 3; ++f) {
            // The id is looked up by name rather than assumed from the order in which the files
            // were added.
            const auto entry = index.findFileByName(names[f]);
            ASSERT_NE(entry, index.end());
            std::vector<Tvl::Data::PingResult> pings = linePings(3.0 * f, 2 + f);
            // Two soundings per file become rejected (bit 0x01): the second beam of the first ping
            // and the first beam of the last. File 0, with 2 pings, then reads 0, 5, 1, 0 in beam
            // order, which is why tests look at positions 1 and size - 2.
            pings[0].beams[1].flags = 0x01 | 0x04;
            pings.back().beams[0].flags = 0x01;
            ASSERT_TRUE(WriterFixtures::writeResultFile(index.getFilePath(entry), pings));
            // An entry is the project's file id, the source's file type and the source's path, in
            // that order.
            m_entries.push_back({ entry->first, 1, m_files[f] });
            m_projectFiles << index.getFilePath(entry);
        }
    }
    QString sources() const { return m_dir.path() + QStringLiteral("/src"); }

    QTemporaryDir m_dir;
    ProjectManagement m_project;
    QStringList m_files;
    QStringList m_projectFiles;
    std::vector<PointEditsExport::Entry> m_entries;
};

// Lists the flags ping by ping, so beam b of ping p stands at 2 * p + b for the two-beam pings
// used here. Comparing two such lists also compares the number of soundings.
std::vector<quint8> flagsOf(const QString &path)
{
    std::vector<quint8> flags;
    for (const Tvl::Data::PingResult &ping : readResultFile(path)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            flags.push_back(beam.flags);
    }
    return flags;
}

} // namespace

TEST_F(PointEditsExportTest, ClonesTakeTheProjectsFlags)
{
    EXPECT_EQ(PointEditsExport::cloneFilePath("/d/src/a.tvlres"), QString("/d/src/EDIT_a.tvlres"));
    // an older clone is replaced
    QFile old(sources() + "/EDIT_b.tvlres");
    // Three bytes cannot pass for a result file: if this copy were kept, both the flag and the
    // size comparison below would fail.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // Byte copies of the sources, for cmp to compare with afterwards.
    QStringList before;
    // The copies must be taken before the export runs, or they would record its effects too.
    for (int f = 0; f < 3; ++f) {
        before << m_files[f] + QStringLiteral(".before");
        ASSERT_TRUE(QFile::copy(m_files[f], before.last()));
    }
    // The set holds system ids, as the XYZ test fills it from the index. The last argument asks
    // for copies; with false the edits go into the named file itself.
    PointEditsExport exporter(m_entries, { 1 }, true);
    ASSERT_TRUE(exporter.run(m_project, nullptr)) << exporter.messages().join('\n').toStdString();
    for (int f = 0; f < 3; ++f) {
        QProcess cmp;
        // cmp exits with 0 only for identical files, so a changed byte outside the flags is caught
        // as well. If the program cannot be started, waitForFinished returns false and the test
        // stops there.
        cmp.start(QStringLiteral("cmp"), { before[f], m_files[f] });
        ASSERT_TRUE(cmp.waitForFinished(30000));
        EXPECT_EQ(cmp.exitCode(), 0) << m_files[f].toStdString();
    }
    for (int f = 0; f < 3; ++f) {
        const QString clone = PointEditsExport::cloneFilePath(m_files[f]);
        ASSERT_TRUE(QFileInfo::exists(clone)) << f;
        const std::vector<quint8> flags = flagsOf(clone);
        EXPECT_EQ(flags, flagsOf(m_projectFiles[f])) << f;
        EXPECT_EQ(flags[1], 0x05);
        EXPECT_EQ(flags[flags.size() - 2], 0x01);
        // the source itself is untouched
        for (quint8 flag : flagsOf(m_files[f]))
            EXPECT_EQ(flag, 0);
        // Only flag values may differ from the source, so the copy can be neither longer nor
        // shorter.
        EXPECT_EQ(QFileInfo(clone).size(), QFileInfo(m_files[f]).size());
    }
    EXPECT_EQ(PointEditsExport::resultText(true, {}), QString("Export of Edits was successful."));
}

// A folder where the copy goes is not a copy: it is left where and as it is, and the export
// of that file fails.
TEST_F(PointEditsExportTest, AFolderInTheCopysPlaceIsLeftAsItIs)
{
    const QString clone = PointEditsExport::cloneFilePath(m_files[0]);
    // Creating the subfolder makes the copy's own path a folder with content, which shows
    // afterwards whether it was emptied or moved.
    ASSERT_TRUE(QDir().mkpath(clone + QStringLiteral("/inside")));
    PointEditsExport exporter({ m_entries[0] }, { 1 }, true);
    EXPECT_FALSE(exporter.run(m_project, nullptr));
    EXPECT_EQ(exporter.messages(),
        QStringList { m_files[0] + QStringLiteral(" - Failed Creation of Clone File ") + clone });
    EXPECT_TRUE(QFileInfo(clone + QStringLiteral("/inside")).isDir());
    EXPECT_FALSE(QFileInfo::exists(clone + QStringLiteral(".previous")));
}

// A file of the user's own named as the copy's earlier one ("EDIT_" name ".previous") is not
// taken for it: exported into a copy with or without an earlier copy there, it stays as it was,
// and nothing else is left beside the sources or in the project's folder.
TEST_F(PointEditsExportTest, AUsersOwnPreviousFileBesideTheCopyIsLeftAsItIs)
{
    const QString clone = PointEditsExport::cloneFilePath(m_files[0]);
    const QString own = clone + QStringLiteral(".previous");
    const QByteArray ownBytes = QByteArrayLiteral("the user's own file");
    // The order matters little, as each pass rewrites the user's file and starts by removing the
    // copy the previous pass left.
    for (const bool earlier : { false, true }) {
        SCOPED_TRACE(earlier ? "an earlier copy there" : "no copy there");
        QFile::remove(clone);
        {
            // The inner block closes the file, and so flushes it, before the export runs.
            QFile file(own);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(ownBytes), ownBytes.size());
        }
        if (earlier) {
            QFile file(clone);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write("what an earlier export left"), 27);
        }
        PointEditsExport exporter({ m_entries[0] }, { 1 }, true);
        EXPECT_TRUE(exporter.run(m_project, nullptr)) << exporter.messages().join('\n').toStdString();
        QFile kept(own);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), ownBytes);
        EXPECT_EQ(flagsOf(clone), flagsOf(m_projectFiles[0]));
        // Hidden files are listed too, so a temporary file with a leading dot would also show up
        // as left behind.
        QStringList beside = QDir(sources()).entryList(QDir::Files | QDir::Hidden);
        // The sort is case sensitive, which puts the EDIT_ names before the lower-case ones, as in
        // the expected list.
        beside.sort();
        EXPECT_EQ(beside,
            QStringList({ "EDIT_a.tvlres", "EDIT_a.tvlres.previous", "a.tvlres", "b.tvlres",
                "c.tvlres" }));
        // The walk starts at the temporary folder, so it covers the project's folder and the
        // sources alike.
        QDirIterator project(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (project.hasNext()) {
            const QString file = project.next();
            EXPECT_FALSE(file.endsWith(QStringLiteral(".aside"))) << file.toStdString();
        }
    }
}

TEST_F(PointEditsExportTest, CancelMessagesCountTheFilesDone)
{
    // files of 2, 3 and 4 pings: the sixth progress call is the third file's first
    PointEditsExport third(m_entries, { 1 }, true);
    // The first two files take 2 + 3 = 5 calls, so both are complete when the sixth asks to stop.
    CancelAtCall atThird(6);
    EXPECT_FALSE(third.run(m_project, &atThird));
    EXPECT_EQ(third.messages(), QStringList { "Operation cancelled, 2 file(s) exported." });

    // Stopped at the very first call, with no file complete, the message leaves the count out
    // instead of saying 0.
    PointEditsExport first(m_entries, { 1 }, true);
    CancelAtCall atFirst(1);
    EXPECT_FALSE(first.run(m_project, &atFirst));
    EXPECT_EQ(first.messages(), QStringList { "Operation cancelled." });
}

TEST_F(PointEditsExportTest, ProblemsAreCollected)
{
    // The three good entries come first and add no message. Each entry after them fails for a
    // different reason, and the run goes on to the next, so the messages follow the order of the
    // entries.
    std::vector<PointEditsExport::Entry> entries = m_entries;
    // The source exists, but no file in the index has this id.
    entries.push_back({ 999, 1, m_files[0] });
    entries.push_back({ m_entries[0].fileId, 1, sources() + "/gone.tvlres" });
    // LAS files are never cloned; an entry said to be LAS whose file is none fails to load
    entries.push_back({ m_entries[1].fileId, 6, m_files[1] });
    PointEditsExport exporter(entries, { 1 }, true);
    EXPECT_FALSE(exporter.run(m_project, nullptr));
    EXPECT_EQ(exporter.messages(),
        (QStringList { m_files[0] + " - Spatial Index Not Found",
            sources() + "/gone.tvlres - File Does Not Exist",
            m_files[1] + " - Failed to Load" }));
    // The text has one line break per message.
    EXPECT_EQ(PointEditsExport::resultText(false, exporter.messages()).count('\n'), 3);
    // At most 20 messages are listed. Of 23, numbered 0 to 22, the last one shown is 19 and the
    // remaining 23 - 20 = 3 are only counted.
    QStringList many;
    for (int i = 0; i < 23; ++i)
        many << QString::number(i);
    EXPECT_TRUE(PointEditsExport::resultText(false, many).endsWith("\n19\n+ 3 more."));
}

// The project opened again, then one of its point files removed or replaced by another program:
// the edits of its pings cannot be had, and the export says so rather than report success.
TEST_F(PointEditsExportTest, APointFileRemovedOrReplacedIsNotExportedAsSuccess)
{
    for (const bool replaced : { false, true }) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        ASSERT_EQ(m_project.openProject(m_project.getIndexFilePath(), nullptr), 0);
        const QString pointFile = m_projectFiles[0];
        const QString kept = pointFile + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(pointFile, kept));
        if (replaced) {
            // The replacement has the same bytes as the file the project opened, so comparing
            // contents would not reveal it. It is still refused, as it is another file.
            ASSERT_TRUE(QFile::copy(kept, pointFile));
        }
        PointEditsExport exporter({ m_entries[0] }, { 1 }, true);
        EXPECT_FALSE(exporter.run(m_project, nullptr));
        // The count is that of the file's pings, 2 for file 0, and the message starts with the
        // copy's path, not the source's.
        EXPECT_EQ(exporter.messages(),
            QStringList { PointEditsExport::cloneFilePath(m_files[0])
                + QStringLiteral(" - 2 ping(s) could not be read from the project's point file "
                                 "%1, their edits not written")
                      .arg(QDir::toNativeSeparators(pointFile)) })
            << exporter.messages().join('\n').toStdString();
        // In the removed case there is nothing to delete, so the result is not checked. The path
        // must be free, because QFile::rename does not overwrite an existing file.
        QFile::remove(pointFile);
        ASSERT_TRUE(QFile::rename(kept, pointFile));
    }
}

TEST_F(PointEditsExportTest, DisabledFileExportsNothingWithoutMessage)
{
    // Disabling a file is a choice, not a failure: run still returns true, and the file after it
    // is exported as usual.
    m_project.getIndex().setFileEnabled(m_entries[1].fileId, false);
    PointEditsExport exporter(m_entries, { 1 }, true);
    EXPECT_TRUE(exporter.run(m_project, nullptr)) << exporter.messages().join('\n').toStdString();
    // the clone is made, but no ping goes into it
    EXPECT_EQ(flagsOf(PointEditsExport::cloneFilePath(m_files[1])), flagsOf(m_files[1]));
    EXPECT_EQ(flagsOf(PointEditsExport::cloneFilePath(m_files[2])), flagsOf(m_projectFiles[2]));
}

namespace {

// Every ping of the project's enabled files, through the store's query and the file cache.
std::vector<Tvl::Data::PingResult> projectPings(ProjectManagement &project)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (const auto &[id, entry] : project.getIndex().entries()) {
        Tvl::Sp::FileQueryResults found;
        // A file that yields no query is passed over, so callers should check the number of pings
        // they get back.
        if (!project.getIndex().readPingsOfFile(found, id))
            continue;
        const Tvl::Sp::PingQuery query = toPingQuery(found);
        Tvl::Sp::PingResultIterator it(query, project.fileCache());
        while (it.next())
            pings.push_back(it.ping());
    }
    return pings;
}

} // namespace

TEST_F(PointEditsExportTest, CleanedProjectToGsfAndBbh)
{
    using Tvl::Decode::IPointExporter;
    const std::vector<Tvl::Data::PingResult> pings = projectPings(m_project);
    // 2 + 3 + 4 pings. With two soundings each that makes 18, of which the fixture rejected two
    // per file, leaving 12 accepted.
    ASSERT_EQ(pings.size(), 9u);
    size_t accepted = 0;
    for (const Tvl::Data::PingResult &ping : pings) {
        // Only bit 0 decides, so flags 0x05 and 0x01 both count as rejected.
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            accepted += (beam.flags & 1) ? 0 : 1;
    }
    ASSERT_EQ(accepted, 18u - 6u);

    // GSF of the accepted soundings: every accepted beam is in the file
    const QString gsfPath = m_dir.filePath("Haven.gsf");
    auto gsf
        = Tvl::Decode::createPointExporter(Tvl::Decode::FileType::Gsf, Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(gsf);
    ASSERT_TRUE(
        gsf->open(gsfPath, IPointExporter::ModeCreate, IPointExporter::SelectAccepted, true));
    for (const Tvl::Data::PingResult &ping : pings)
        gsf->writePing(ping);
    // The file is closed before it is read back, so that everything written is on disk.
    ASSERT_TRUE(gsf->close(IPointExporter::CloseNormal));
    Tvl::Decode::Gsf::GsfFile file;
    ASSERT_TRUE(file.open(gsfPath));
    Tvl::Decode::Gsf::Records records;
    quint32 id = 0;
    size_t beams = 0;
    // The loop reads records of all kinds until read returns zero or less; only ping records carry
    // beams to count. A total of 12 with all flags zero shows that rejected beams were dropped,
    // not written with a flag.
    while (file.read(Tvl::Decode::Gsf::RecordNext, id, records) > 0) {
        if (id == Tvl::Decode::Gsf::RecordSwathBathymetryPing) {
            beams += size_t(records.ping.numberOfBeams);
            for (quint8 flag : records.ping.beamFlags)
                EXPECT_EQ(flag, 0);
        }
    }
    EXPECT_EQ(beams, accepted);

    // BBH per planned line: the files carry no line, so one file each
    auto bbh
        = Tvl::Decode::createPointExporter(Tvl::Decode::FileType::RwsRaai, Tvl::Math::CRSDef());
    ASSERT_TRUE(bbh);
    const QString folder = m_dir.filePath("bbh");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(bbh->open(
        folder + "/out.pts", IPointExporter::ModeCreate, IPointExporter::SelectAccepted, false));
    for (const auto &[fileId, entry] : m_project.getIndex().entries()) {
        // The source is set before its pings are written, since the exporter starts a new output
        // per source here. The default ExportSourceFile names no line.
        bbh->setSourceFile(fileId, Tvl::Decode::ExportSourceFile());
        for (const Tvl::Data::PingResult &ping : pings) {
            if (ping.fileId == fileId)
                bbh->writePing(ping);
        }
    }
    EXPECT_TRUE(bbh->close(IPointExporter::CloseNormal));
    const QStringList written = QDir(folder).entryList(QDir::Files);
    // The name given to open, out.pts, does not appear: only its folder is used for the outputs.
    EXPECT_EQ(written, (QStringList { "NoLine1", "NoLine2", "NoLine3" }));
    int lines = 0;
    for (const QString &name : written) {
        QFile text(folder + '/' + name);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        lines += text.readAll().count('\n');
    }
    // One text line per accepted sounding: 2, 4 and 6 from the three files, 12 together.
    EXPECT_EQ(size_t(lines), accepted);
}

// XYZ lines have no place for a point state: the export says so once for each such file.
TEST(PointEditsExportKindsTest, XyzFilesSayTheyHoldNoPointStates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    // The x values are 0 to 3 in part1 and 10 to 13 in part2, so the two files do not overlap.
    for (int f = 0; f < 2; ++f) {
        files << dir.filePath(QStringLiteral("part%1.xyz").arg(f + 1));
        QFile xyz(files.last());
        ASSERT_TRUE(xyz.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4; ++i)
            xyz.write(
                QStringLiteral("%1.000,%2.000,-5.250\r\n").arg(10 * f + i).arg(20).toLatin1());
    }
    ProjectManagement project;
    AddFilesSetup s;
    s.fileType = Tvl::Decode::FileType::Xyz;
    s.parentFolder = dir.path();
    s.projectName = QStringLiteral("Shoal");
    s.gridCellSize = 1.0;
    s.files = files;
    s.newProject = true;
    s.lastFolder = dir.path();
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    std::vector<PointEditsExport::Entry> entries;
    QStringList clones;
    for (const auto &[id, entry] : project.getIndex().entries()) {
        for (const QString &path : files) {
            // The stored name need not equal the source's name, so only its start is compared.
            // That is unambiguous here because neither of part1 and part2 is the beginning of the
            // other.
            if (QString::fromStdWString(entry.name).startsWith(QFileInfo(path).baseName())) {
                entries.push_back({ id, Tvl::Decode::FileType::Xyz, path });
                clones << PointEditsExport::cloneFilePath(path);
            }
        }
    }
    ASSERT_EQ(entries.size(), 2u);

    // The ids are taken from the project, so no ping is left out for belonging to an unlisted
    // system.
    std::set<int32_t> systems;
    const Tvl::Data::ESSystemInfoContainer known = project.getIndex().getSystemInfo();
    for (const auto &[id, info] : known.systems())
        systems.insert(id);
    PointEditsExport exporter(entries, systems, true);
    // The export counts as failed although heights were written, because the edits themselves
    // could not be stored.
    EXPECT_FALSE(exporter.run(project, nullptr));
    for (const QString &clone : clones) {
        EXPECT_EQ(exporter.messages().count(clone
                      + QStringLiteral(" - Format Holds No Point States, Only Heights Written")),
            1)
            << exporter.messages().join('\n').toStdString();
    }
}
