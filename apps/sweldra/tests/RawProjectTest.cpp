#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"

#include "FlatSeabedSurvey.h"
#include "WriterFixtures.h"
#include "XtfSurvey.h"
#include "decode/tests/XtfTestPackets.h"

#include "decode/files/FileTypes.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/CRSDef.h"
#include "plugin/PluginCollection.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// UTM 31N of 52 N 3.5 E (cs2cs EPSG:4326 EPSG:32631, GeoConvert -u -z 31n).
constexpr double nadirEasting = 534325.167455;
constexpr double nadirNorthing = 5761156.235699;
// 18 m across at the point scale factor 0.99961446 (GeoConvert -c).
constexpr double acrossEasting = 17.99306;
// 18 m true east and west of it (GeodSolve -p 15, azimuths 90 and -90, then cs2cs): the
// grid convergence of 0.394 degrees turns them 0.124 m north and south in the grid.
constexpr double eastBeam[2] = { 534343.160090, 5761156.359432 };
constexpr double westBeam[2] = { 534307.174820, 5761156.111966 };
constexpr double depth = 18.0;
// 0.5 m north of it (GeodSolve -p 15: 52.000004493681068 N) and its grid difference from
// cs2cs: 534325.164018 5761156.735494.
constexpr double sbetLatitude = 52.000004493681068;
constexpr double shiftEasting = 534325.164018 - nadirEasting;
constexpr double shiftNorthing = 5761156.735494 - nadirNorthing;
constexpr double mm = 1e-3;
constexpr int pingCount = 5;

class RawProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("raw")));
        m_config = m_dir.filePath("survey.xml");
        ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(m_config));
        m_raw = m_dir.filePath("raw/line1.tvlraw");
        // Three beams over a 36 m swath of 18 m depth: 45 degrees either side and nadir; the
        // outer ones return after 0.016971 s one way.
        ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(m_raw, pingCount, 3, 36.0, depth));
    }

    AddFilesSetup setup(const QString &name) const
    {
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = name;
        s.files = QStringList { m_raw };
        s.rawData = true;
        s.newProject = true;
        s.lastFolder = m_dir.filePath("raw");
        s.procSettings.configFile = m_config;
        // The configuration's own profile.
        s.procSettings.soundVelocity.source = 0;
        return s;
    }

    QString writeXtf(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath("raw/" + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A project of the XTF recording, processed with the configuration its own header gives.
    AddFilesSetup xtfSetup(const QString &name, const QString &xtf)
    {
        const QString config = m_dir.filePath("xtf.xml");
        EXPECT_TRUE(XtfSurvey::writeConfiguration(xtf, config));
        AddFilesSetup s = setup(name);
        s.files = QStringList { xtf };
        s.procSettings.configFile = config;
        return s;
    }

    // The processing logs of the project, for the failure messages.
    static std::string logsOf(ProjectManagement &project)
    {
        QString text;
        const QDir logs(project.getLogFolder());
        for (const QString &name : logs.entryList(QDir::Files)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_config;
    QString m_raw;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &m_messages = prompt->messages;
};

} // namespace

// Sweldra's window loads the raw-data plug-in beside it; its project sends a raw file through
// it and imports the result, whose soundings lie where a hand calculation puts them; an SBET
// trajectory 0.5 m further north moves every sounding by what cs2cs gives for the shift.
TEST_F(RawProjectTest, FlatSeabedRawFileBecomesProjectSoundings)
{
    MainWindow window(prompt);
    ASSERT_GE(Tvl::Plugin::PluginCollection::instance()->rawDataIndex, 0)
        << "SW_RawData.so beside the tests";
    ProjectManagement &project = window.project();

    AddFilesSetup plain = setup(QStringLiteral("Flat"));
    const AddFilesResult result = project.addFiles(plain, nullptr);
    ASSERT_EQ(result.status, 0) << logsOf(project);
    EXPECT_EQ(result.fileCount, 1);
    EXPECT_EQ(result.pointCount, uint64_t(3 * pingCount));
    EXPECT_EQ(project.getIndex().getProjectCrs(), Tvl::Math::CRSDef(32631));
    EXPECT_EQ(project.getIndex().fileCount(), 1u);
    // Every ping lays its three soundings into the same three cells of the project grid.
    Tvl::Grid::ToolCellFinder cells(project.getGrid(), 0);
    for (const double *at : { eastBeam, westBeam }) {
        const auto cell = cells.valueAt(at[0], at[1]);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->count(), uint32_t(pingCount));
    }
    const QString resultFile = project.getProjectFolder() + QStringLiteral("/line1.tvlres");
    const std::vector<Tvl::Data::PingResult> pings = WriterFixtures::readResultFile(resultFile);
    ASSERT_EQ(pings.size(), size_t(pingCount));
    for (const Tvl::Data::PingResult &ping : pings) {
        ASSERT_EQ(ping.beams.size(), 3u);
        // Beam 1 at +45 degrees lies to port, beam 3 to starboard: west and east with heading 0.
        const double across[] = { -acrossEasting, 0.0, acrossEasting };
        const double *expected[] = { westBeam, nullptr, eastBeam };
        for (int b = 0; b < 3; ++b) {
            const Tvl::Data::PingBeam &beam = ping.beams[size_t(b)];
            EXPECT_NEAR(beam.easting - nadirEasting, across[b], mm) << b;
            EXPECT_NEAR(beam.easting, expected[b] ? expected[b][0] : nadirEasting, mm) << b;
            EXPECT_NEAR(beam.northing, expected[b] ? expected[b][1] : nadirNorthing, mm) << b;
            EXPECT_NEAR(beam.height, -depth, mm) << b;
        }
    }

    // The same file with its positions from an SBET trajectory 0.5 m north.
    const QString sbet = m_dir.filePath("sbet_line1.out");
    ASSERT_TRUE(FlatSeabedSurvey::writeSbet(sbet, sbetLatitude, FlatSeabedSurvey::longitude,
        FlatSeabedSurvey::startTime - 2.0, FlatSeabedSurvey::startTime + pingCount * 0.1 + 4.0));
    AddFilesSetup moved = setup(QStringLiteral("Sbet"));
    moved.procSettings.trajectory.mode = 1;
    moved.procSettings.trajectory.file = sbet;
    moved.procSettings.trajectory.referenceTime = FlatSeabedSurvey::startTime;
    ASSERT_EQ(project.addFiles(moved, nullptr).status, 0) << logsOf(project);
    const std::vector<Tvl::Data::PingResult> shifted = WriterFixtures::readResultFile(
        project.getProjectFolder() + QStringLiteral("/line1.tvlres"));
    ASSERT_EQ(shifted.size(), pings.size());
    for (size_t p = 0; p < pings.size(); ++p) {
        ASSERT_EQ(shifted[p].beams.size(), pings[p].beams.size());
        for (size_t b = 0; b < pings[p].beams.size(); ++b) {
            EXPECT_NEAR(shifted[p].beams[b].easting - pings[p].beams[b].easting, shiftEasting, mm);
            EXPECT_NEAR(
                shifted[p].beams[b].northing - pings[p].beams[b].northing, shiftNorthing, mm);
            EXPECT_NEAR(shifted[p].beams[b].height, pings[p].beams[b].height, mm);
        }
    }
    window.close();
}

namespace {

class CancellingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return true; }
    void setText(const QString &) override { }
    bool isCancelled() override { return true; }
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The project's raw file added again with an SBET trajectory 0.5 m further north is processed
// again: its result file is replaced and every sounding moves by what cs2cs gives for the
// shift. A run the user cancels leaves the result file as it was.
TEST_F(RawProjectTest, RawFileAddedAgainIsProcessedAgain)
{
    MainWindow window(prompt);
    ASSERT_GE(Tvl::Plugin::PluginCollection::instance()->rawDataIndex, 0);
    ProjectManagement &project = window.project();
    AddFilesSetup first = setup(QStringLiteral("Again"));
    ASSERT_EQ(project.addFiles(first, nullptr).status, 0) << logsOf(project);
    const QString resultFile = project.getProjectFolder() + QStringLiteral("/line1.tvlres");
    const std::vector<Tvl::Data::PingResult> pings = WriterFixtures::readResultFile(resultFile);
    ASSERT_EQ(pings.size(), size_t(pingCount));

    const QString sbet = m_dir.filePath("sbet_line1.out");
    ASSERT_TRUE(FlatSeabedSurvey::writeSbet(sbet, sbetLatitude, FlatSeabedSurvey::longitude,
        FlatSeabedSurvey::startTime - 2.0, FlatSeabedSurvey::startTime + pingCount * 0.1 + 4.0));
    AddFilesSetup again = setup(QStringLiteral("Again"));
    again.newProject = false;
    again.reimportExisting = true;
    again.procSettings.trajectory.mode = 1;
    again.procSettings.trajectory.file = sbet;
    again.procSettings.trajectory.referenceTime = FlatSeabedSurvey::startTime;

    const QByteArray before = bytesOf(resultFile);
    CancellingProgress cancel;
    EXPECT_EQ(project.addFiles(again, &cancel).status, 9);
    EXPECT_EQ(bytesOf(resultFile), before);
    EXPECT_EQ(QDir(project.getProjectFolder()).entryList({ "*.part" }, QDir::Files),
        QStringList {});

    again.files = QStringList { m_raw };
    const AddFilesResult result = project.addFiles(again, nullptr);
    ASSERT_EQ(result.status, 0) << logsOf(project);
    EXPECT_EQ(result.fileCount, 1);
    EXPECT_EQ(project.getIndex().fileCount(), 1u);
    const std::vector<Tvl::Data::PingResult> shifted = WriterFixtures::readResultFile(resultFile);
    ASSERT_EQ(shifted.size(), pings.size());
    for (size_t p = 0; p < pings.size(); ++p) {
        ASSERT_EQ(shifted[p].beams.size(), pings[p].beams.size());
        for (size_t b = 0; b < pings[p].beams.size(); ++b) {
            EXPECT_NEAR(shifted[p].beams[b].easting - pings[p].beams[b].easting, shiftEasting, mm);
            EXPECT_NEAR(
                shifted[p].beams[b].northing - pings[p].beams[b].northing, shiftNorthing, mm);
        }
    }
    window.close();
}

// A QINSy XTF recording of an R2Sonic, processed with the configuration its own header gives,
// becomes a project of every ping and beam; a recording whose pings are of a kind that cannot
// be decoded comes back named, with what was skipped, for the window to say.
TEST_F(RawProjectTest, QinsyXtfBecomesProjectSoundingsAndUndecodedPingsAreSaid)
{
    using namespace XtfTestPackets;
    constexpr int pings = 4;
    constexpr quint16 beams = 256;
    const QString xtf = writeXtf(QStringLiteral("line2.xtf"), qinsyFile(pings, beams));
    AddFilesSetup s = xtfSetup(QStringLiteral("Xtf"), xtf);
    const QString config = s.procSettings.configFile;

    MainWindow window(prompt);
    ASSERT_GE(Tvl::Plugin::PluginCollection::instance()->rawDataIndex, 0);
    ProjectManagement &project = window.project();
    const AddFilesResult result = project.addFiles(s, nullptr);
    ASSERT_EQ(result.status, 0) << logsOf(project);
    EXPECT_EQ(result.pointCount, uint64_t(pings) * beams);
    EXPECT_TRUE(result.rawWarnings.isEmpty());
    EXPECT_NE(logsOf(project).find("line2.xtf: read 14 records (107: 5, 3: 5, 65 BTH0: 4)"),
        std::string::npos)
        << logsOf(project);

    const Stamp t;
    QByteArray odd = qinsyHeader() + navigation(t, 52.0, 3.5) + attitudeAt(t, 0.0f);
    for (int i = 0; i < 3; ++i)
        odd += embeddedPing(t.plus(10 * i), quint32(i), QByteArray(600, '\x05'), 66);
    AddFilesSetup more = setup(QStringLiteral("Odd"));
    more.files = QStringList { writeXtf(QStringLiteral("odd.xtf"), odd) };
    more.procSettings.configFile = config;
    const AddFilesResult nothing = project.addFiles(more, nullptr);
    EXPECT_EQ(nothing.pointCount, 0u);
    EXPECT_EQ(nothing.rawWarnings,
        QStringList { QStringLiteral("odd.xtf gave no ping: 3 records that could hold pings were "
                                     "not decoded (66: 3)") });
    window.close();
}

// The result that raw processing names after its raw file ("line2.xtf.tvlres") is the
// project's own result file: after the project is closed and opened again it is still one.
TEST_F(RawProjectTest, RawProcessedResultKeepsItsTypeWhenTheProjectIsOpenedAgain)
{
    const QString xtf = writeXtf(QStringLiteral("line2.xtf"), XtfTestPackets::qinsyFile(4, 256));
    AddFilesSetup s = xtfSetup(QStringLiteral("Reopened"), xtf);
    MainWindow window(prompt);
    ASSERT_GE(Tvl::Plugin::PluginCollection::instance()->rawDataIndex, 0);
    ProjectManagement &project = window.project();
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0) << logsOf(project);
    ASSERT_EQ(project.getIndex().fileCount(), 1u);
    const auto entry = project.getIndex().entries().begin();
    ASSERT_EQ(QString::fromStdWString(entry->second.name), "line2.xtf.tvlres");
    const qint32 id = entry->first;
    const QString indexPath = project.getIndex().indexFilePath();
    ASSERT_TRUE(project.closeProject());
    ASSERT_EQ(project.openProject(indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    ASSERT_NE(project.getIndex().find(id), project.getIndex().end());
    EXPECT_EQ(project.getIndex().find(id)->second.fileType, Tvl::Decode::FileType::TvlResult);
    window.close();
}
