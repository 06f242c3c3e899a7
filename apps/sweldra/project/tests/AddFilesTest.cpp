#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using WriterFixtures::makePing;

namespace {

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
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 10; ++p)
            pings.push_back(makePing(1.7e9 + p, x0 + p + 0.5, 1.0,
                { { { x0 + p + 0.5, 0.5 }, -4.0 }, { { x0 + p + 0.5, 1.5 }, -6.0 } }));
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    }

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
    EXPECT_EQ(result.pointCount, 40u);
    EXPECT_EQ(result.fileCount, 2);
    EXPECT_EQ(result.newFileIds, (std::set<int32_t> { 1, 2 }));
    EXPECT_TRUE(result.skippedFiles.isEmpty());
    // Cells 5..9 hold one sounding of each file, the others one.
    EXPECT_EQ(hits(project, 0.5, 0.5), 1u);
    EXPECT_EQ(hits(project, 5.5, 0.5), 2u);
    EXPECT_EQ(hits(project, 9.5, 1.5), 2u);
    EXPECT_EQ(hits(project, 14.5, 1.5), 1u);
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

TEST_F(AddFilesTest, AllFilesKnownImportsNothingButWritesTheGrid)
{
    ProjectManagement project;
    const QString a = makeFile(QStringLiteral("line1.tvlres"), 0.0);
    AddFilesSetup s = setup({ a });
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    const QString index = folder() + QStringLiteral("/Quay.index");
    const QByteArray before = sha256Of(index);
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
    CancelAt cancel(0);
    const AddFilesResult result = project.addFiles(s, &cancel);
    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
}

TEST_F(AddFilesTest, ReimportRebuildsTheCellsAndAMissingFileCountsOneProblem)
{
    ProjectManagement project;
    const QString a = makeFile(QStringLiteral("a.tvlres"), 0.0);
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
    EXPECT_EQ(project.rebuildGrid(nullptr, 1), 1u);
    EXPECT_TRUE(QFileInfo::exists(project.getGridFilePath()));
    EXPECT_EQ(hits(project, 0.5, 0.5), 1u);
    EXPECT_EQ(hits(project, 100.5, 0.5), 0u);
}
