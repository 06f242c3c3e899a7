#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "RawPluginStub.h"
#include "WriterFixtures.h"

#include "math/CRSDef.h"
#include "plugin/PluginInterface.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using WriterFixtures::makePing;

namespace {

// Stands in for the raw-data plug-in: "processes" each raw file into a result file of ten
// pings in the output folder it is given, or fails as told.
class FakeRawPlugin : public RawPluginStub
{
public:
    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &settings, const QStringList &files, Tvl::Util::IProgress *) override
    {
        received = settings;
        receivedFiles = files;
        Tvl::Plugin::ExecuteResult result;
        result.status = status;
        if (!writeFiles)
            return result;
        double x = 0.0;
        for (const QString &raw : files) {
            std::vector<Tvl::Data::PingResult> pings;
            for (int p = 0; p < 10; ++p, x += 1.0)
                pings.push_back(makePing(1.7e9 + x, x + 0.5, 1.0, { { { x + 0.5, 0.5 }, -4.0 } }));
            const QString path = settings.value(QStringLiteral("OutputFolder")).toString()
                + QLatin1Char('/') + QFileInfo(raw).completeBaseName() + QStringLiteral(".tvlres");
            if (WriterFixtures::writeResultFile(path, pings))
                result.resultFiles << path;
        }
        return result;
    }

    int status = Tvl::Plugin::ExecuteResult::Done;
    bool writeFiles = true;
    QVariantMap received;
    QStringList receivedFiles;
};

QString historyText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

class AddRawFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_project.setRawDataPluginSource([this] { return m_plugin; });
    }
    QString folder() const { return m_dir.path() + QStringLiteral("/Quay"); }
    QString configFile(int epsg)
    {
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        configuration.geodeticSettings
            = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(epsg));
        const QString path = m_dir.filePath(QStringLiteral("survey%1.xml").arg(epsg));
        EXPECT_TRUE(configuration.saveToFile(path));
        return path;
    }
    AddFilesSetup setup(const QStringList &files, const QString &config)
    {
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Quay");
        s.files = files;
        s.rawData = true;
        s.newProject = true;
        s.heightScaleFactor = 3.0;
        s.procSettings.configFile = config;
        return s;
    }

    QTemporaryDir m_dir;
    FakeRawPlugin m_fake;
    Tvl::Plugin::PluginInterface *m_plugin = &m_fake;
    ProjectManagement m_project;
};

} // namespace

TEST_F(AddRawFilesTest, ResultFilesOfTheRawFilesAreImported)
{
    const QString config = configFile(32631);
    AddFilesSetup s = setup({ "/raw/line1.tvlraw", "/raw/line2.tvlraw" }, config);
    const AddFilesResult result = m_project.addFiles(s, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.fileCount, 2);
    EXPECT_EQ(result.pointCount, 20u);
    EXPECT_EQ(m_project.getIndex().fileCount(), 2u);

    // The plug-in writes into the project and logs into its log folder.
    EXPECT_EQ(m_fake.receivedFiles, (QStringList { "/raw/line1.tvlraw", "/raw/line2.tvlraw" }));
    EXPECT_EQ(m_fake.received.value("OutputFolder").toString(), m_project.getProjectFolder());
    const QFileInfo log(m_fake.received.value("LogFile").toString());
    EXPECT_EQ(log.absolutePath(), QFileInfo(folder() + "/LogFiles").absoluteFilePath());
    EXPECT_TRUE(log.fileName().endsWith("_RawProcessingLog.txt")) << log.fileName().toStdString();
    EXPECT_EQ(m_fake.received.value("ConfigFile").toString(), config);
    // The result files' own heights are kept: the point options went back to their defaults.
    EXPECT_DOUBLE_EQ(s.heightScaleFactor, 1.0);
    EXPECT_EQ(s.files,
        (QStringList { folder() + "/line1.tvlres", folder() + "/line2.tvlres" }));

    const QString history = historyText(m_project.getHistoryFilePath());
    EXPECT_TRUE(history.contains("Files Added to Project Quay. Raw Import of 2 Files. Used Survey "
                                 "Config:"
        + config + "\nline1.tvlres\nline2.tvlres"))
        << history.toStdString();
    // The configuration's CRS becomes the project's.
    EXPECT_EQ(m_project.getIndex().getProjectCrs(), Tvl::Math::CRSDef(32631));
    EXPECT_EQ(result.message,
        "The Project CRS was extracted from the selected survey configuration. It is set to: "
        "EPSG:32631.");
}

TEST_F(AddRawFilesTest, AProjectWithACodeKeepsIt)
{
    AddFilesSetup s = setup({ "/raw/line1.tvlraw" }, configFile(32631));
    s.crs = Tvl::Math::CRSDef(28992);
    const AddFilesResult result = m_project.addFiles(s, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(m_project.getIndex().getProjectCrs(), Tvl::Math::CRSDef(28992));
    EXPECT_TRUE(result.message.isEmpty());
}

TEST_F(AddRawFilesTest, FailedOrEmptyProcessingGivesNineAndStillSaves)
{
    struct Case {
        int status;
        bool writeFiles;
        int expected;
    };
    // A failure with files still imports what came back, and is still a failure.
    const Case cases[] = { { Tvl::Plugin::ExecuteResult::Done, false, 9 },
        { Tvl::Plugin::ExecuteResult::Failed, false, 9 },
        { Tvl::Plugin::ExecuteResult::Failed, true, 9 } };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(run);
        m_fake.status = c.status;
        m_fake.writeFiles = c.writeFiles;
        AddFilesSetup s = setup({ "/raw/line1.tvlraw" }, configFile(0));
        s.projectName = QStringLiteral("Quay%1").arg(run++);
        const AddFilesResult result = m_project.addFiles(s, nullptr);
        EXPECT_EQ(result.status, c.expected);
        EXPECT_EQ(result.pointCount, c.writeFiles ? 10u : 0u);
        EXPECT_TRUE(QFileInfo::exists(m_project.getGridFilePath()));
        EXPECT_TRUE(QFileInfo::exists(m_project.getIndexFilePath()));
        if (c.status == Tvl::Plugin::ExecuteResult::Failed) {
            EXPECT_TRUE(historyText(m_project.getHistoryFilePath())
                            .contains("The Raw Import Failed. Config:" + configFile(0)));
        }
        // No code in the configuration: nothing to take.
        EXPECT_EQ(m_project.getIndex().getProjectCrs().kind, Tvl::Math::CRSDef::KindNone);
    }
}

TEST_F(AddRawFilesTest, WithoutThePluginThePathsGoOnAsTheyAre)
{
    m_plugin = nullptr;
    const QString file = m_dir.filePath("line1.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(
        file, { makePing(1.7e9, 0.5, 1.0, { { { 0.5, 0.5 }, -4.0 } }) }));
    AddFilesSetup s = setup({ file }, configFile(32631));
    const AddFilesResult result = m_project.addFiles(s, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.pointCount, 1u);
    EXPECT_EQ(s.files, QStringList { file });
    EXPECT_DOUBLE_EQ(s.heightScaleFactor, 3.0);
    EXPECT_TRUE(m_fake.receivedFiles.isEmpty());
}
