// Export Edits as the program runs it: the command shows the dialog, which pairs the project's
// files with their sources in a folder, and the export writes the project's edits into them.

#include "shell/commands/ProjectEditsCommands.h"

#include "EditSourceFiles.h"
#include "WindowlessCommandContext.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "editing/operations/SopManualPingHeightShift.h"
#include "project/PointEditsExport.h"
#include "project/widgets/DiaProjectProperties.h"
#include "shell/DiaExportEdits.h"
#include "util/widgets/AppProgress.h"

#include <QCheckBox>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace EditSourceFiles;

struct Kind
{
    const char *fileName;
    qint32 kind;
    SourceFile source;
    // The beam that the source's own processing rejected: its ping and number.
    size_t rejectedPing;
    qint32 rejectedBeam;
};

// Where the edits of one file may and must change its source.
struct Expected
{
    std::vector<std::vector<Span>> allowed;
    std::vector<std::vector<Span>> changed;
};

// In the third ping a height edit of 0.5 m, in the fourth (the last of fewer) a reject of
// beam 2, and the beam the source rejected accepted.
Expected editProject(ProjectManagement &project, qint32 fileId, const Kind &kind)
{
    Expected expected;
    std::vector<PingResult> pings = projectPings(project, fileId);
    if (pings.size() < 3)
        return expected;
    const SourceFile &source = kind.source;
    const size_t r = std::min<size_t>(3, pings.size() - 1);
    Tvl::Data::PingBeam *rejected = beamNumbered(pings[r], 2);
    Tvl::Data::PingBeam *accepted = beamNumbered(pings[kind.rejectedPing], kind.rejectedBeam);
    if (rejected == nullptr || accepted == nullptr
        || !(accepted->flags & PingResult::BeamFlagRejected))
        return expected;
    rejected->flags |= PingResult::BeamFlagRejected | 0x20;
    accepted->flags = quint8((accepted->flags & ~PingResult::BeamFlagRejected) | 0x20);
    pings[2].verticalCorrection = 0.5f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    const std::vector<Span> rejectState { source.stateOf(r, pings[r], *rejected) };
    const std::vector<Span> acceptState {
        source.stateOf(kind.rejectedPing, pings[kind.rejectedPing], *accepted)
    };
    std::vector<Span> shifted;
    if (source.pointsAt >= 0) {
        // Z of every point of the ping.
        for (const Tvl::Data::PingBeam &beam : pings[2].beams)
            shifted.push_back(source.pointField(pings[2], beam, 8, 4));
    } else {
        shifted = source.shiftSpans[2];
        for (const std::vector<Span> &beam : source.spans[2])
            shifted.insert(shifted.end(), beam.begin(), beam.end());
    }
    expected.changed = { rejectState, acceptState, shifted };
    expected.allowed = expected.changed;
    for (const size_t p : { kind.rejectedPing, size_t(2), r }) {
        if (p < source.pingSpans.size())
            expected.allowed.push_back(source.pingSpans[p]);
    }
    if (!storeEdits(project, pings))
        return Expected();
    return expected;
}

// A folder of scratch settings holding a GSF source of six pings, "line.gsf".
struct OneGsfSource
{
    OneGsfSource()
    {
        Tvl::AppUtil::initProgress(nullptr);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        if (dir.isValid())
            path = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
    }

    QTemporaryDir dir;
    SourceFile source = gsfFile("GSF-v03.07", 6);
    QString path;
};

} // namespace

TEST(ExportEditsCommandTest, EachFileGoesBackToItsSourceWithItsEditsAlone)
{
    Tvl::AppUtil::initProgress(nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().clear();
    namespace T = Tvl::Decode::FileType;
    std::vector<Kind> kinds {
        { "line.gsf", T::Gsf, gsfFile("GSF-v03.07", 6, true), 1, 1 },
        { "line.all", T::KongsbergAll, allFile(6, true), 1, 1 },
        { "line.kmall", T::KongsbergKmAll, kmAllFile(6, true), 1, 1 },
        // The withheld point is the sixth of the first scan line.
        { "week.las", T::Las, lasFormat1File(), 0, 6 },
        { "own.tvlres", T::TvlResult, ownResultFile(6, true), 1, 1 },
    };
    QStringList paths;
    for (const Kind &kind : kinds) {
        ASSERT_FALSE(kind.source.bytes.isEmpty()) << kind.fileName;
        paths << writeSource(dir, kind.fileName, kind.source.bytes);
        ASSERT_FALSE(paths.back().isEmpty());
    }
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    AddFilesSetup setup = projectSetup(dir, paths);
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    ASSERT_EQ(project.getIndex().entries().size(), kinds.size());

    {
        // Project Properties names each file's original type, and looks for a raw file beside
        // the own result file alone.
        DiaProjectProperties properties(project, -1);
        auto *table = properties.findChild<QTableWidget *>("tableFiles");
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), int(kinds.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString name = table->item(row, 0)->text();
            const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind &k) {
                return name == k.fileName || name == k.fileName + QStringLiteral(".tvlres");
            });
            ASSERT_NE(kind, kinds.end()) << name.toStdString();
            EXPECT_EQ(table->item(row, 9)->text(), Tvl::Decode::fileTypeName(kind->kind));
            EXPECT_EQ(table->item(row, 1)->text(), kind->kind == T::TvlResult ? "NO" : "N/A");
        }
    }

    std::vector<Expected> expected(kinds.size());
    for (const auto &[id, entry] : project.getIndex().entries()) {
        const QString name = QString::fromStdWString(entry.name);
        for (size_t k = 0; k < kinds.size(); ++k) {
            if (name != kinds[k].fileName && name != kinds[k].fileName + QStringLiteral(".tvlres"))
                continue;
            // The entry keeps the source's kind; its point file is the project's result file.
            EXPECT_EQ(entry.fileType, kinds[k].kind) << kinds[k].fileName;
            expected[k] = editProject(project, id, kinds[k]);
            ASSERT_FALSE(expected[k].changed.empty()) << kinds[k].fileName;
        }
    }

    QString folder = dir.filePath("src");
    ProjectEditsCommands commands { context, context.runner(), folder, {} };
    int shown = 0;
    context.answer = [&](QDialog &d) {
        auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
        ASSERT_NE(dialog, nullptr);
        ++shown;
        dialog->OnStartup();
        auto *table = dialog->findChild<QTableWidget *>("tableFiles");
        ASSERT_EQ(table->rowCount(), int(kinds.size()));
        for (int row = 0; row < table->rowCount(); ++row)
            EXPECT_EQ(table->item(row, 3)->text(), "--") << table->item(row, 1)->text().toStdString();
        const std::vector<PointEditsExport::Entry> files = dialog->selectedFiles();
        ASSERT_EQ(files.size(), kinds.size());
        for (const PointEditsExport::Entry &file : files) {
            const QString source = QFileInfo(file.path).fileName();
            const bool known = std::any_of(kinds.begin(), kinds.end(),
                [&](const Kind &k) { return source == k.fileName && file.fileKind == k.kind; });
            EXPECT_TRUE(known) << file.path.toStdString() << " " << file.fileKind;
        }
        // LAS files take their edits into a copy only.
        dialog->findChild<QCheckBox *>("cbCloneFiles")->setChecked(true);
        dialog->accept();
    };
    commands.exportEdits();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(context.told, QStringList { "Export of Edits was successful." });

    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k].fileName);
        const QByteArray &before = kinds[k].source.bytes;
        EXPECT_EQ(contents(paths[int(k)]), before);
        const QByteArray after = contents(PointEditsExport::cloneFilePath(paths[int(k)]));
        ASSERT_EQ(after.size(), before.size());
        for (const std::vector<Span> &spans : expected[k].changed)
            EXPECT_GT(changedIn(before, after, spans), 0);
        EXPECT_EQ(changedOutside(before, after, expected[k].allowed), std::vector<qint64>());
    }
}

TEST(ExportEditsCommandTest, AnUndoRightAfterAnExportIsWrittenBackByTheNext)
{
    const OneGsfSource gsf;
    ASSERT_FALSE(gsf.path.isEmpty());
    const QTemporaryDir &dir = gsf.dir;
    const SourceFile &source = gsf.source;
    const QString &path = gsf.path;
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    AddFilesSetup setup = projectSetup(dir, { path });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    const qint32 fileId = project.getIndex().entries().begin()->first;
    context.runner().setSettleMilliseconds(0);
    SopManualPingHeightShift shift(fileId, 0.25);
    ASSERT_EQ(context.runner().run(shift).result, ISpatialOperation::Done);

    QString folder = dir.filePath("src");
    ProjectEditsCommands commands { context, context.runner(), folder, {} };
    context.answer = [](QDialog &d) {
        auto *dialog = dynamic_cast<DiaExportEdits *>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->OnStartup();
        dialog->accept();
    };
    const QStringList success { QStringLiteral("Export of Edits was successful.") };
    commands.exportEdits();
    ASSERT_EQ(context.told, success);
    ASSERT_NE(contents(path), source.bytes);

    context.told.clear();
    project.undoStack().undo();
    EXPECT_EQ(context.told, QStringList());
    for (const PingResult &ping : projectPings(project, fileId))
        EXPECT_FALSE(ping.flags & PingResult::FlagApplyCorrections) << ping.pingNumber;
    commands.exportEdits();
    EXPECT_EQ(context.told, success);
    EXPECT_EQ(contents(path).toHex().toStdString(), source.bytes.toHex().toStdString());
}

TEST(ExportEditsCommandTest, AnIndexOfOwnResultTypesPairsTheSourcesAndNeverTheProjectsCopies)
{
    const OneGsfSource gsf;
    ASSERT_FALSE(gsf.path.isEmpty());
    const QTemporaryDir &dir = gsf.dir;
    const QString &path = gsf.path;
    // An own result file named after the raw file it was made from, as raw processing names
    // it; the raw file beside it.
    const QString own = writeSource(dir, QStringLiteral("line2.all.tvlres"), ownResultFile(6).bytes);
    ASSERT_FALSE(writeSource(dir, QStringLiteral("line2.all"), allFile(6).bytes).isEmpty());
    ProjectManagement project;
    AddFilesSetup setup = projectSetup(dir, { path, own });
    ASSERT_EQ(project.addFiles(setup, nullptr).status, 0);
    ASSERT_EQ(project.getIndex().entries().size(), 2u);
    const auto copy = project.getIndex().findFileByName(QStringLiteral("line.gsf.tvlres"));
    ASSERT_NE(copy, project.getIndex().end());
    const qint32 fileId = copy->first;
    const QString name = QString::fromStdWString(copy->second.name);
    const auto ownEntry = project.getIndex().findFileByName(QStringLiteral("line2.all.tvlres"));
    ASSERT_NE(ownEntry, project.getIndex().end());
    const qint32 ownId = ownEntry->first;
    const QString ownName = QString::fromStdWString(ownEntry->second.name);
    const QString indexPath = project.getIndex().indexFilePath();
    const QString projectFolder = project.getProjectFolder();
    ASSERT_TRUE(project.closeProject());

    // As an index written before the entries kept their sources' kinds: type 1 for every
    // entry, and no entry's byte after its enabled flag set.
    QByteArray index = contents(indexPath);
    ASSERT_TRUE(asEarlierIndexEntry(index, Tvl::Decode::FileType::Gsf, fileId, name));
    ASSERT_TRUE(asEarlierIndexEntry(index, Tvl::Decode::FileType::TvlResult, ownId, ownName));
    {
        QFile file(indexPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(index), index.size());
    }

    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    // The import wrote the project's copy of the GSF file; the own result file it took as it
    // stood keeps its type, whatever its name.
    EXPECT_EQ(project.getIndex().find(fileId)->second.fileType, Tvl::Decode::FileType::Gsf);
    EXPECT_EQ(project.getIndex().find(ownId)->second.fileType, Tvl::Decode::FileType::TvlResult);
    {
        DiaExportEdits dialog(project, dir.filePath("src"));
        dialog.OnRefresh();
        const std::vector<PointEditsExport::Entry> files = dialog.selectedFiles();
        ASSERT_EQ(files.size(), 2u);
        for (const PointEditsExport::Entry &file : files) {
            const bool isCopy = file.fileId == fileId;
            EXPECT_EQ(QDir::cleanPath(file.path), QDir::cleanPath(isCopy ? path : own));
            EXPECT_EQ(file.fileKind,
                isCopy ? Tvl::Decode::FileType::Gsf : Tvl::Decode::FileType::TvlResult);
        }
        EXPECT_EQ(dialog.inputProblem(), QString());
        dialog.reject();
    }
    for (const QString &inside : { projectFolder, projectFolder + QStringLiteral("/sub") }) {
        ASSERT_TRUE(QDir().mkpath(inside));
        DiaExportEdits dialog(project, inside);
        dialog.OnRefresh();
        EXPECT_EQ(dialog.inputProblem(),
            QStringLiteral("The folder %1 lies inside the project: its files are the project's "
                           "own copies, not the original files. Please select the folder of the "
                           "original files.")
                .arg(QDir::toNativeSeparators(inside)));
        dialog.reject();
    }

    // Once this version has saved the repaired index, its types stand as they are: the own
    // result file is still one after its point file came to bear the import's mark (header
    // value 79, a 16-bit word), by hand or written anew without rejected points; the GSF copy
    // is still GSF.
    const QString ownPointFile = project.getIndex().getFilePath(project.getIndex().find(ownId));
    ASSERT_TRUE(project.closeProject());
    {
        QFile file(ownPointFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(79));
        ASSERT_EQ(file.write(QByteArray::fromHex("0100")), 2);
    }
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(project.getIndex().find(fileId)->second.fileType, Tvl::Decode::FileType::Gsf);
    EXPECT_EQ(project.getIndex().find(ownId)->second.fileType, Tvl::Decode::FileType::TvlResult);

    AddFilesSetup again = projectSetup(dir, { own });
    again.newProject = false;
    again.reimportExisting = true;
    again.includeRejected = false;
    ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
    ASSERT_EQ(Tvl::Decode::resultHeaderValue79(project.getIndex().getFilePath(
                  project.getIndex().find(ownId))),
        Tvl::Decode::FileType::TvlResult);
    ASSERT_TRUE(project.closeProject());
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(project.getIndex().find(fileId)->second.fileType, Tvl::Decode::FileType::Gsf);
    EXPECT_EQ(project.getIndex().find(ownId)->second.fileType, Tvl::Decode::FileType::TvlResult);
}
