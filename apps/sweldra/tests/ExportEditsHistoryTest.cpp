// Export Edits across a project's history: a project made by raw processing and opened again,
// own result files that the import wrote anew, and sources in more than one folder, put back
// from a backup, or changed by another program.

#include "shell/commands/ProjectEditsCommands.h"

#include "EditSourceFiles.h"
#include "RawPluginStub.h"
#include "SessionEndDuringRun.h"
#include "WindowlessCommandContext.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"
#include "project/PointEditsExport.h"
#include "shell/DiaExportEdits.h"
#include "util/ByteWriter.h"
#include "util/areas/GeometryEntry.h"
#include "util/widgets/AppProgress.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QDateTime>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace EditSourceFiles;

// Scratch settings in a folder of their own.
struct ScratchFolder
{
    ScratchFolder()
    {
        Tvl::AppUtil::initProgress(nullptr);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }

    QTemporaryDir dir;
};

// Stands in for the raw-data plug-in: each raw file gives a result file named after it in the
// output folder ("line2.all" gives "line2.all.tvlres"), written as raw processing writes
// one, whose header carries no type mark.
class RawProcessing : public RawPluginStub
{
public:
    explicit RawProcessing(QByteArray result)
        : m_result(std::move(result))
    { }

    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &settings, const QStringList &files, Tvl::Util::IProgress *) override
    {
        Tvl::Plugin::ExecuteResult result;
        for (const QString &raw : files) {
            const QString path = settings.value(QStringLiteral("OutputFolder")).toString()
                + QLatin1Char('/') + QFileInfo(raw).fileName() + QStringLiteral(".tvlres");
            QFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(m_result) == m_result.size())
                result.resultFiles << path;
        }
        return result;
    }

private:
    QByteArray m_result;
};

// A height edit of 0.5 m on the third ping of the file, as an edit in the program stores it.
bool raiseThirdPing(ProjectManagement &project, qint32 fileId)
{
    std::vector<PingResult> pings = projectPings(project, fileId);
    if (pings.size() < 3)
        return false;
    pings[2].verticalCorrection = 0.5f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    return storeEdits(project, pings);
}

// Export Edits from the folder, every file of the dialog selected, in place; what was told.
QStringList exportFrom(WindowlessCommandContext &context, const QString &folder,
    std::vector<PointEditsExport::Entry> *selected = nullptr)
{
    QString kept = folder;
    ProjectEditsCommands commands { context, context.runner(), kept, {} };
    context.told.clear();
    context.answer = [selected](QDialog &d) {
        auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->OnStartup();
        if (selected != nullptr)
            *selected = dialog->selectedFiles();
        dialog->accept();
    };
    commands.exportEdits();
    return context.told;
}

const QStringList success { QStringLiteral("Export of Edits was successful.") };

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Raw processing names each result after its raw file; after the project is saved, closed and
// opened again every result is still its own result file, paired with a file of its own name
// and taking its edit.
TEST(ExportEditsHistoryTest, RawProcessedResultsKeepTheirTypeAfterAReopenAndTakeTheirEdits)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    const QTemporaryDir &dir = scratch.dir;
    const SourceFile result = ownResultFile(6);
    ASSERT_FALSE(result.bytes.isEmpty());
    RawProcessing plugin(result.bytes);
    const QStringList rawNames { "line2.all", "line3.kmall", "line4.s7k", "line5.xtf" };
    QStringList raws;
    for (const QString &name : rawNames) {
        raws << writeSource(dir, name, "raw recording of " + name.toLatin1());
        ASSERT_FALSE(raws.back().isEmpty());
    }

    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    project.setRawDataPluginSource([&plugin] { return &plugin; });
    AddFilesSetup setup = projectSetup(dir, raws);
    setup.rawData = true;
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    ASSERT_EQ(project.getIndex().entries().size(), size_t(rawNames.size()));
    // The results as raw processing wrote them, kept beside the raw files.
    for (auto entry = project.getIndex().entries().begin(); entry != project.getIndex().end();
         ++entry) {
        const QString name = QString::fromStdWString(entry->second.name);
        EXPECT_EQ(entry->second.fileType, Tvl::Decode::FileType::TvlResult) << name.toStdString();
        ASSERT_TRUE(QFile::copy(project.getIndex().getFilePath(entry), dir.filePath("src/" + name)));
    }
    const QString indexPath = project.getIndex().indexFilePath();
    ASSERT_TRUE(project.closeProject());
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    ASSERT_EQ(project.getIndex().entries().size(), size_t(rawNames.size()));

    for (const auto &[id, entry] : project.getIndex().entries()) {
        EXPECT_EQ(entry.fileType, Tvl::Decode::FileType::TvlResult)
            << QString::fromStdWString(entry.name).toStdString();
        ASSERT_TRUE(raiseThirdPing(project, id));
    }
    project.saveProject();
    ASSERT_TRUE(project.closeProject());
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);

    std::vector<PointEditsExport::Entry> selected;
    EXPECT_EQ(exportFrom(context, dir.filePath("src"), &selected), success);
    ASSERT_EQ(selected.size(), size_t(rawNames.size()));
    for (const PointEditsExport::Entry &file : selected) {
        EXPECT_EQ(file.fileKind, Tvl::Decode::FileType::TvlResult) << file.path.toStdString();
        EXPECT_TRUE(rawNames.contains(QFileInfo(file.path).completeBaseName()))
            << file.path.toStdString();
        EXPECT_EQ(QFileInfo(file.path).suffix(), "tvlres") << file.path.toStdString();
    }

    // The third ping's record: its vertical correction 0.5 (float at 58) and the flag that
    // applies it (bit 0x1 of the word at 78); no other byte of the file.
    const std::vector<PingResult> pings = WriterFixtures::readResultFile(
        dir.filePath("src/" + rawNames.front() + ".tvlres"));
    ASSERT_GE(pings.size(), 3u);
    const qint64 at = pings[2].recordPosition;
    for (const QString &name : rawNames) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(contents(dir.filePath("src/" + name)), "raw recording of " + name.toLatin1());
        const QByteArray after = contents(dir.filePath("src/" + name + ".tvlres"));
        ASSERT_EQ(after.size(), result.bytes.size());
        EXPECT_EQ(qFromLittleEndian<float>(after.constData() + at + 58), 0.5f);
        EXPECT_TRUE(qFromLittleEndian<quint16>(after.constData() + at + 78)
            & PingResult::FlagApplyCorrections);
        EXPECT_EQ(changedOutside(result.bytes, after, { { { at + 58, 4 }, { at + 78, 2 } } }),
            std::vector<qint64>());
    }
}

namespace {

struct CopiedSource
{
    const char *fileName;
    SourceFile source;
    // The source with the whole edit written once, where a hand calculation gives it; empty
    // where only the spans that the edit may change are known.
    QByteArray edited;
};

// GSF depths are 2-byte big-endian centimetres at the pings' scale factor 0.01: 0.5 m higher
// takes 50 off each depth of the third ping.
QByteArray gsfRaised(const SourceFile &source)
{
    QByteArray bytes = source.bytes;
    for (const std::vector<Span> &beam : source.spans[2]) {
        char *depth = bytes.data() + beam.front().at;
        qToBigEndian<quint16>(quint16(qFromBigEndian<quint16>(depth) - 50), depth);
    }
    return bytes;
}

// A record of the first layout for one ping: "TVLHWR01", the ping count, then per ping its
// place, its shift and its beams' own shifts (none here).
QByteArray firstLayoutRecord(qint64 position, float shift, size_t beams)
{
    QByteArray kept("TVLHWR01");
    Tvl::Util::ByteWriter w(kept);
    w.seek(kept.size());
    w.u32(1);
    w.i64(position);
    w.f32(shift);
    w.u32(quint32(beams));
    for (size_t b = 0; b < beams; ++b)
        w.f32(0.0f);
    return kept;
}

} // namespace

// Two copies of one source in two folders, a copy put back from a backup with its time kept,
// and a copy another program changed: each file takes the edits it lacks, once, or is refused
// by name.
TEST(ExportEditsHistoryTest, EachCopyOfASourceTakesTheEditsItLacks)
{
    std::vector<CopiedSource> sources { { "line.gsf", gsfFile("GSF-v03.07", 6), {} },
        { "line.all", allFile(6), {} } };
    sources[0].edited = gsfRaised(sources[0].source);
    for (const CopiedSource &copied : sources) {
        SCOPED_TRACE(copied.fileName);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.dir.isValid());
        const QTemporaryDir &dir = scratch.dir;
        const QByteArray &original = copied.source.bytes;
        ASSERT_FALSE(original.isEmpty());
        const QString a = writeSource(dir, copied.fileName, original);
        ASSERT_TRUE(QDir().mkpath(dir.filePath("b")));
        const QString b = dir.filePath(QStringLiteral("b/") + copied.fileName);
        ASSERT_TRUE(writeFile(b, original));
        const QDateTime backupTime = QFileInfo(a).lastModified().addSecs(-3600);

        WindowlessCommandContext context;
        ProjectManagement &project = context.project();
        AddFilesSetup setup = projectSetup(dir, { a });
        ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
        ASSERT_EQ(project.getIndex().entries().size(), 1u);
        ASSERT_TRUE(raiseThirdPing(project, project.getIndex().entries().begin()->first));

        ASSERT_EQ(exportFrom(context, dir.filePath("src")), success);
        const QByteArray edited = contents(a);
        ASSERT_EQ(edited.size(), original.size());
        ASSERT_NE(edited, original);
        if (!copied.edited.isEmpty()) {
            EXPECT_EQ(edited.toHex().toStdString(), copied.edited.toHex().toStdString());
        } else {
            std::vector<Span> allowed = copied.source.shiftSpans[2];
            allowed.insert(allowed.end(), copied.source.pingSpans[2].begin(),
                copied.source.pingSpans[2].end());
            for (const std::vector<Span> &beam : copied.source.spans[2])
                allowed.insert(allowed.end(), beam.begin(), beam.end());
            EXPECT_EQ(changedOutside(original, edited, { allowed }), std::vector<qint64>());
        }

        // The second copy takes the whole edit.
        EXPECT_EQ(exportFrom(context, dir.filePath("b")), success);
        EXPECT_EQ(contents(b).toHex().toStdString(), edited.toHex().toStdString());

        // The first put back from the backup, its time kept: the whole edit, once.
        ASSERT_TRUE(writeFile(a, original));
        {
            QFile file(a);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(backupTime, QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(exportFrom(context, dir.filePath("src")), success);
        EXPECT_EQ(contents(a).toHex().toStdString(), edited.toHex().toStdString());
        // Written: nothing more to take.
        EXPECT_EQ(exportFrom(context, dir.filePath("src")), success);
        EXPECT_EQ(contents(a).toHex().toStdString(), edited.toHex().toStdString());

        // Another program changes the edited ping's first beam: the file is refused by name
        // and left as that program left it.
        QByteArray changed = edited;
        const Span beam = copied.source.spans[2][0].front();
        changed[int(beam.at + beam.size - 1)] = char(changed[int(beam.at + beam.size - 1)] ^ 0x01);
        ASSERT_TRUE(writeFile(b, changed));
        const QStringList told = exportFrom(context, dir.filePath("b"));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(b)) || told[0].contains(b))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains("changed since by another program")) << told[0].toStdString();
        EXPECT_FALSE(told[0].startsWith("Export of Edits was successful"));
        EXPECT_EQ(contents(b).toHex().toStdString(), changed.toHex().toStdString());
    }
}

// What an earlier version kept of the heights written (pings by their place in the point file,
// no file, no checksums) still holds for the file it exported into, and then for every copy
// of that file; a record that version left no trace of is refused, not written a second time.
TEST(ExportEditsHistoryTest, HeightsKeptByAnEarlierVersionAreWrittenOnce)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    const QTemporaryDir &dir = scratch.dir;
    const SourceFile source = gsfFile("GSF-v03.07", 6);
    const QByteArray raised = gsfRaised(source);
    const QString a = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
    ASSERT_FALSE(a.isEmpty());
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    AddFilesSetup setup = projectSetup(dir, { a });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    const auto entry = project.getIndex().entries().begin();
    ASSERT_TRUE(raiseThirdPing(project, entry->first));
    const std::vector<PingResult> pings = projectPings(project, entry->first);
    ASSERT_GE(pings.size(), 3u);

    // The earlier version exported the edit into the file and kept: "TVLHWR01", the ping
    // count, then per ping its place, its shift and its beams' own shifts.
    ASSERT_TRUE(writeFile(a, raised));
    ASSERT_TRUE(writeFile(project.getIndex().getFilePath(entry) + ".written",
        firstLayoutRecord(pings[2].recordPosition, 0.5f, pings[2].beams.size())));

    EXPECT_EQ(exportFrom(context, dir.filePath("src")), success);
    EXPECT_EQ(contents(a).toHex().toStdString(), raised.toHex().toStdString());

    ASSERT_TRUE(QDir().mkpath(dir.filePath("b")));
    const QString b = dir.filePath(QStringLiteral("b/line.gsf"));
    ASSERT_TRUE(writeFile(b, raised));
    EXPECT_EQ(exportFrom(context, dir.filePath("b")), success);
    EXPECT_EQ(contents(b).toHex().toStdString(), raised.toHex().toStdString());

    ASSERT_TRUE(writeFile(b, source.bytes));
    const QStringList told = exportFrom(context, dir.filePath("b"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(b + " - 1 ping(s) whose heights an earlier export wrote were "
                                     "changed since by another program, no edit written"))
        << told[0].toStdString();
    EXPECT_EQ(contents(b).toHex().toStdString(), source.bytes.toHex().toStdString());
}

namespace {

// How the import takes an own result file that it writes anew, or one it takes as it stands.
enum class Taken
{
    WithoutRejected,
    HeightsScaled,
    InsideArea,
    // As it stands, its header marked by the import that made it (another project's copy).
    AsItIsMarked
};

struct OwnResultCase
{
    const char *name;
    // The project's raw-processed result imported again, else an own result file from src.
    bool rawProcessed;
    Taken taken;
};

void PrintTo(const OwnResultCase &c, std::ostream *out)
{
    *out << c.name;
}

class OwnResultTypeTest : public ::testing::TestWithParam<OwnResultCase>
{ };

constexpr qint32 areaId = 7;

void takeAs(AddFilesSetup &s, Taken taken)
{
    s.includeRejected = taken != Taken::WithoutRejected;
    s.heightScaleFactor = taken == Taken::HeightsScaled ? 2.0 : 1.0;
    if (taken == Taken::InsideArea) {
        s.areaFilter = 1;
        s.areaId = areaId;
    }
}

// The type of the project's only file.
qint32 onlyType(const ProjectManagement &project)
{
    const auto &entries = project.getIndex().entries();
    return entries.size() == 1 ? entries.begin()->second.fileType : -1;
}

bool reopen(ProjectManagement &project, const QString &indexPath)
{
    return project.closeProject()
        && (project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed) == 0;
}

// Every file of the folder into a new folder of that path.
bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &file : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), to + QLatin1Char('/') + file.fileName()))
            return false;
    return true;
}

} // namespace

// An own result file named after the raw file it was made from, written anew by the import or
// taken with the mark of an earlier import, keeps its type through saves, reopens and a copied
// or moved project: Export Edits pairs it with the file of its own name, never the raw file
// beside it, and writes its edit there.
TEST_P(OwnResultTypeTest, KeepsItsTypeAndTakesItsEdit)
{
    namespace T = Tvl::Decode::FileType;
    const OwnResultCase &c = GetParam();
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    const QTemporaryDir &dir = scratch.dir;
    QByteArray result = ownResultFile(6, true).bytes;
    ASSERT_FALSE(result.isEmpty());
    if (c.taken == Taken::AsItIsMarked) {
        Tvl::Util::ByteWriter writer(result);
        writer.seek(79);
        writer.i16(qint16(T::TvlResult));
    }
    const QString rawName = c.rawProcessed ? "line2.all" : "line.all";
    const QString name = rawName + ".tvlres";
    const QString raw = writeSource(dir, rawName, allFile(6).bytes);
    ASSERT_FALSE(raw.isEmpty());
    const QString source = dir.filePath("src/" + name);

    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    RawProcessing plugin(result);
    project.setRawDataPluginSource([&plugin] { return &plugin; });
    AddFilesSetup first = projectSetup(dir, {});
    if (c.rawProcessed) {
        first.files = QStringList { raw };
        first.rawData = true;
    } else {
        ASSERT_EQ(writeSource(dir, name, result), source);
    }
    // An own result file goes into a project made without files, so that it holds the area.
    const int made = project.addFiles(first, nullptr).status;
    ASSERT_TRUE(project.isOpen());
    if (c.rawProcessed) {
        ASSERT_EQ(made, 0);
    }
    const QString pointFile = project.getProjectFolder() + "/" + name;
    if (c.rawProcessed) {
        ASSERT_EQ(onlyType(project), T::TvlResult);
        ASSERT_TRUE(QFile::copy(pointFile, source));
    }
    Tvl::Util::GeometryEntry area;
    // Every ping, without the first beam of each (y 5799999).
    area.line = Tvl::Math::PolyLine3D::fromRect(
        Tvl::Math::Rect2D(499990.0, 5800010.0, 500010.0, 5799999.5));
    area.id = areaId;
    project.selectedAreas().add(area, false, false);

    AddFilesSetup again = projectSetup(dir, { c.rawProcessed ? pointFile : source });
    again.newProject = false;
    again.reimportExisting = true;
    takeAs(again, c.taken);
    ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
    ASSERT_EQ(project.getIndex().entries().size(), 1u);
    const qint32 id = project.getIndex().entries().begin()->first;
    // The point file bears the import's mark.
    EXPECT_EQ(Tvl::Decode::resultHeaderValue79(pointFile), T::TvlResult);
    EXPECT_EQ(onlyType(project), T::TvlResult) << "imported";

    const QString indexPath = project.getIndex().indexFilePath();
    ASSERT_TRUE(reopen(project, indexPath));
    EXPECT_EQ(onlyType(project), T::TvlResult) << "reopened";
    ASSERT_TRUE(raiseThirdPing(project, id));
    project.saveProject();
    EXPECT_EQ(onlyType(project), T::TvlResult) << "saved";
    ASSERT_TRUE(reopen(project, indexPath));
    EXPECT_EQ(onlyType(project), T::TvlResult) << "edited and reopened";

    std::vector<PointEditsExport::Entry> selected;
    EXPECT_EQ(exportFrom(context, dir.filePath("src"), &selected), success);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].fileKind, T::TvlResult);
    EXPECT_EQ(QDir::cleanPath(selected[0].path), QDir::cleanPath(source));
    // The third ping's record: its vertical correction 0.5 (float at 58) and the flag that
    // applies it (bit 0x1 of the word at 78); no other byte of the file, nor of the raw file.
    const std::vector<PingResult> pings = WriterFixtures::readResultFile(source);
    ASSERT_GE(pings.size(), 3u);
    const qint64 at = pings[2].recordPosition;
    const QByteArray after = contents(source);
    ASSERT_EQ(after.size(), result.size());
    EXPECT_EQ(qFromLittleEndian<float>(after.constData() + at + 58), 0.5f);
    EXPECT_TRUE(
        qFromLittleEndian<quint16>(after.constData() + at + 78) & PingResult::FlagApplyCorrections);
    EXPECT_EQ(changedOutside(result, after, { { { at + 58, 4 }, { at + 78, 2 } } }),
        std::vector<qint64>());
    EXPECT_EQ(contents(raw), allFile(6).bytes);

    ASSERT_TRUE(reopen(project, indexPath));
    EXPECT_EQ(onlyType(project), T::TvlResult) << "exported and reopened";
    const QString folder = project.getProjectFolder();
    ASSERT_TRUE(project.closeProject());
    const QString index = QFileInfo(indexPath).fileName();
    ASSERT_TRUE(copyFolder(folder, dir.filePath("copy/Edits")));
    ASSERT_EQ(project.openProject(dir.filePath("copy/Edits/" + index), nullptr)
            & ProjectManagement::OpenIndexFailed,
        0);
    EXPECT_EQ(onlyType(project), T::TvlResult) << "copied";
    ASSERT_TRUE(project.closeProject());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("moved")));
    ASSERT_TRUE(QDir().rename(folder, dir.filePath("moved/Edits")));
    ASSERT_EQ(project.openProject(dir.filePath("moved/Edits/" + index), nullptr)
            & ProjectManagement::OpenIndexFailed,
        0);
    EXPECT_EQ(onlyType(project), T::TvlResult) << "moved";
}

INSTANTIATE_TEST_SUITE_P(ImportsAndSources, OwnResultTypeTest,
    ::testing::Values(OwnResultCase { "OwnWithoutRejected", false, Taken::WithoutRejected },
        OwnResultCase { "OwnHeightsScaled", false, Taken::HeightsScaled },
        OwnResultCase { "OwnInsideArea", false, Taken::InsideArea },
        OwnResultCase { "OwnMarkedAsItIs", false, Taken::AsItIsMarked },
        OwnResultCase { "RawProcessedWithoutRejected", true, Taken::WithoutRejected },
        OwnResultCase { "RawProcessedHeightsScaled", true, Taken::HeightsScaled },
        OwnResultCase { "RawProcessedInsideArea", true, Taken::InsideArea }),
    [](const ::testing::TestParamInfo<OwnResultCase> &info) { return info.param.name; });

// An own result file "line.all.tvlres" and a Kongsberg file "line.all" give copies of one name:
// the entry takes the kind of the file its copy was made from last, and Export Edits pairs that
// file.
TEST(ExportEditsHistoryTest, TheCopyMadeLastGivesTheEntryItsKind)
{
    namespace T = Tvl::Decode::FileType;
    const struct
    {
        const char *first;
        const char *last;
        qint32 kind;
    } cases[] = { { "line.all", "line.all.tvlres", T::TvlResult },
        { "line.all.tvlres", "line.all", T::KongsbergAll } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.last);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.dir.isValid());
        const QTemporaryDir &dir = scratch.dir;
        ASSERT_FALSE(writeSource(dir, "line.all", allFile(6).bytes).isEmpty());
        ASSERT_FALSE(writeSource(dir, "line.all.tvlres", ownResultFile(6).bytes).isEmpty());
        const QString last = dir.filePath(QStringLiteral("src/") + c.last);
        ProjectManagement project;
        AddFilesSetup setup = projectSetup(dir, { dir.filePath(QStringLiteral("src/") + c.first) });
        ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
        AddFilesSetup again = projectSetup(dir, { last });
        again.newProject = false;
        again.reimportExisting = true;
        ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
        ASSERT_EQ(project.getIndex().entries().size(), 1u);
        EXPECT_EQ(onlyType(project), c.kind) << "imported";
        ASSERT_TRUE(reopen(project, project.getIndex().indexFilePath()));
        EXPECT_EQ(onlyType(project), c.kind) << "reopened";

        DiaExportEdits dialog(project, dir.filePath("src"));
        dialog.OnRefresh();
        const std::vector<PointEditsExport::Entry> files = dialog.selectedFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(QDir::cleanPath(files[0].path), QDir::cleanPath(last));
        EXPECT_EQ(files[0].fileKind, c.kind);
        dialog.reject();
    }
}

// An index written before the entries kept their sources' kinds, opened while the point file
// of a GSF copy is away (a restore still copying, a share that did not answer) and saved: its
// entry is not taken for decided. The first open that reads the point file gives it the GSF
// kind, and Export Edits pairs the GSF source and writes the edit there.
TEST(ExportEditsHistoryTest, AnEntryWhosePointFileWasAwayTakesItsKindOnceItIsBack)
{
    namespace T = Tvl::Decode::FileType;
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    const QTemporaryDir &dir = scratch.dir;
    const SourceFile source = gsfFile("GSF-v03.07", 6);
    const QString gsf = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
    ASSERT_FALSE(gsf.isEmpty());
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    AddFilesSetup setup = projectSetup(dir, { gsf });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    ASSERT_EQ(onlyType(project), T::Gsf);
    const auto entry = project.getIndex().entries().begin();
    const qint32 id = entry->first;
    const QString name = QString::fromStdWString(entry->second.name);
    ASSERT_EQ(name, QStringLiteral("line.gsf.tvlres"));
    const QString pointFile = project.getIndex().getFilePath(entry);
    const QString indexPath = project.getIndex().indexFilePath();
    ASSERT_TRUE(project.closeProject());
    QByteArray index = contents(indexPath);
    ASSERT_TRUE(asEarlierIndexEntry(index, T::Gsf, id, name));
    ASSERT_TRUE(writeFile(indexPath, index));

    const QString away = dir.filePath(QStringLiteral("away.tvlres"));
    ASSERT_TRUE(QFile::rename(pointFile, away));
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(onlyType(project), T::TvlResult) << "opened with the point file away";
    ASSERT_TRUE(project.closeProject());
    ASSERT_TRUE(QFile::rename(away, pointFile));

    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(onlyType(project), T::Gsf) << "opened with the point file back";
    ASSERT_TRUE(raiseThirdPing(project, id));
    std::vector<PointEditsExport::Entry> selected;
    EXPECT_EQ(exportFrom(context, dir.filePath("src"), &selected), success);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].fileKind, T::Gsf);
    EXPECT_EQ(QDir::cleanPath(selected[0].path), QDir::cleanPath(gsf));
    EXPECT_EQ(contents(gsf).toHex().toStdString(), gsfRaised(source).toHex().toStdString());

    ASSERT_TRUE(reopen(project, indexPath));
    EXPECT_EQ(onlyType(project), T::Gsf) << "saved and opened again";
}

// What the first layout kept names no file: an untouched copy exported first is refused by
// name rather than given part of the edit, and the file that version wrote (changed right
// before it kept its record) takes exactly what it lacks.
TEST(ExportEditsHistoryTest, HeightsOfTheFirstLayoutGoOnlyToTheFileThatVersionWrote)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    const QTemporaryDir &dir = scratch.dir;
    const SourceFile source = gsfFile("GSF-v03.07", 6);
    const QString a = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("b")));
    const QString b = dir.filePath(QStringLiteral("b/line.gsf"));
    ASSERT_TRUE(writeFile(b, source.bytes));
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    AddFilesSetup setup = projectSetup(dir, { a });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    const auto entry = project.getIndex().entries().begin();
    std::vector<PingResult> pings = projectPings(project, entry->first);
    ASSERT_GE(pings.size(), 3u);
    pings[2].verticalCorrection = 0.75f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    ASSERT_TRUE(storeEdits(project, pings));

    // The earlier version wrote 0.5 m into a and then kept "TVLHWR01", the ping count, per
    // ping its place, its shift and its beams' own shifts.
    ASSERT_TRUE(writeFile(a, gsfRaised(source)));
    ASSERT_TRUE(writeFile(project.getIndex().getFilePath(entry) + ".written",
        firstLayoutRecord(pings[2].recordPosition, 0.5f, 0)));
    // The copy made before that export, its time kept.
    {
        QFile copy(b);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(
            QFileInfo(a).lastModified().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    const QStringList told = exportFrom(context, dir.filePath("b"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(b + " - 1 ping(s) hold heights that an earlier version wrote "
                                     "without noting into which file, and this file is not "
                                     "shown to be it, no edit written"))
        << told[0].toStdString();
    EXPECT_EQ(contents(b).toHex().toStdString(), source.bytes.toHex().toStdString());

    // a takes the 0.25 m it lacks: 0.75 m in all, 75 cm off each depth of the third ping.
    EXPECT_EQ(exportFrom(context, dir.filePath("src")), success);
    QByteArray expected = source.bytes;
    for (const std::vector<Span> &beam : source.spans[2]) {
        char *depth = expected.data() + beam.front().at;
        qToBigEndian<quint16>(quint16(qFromBigEndian<quint16>(depth) - 75), depth);
    }
    EXPECT_EQ(contents(a).toHex().toStdString(), expected.toHex().toStdString());
    // Now known by its record: b is judged by it too, and refused as another program's.
    EXPECT_FALSE(exportFrom(context, dir.filePath("b")).startsWith(success.front()));
    EXPECT_EQ(contents(b).toHex().toStdString(), source.bytes.toHex().toStdString());
}

// As above, with the GSF copy's point file there at the first open but its header not
// readable: empty, cut short, all zeros at its full length (a copy that sets the size before
// it fills the file) or with the header's layout mark cleared. No kind is decided from it; the
// first open with the file whole gives the GSF kind, and Export Edits pairs the GSF source.
TEST(ExportEditsHistoryTest, AnEntryWhosePointFileHeaderCannotBeReadTakesItsKindOnceItCan)
{
    namespace T = Tvl::Decode::FileType;
    const struct
    {
        const char *state;
        std::function<QByteArray(const QByteArray &)> unreadable;
    } cases[] = {
        { "empty", [](const QByteArray &) { return QByteArray(); } },
        { "cut short", [](const QByteArray &whole) { return whole.left(100); } },
        { "zeros", [](const QByteArray &whole) { return QByteArray(whole.size(), '\0'); } },
        { "no layout mark",
            [](const QByteArray &whole) {
                QByteArray bytes = whole;
                bytes[12] = 0;
                return bytes;
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.dir.isValid());
        const QTemporaryDir &dir = scratch.dir;
        const SourceFile source = gsfFile("GSF-v03.07", 6);
        const QString gsf = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
        ASSERT_FALSE(gsf.isEmpty());
        WindowlessCommandContext context;
        ProjectManagement &project = context.project();
        AddFilesSetup setup = projectSetup(dir, { gsf });
        ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
        const auto entry = project.getIndex().entries().begin();
        const qint32 id = entry->first;
        const QString name = QString::fromStdWString(entry->second.name);
        const QString pointFile = project.getIndex().getFilePath(entry);
        const QString indexPath = project.getIndex().indexFilePath();
        ASSERT_TRUE(project.closeProject());
        QByteArray index = contents(indexPath);
        ASSERT_TRUE(asEarlierIndexEntry(index, T::Gsf, id, name));
        ASSERT_TRUE(writeFile(indexPath, index));

        const QByteArray whole = contents(pointFile);
        ASSERT_GT(whole.size(), 256);
        ASSERT_EQ(whole[12], char(1));
        ASSERT_TRUE(writeFile(pointFile, c.unreadable(whole)));
        ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        EXPECT_EQ(onlyType(project), T::TvlResult) << "opened with the header unreadable";
        ASSERT_TRUE(project.closeProject());
        ASSERT_TRUE(writeFile(pointFile, whole));

        ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        EXPECT_EQ(onlyType(project), T::Gsf) << "opened with the point file whole";
        ASSERT_TRUE(raiseThirdPing(project, id));
        std::vector<PointEditsExport::Entry> selected;
        EXPECT_EQ(exportFrom(context, dir.filePath("src"), &selected), success);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0].fileKind, T::Gsf);
        EXPECT_EQ(contents(gsf).toHex().toStdString(), gsfRaised(source).toHex().toStdString());
        ASSERT_TRUE(project.closeProject());
    }
}

// Export Edits of two GSF files, a raise on each file's third ping, with the project closed
// by the session's end at each report of the run (each file reports its six pings as the plan
// reads them, then as they are written): no crash, and the index saved at the close keeps the
// systems as the user had them, not as the export narrows them for its run.
TEST(ExportEditsHistoryTest, TheProjectClosedDuringTheExportRun)
{
    namespace T = Tvl::Decode::FileType;
    for (int k = 1; k <= 25; ++k) {
        SCOPED_TRACE(k);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.dir.isValid());
        const QTemporaryDir &dir = scratch.dir;
        const SourceFile source = gsfFile("GSF-v03.07", 6);
        const QString a = writeSource(dir, QStringLiteral("a.gsf"), source.bytes);
        const QString b = writeSource(dir, QStringLiteral("b.gsf"), source.bytes);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        WindowlessCommandContext context;
        ProjectManagement &project = context.project();
        AddFilesSetup setup = projectSetup(dir, { a, b });
        ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
        const QString indexPath = project.getIndex().indexFilePath();
        std::vector<qint32> ids;
        for (const auto &[id, entry] : project.getIndex().entries())
            ids.push_back(id);
        ASSERT_EQ(ids.size(), 2u);
        for (const qint32 id : ids)
            ASSERT_TRUE(raiseThirdPing(project, id));
        ClosesTheProject closes(project, k);
        context.progress = &closes;
        QString kept = dir.filePath("src");
        ProjectEditsCommands commands { context, context.runner(), kept, {} };
        context.answer = [](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->OnStartup();
            ASSERT_EQ(dialog->selectedFiles().size(), 2u);
            dialog->accept();
        };
        commands.exportEdits();
        ASSERT_EQ(context.told.size(), 1);
        // The file under way when the session ended takes its whole edit; one not reached
        // yet is left as it was.
        EXPECT_EQ(contents(a).toHex().toStdString(), gsfRaised(source).toHex().toStdString());
        EXPECT_EQ(contents(b).toHex().toStdString(),
            (k <= 12 ? source.bytes : gsfRaised(source)).toHex().toStdString());
        ASSERT_TRUE(reopen(project, indexPath));
        ASSERT_TRUE(project.closeProject());
    }
}

// Own result files of two systems, Export Edits of the first system only: the run narrows the
// project's systems to it. The session ends (the project is closed) at each report of the run:
// the index saved then keeps both systems enabled, as the user had them, not as the run
// narrowed them.
TEST(ExportEditsHistoryTest, TheProjectClosedDuringTheExportRunKeepsTheUsersSystems)
{
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.dir.isValid());
        const QTemporaryDir &dir = scratch.dir;
        const QStringList sources = writeTwoSystemResults(dir);
        ASSERT_EQ(sources.size(), 2);
        WindowlessCommandContext context;
        ProjectManagement &project = context.project();
        AddFilesSetup setup = projectSetup(dir, sources);
        setup.crs = Tvl::Math::CRSDef();
        ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
        const QString indexPath = project.getIndex().indexFilePath();
        ASSERT_EQ(enabledSystems(project), (QStringList { "1", "2" }));
        for (const auto &[id, entry] : project.getIndex().entries())
            ASSERT_TRUE(raiseThirdPing(project, id));

        ClosesTheProject closes(project, k);
        context.progress = &closes;
        QString kept = dir.filePath("src");
        ProjectEditsCommands commands { context, context.runner(), kept, {} };
        context.answer = [](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->OnStartup();
            auto *combo = dialog->findChild<Tvl::Widgets::QCheckComboBox *>("cmbSystems");
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->count(), 2);
            combo->setUncheckedItemIdSet({ 1 });
            ASSERT_EQ(dialog->disabledSystems().size(), 1u);
            dialog->accept();
        };
        commands.exportEdits();
        ASSERT_EQ(context.told.size(), 1);
        if (k == 1) {
            EXPECT_TRUE(closes.closed());
        }
        ASSERT_TRUE(reopen(project, indexPath));
        EXPECT_EQ(enabledSystems(project), (QStringList { "1", "2" }));
        ASSERT_TRUE(project.closeProject());
    }
}
