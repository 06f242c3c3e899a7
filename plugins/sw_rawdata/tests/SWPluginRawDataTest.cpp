/*
 * Loads the raw data plugin from a temporary folder, as the host program does, and drives it
 * through its public interface. Each run gets a settings map, a list of raw files and a progress
 * object that records the texts and can cancel. The outcome is judged by the returned status and
 * paths, the session log and the result files. In these cases status 0 means that the run went
 * through, even if a file gave no result, and status 2 that it was cancelled or refused.
 */
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QThreadPool>

#include "FlatSeabedSurvey.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"
#include "mbeproc/MbeProcSettings.h"
#include "util/IProgress.h"

using Tvl::Plugin::ExecuteResult;
using Tvl::Plugin::PluginCollection;
using Tvl::Plugin::PluginInterface;

namespace {

// Records the texts and cancels at the first report once told to.
class RecordingProgress : public Tvl::Util::IProgress
{
public:
    // Cancelling sticks: once a report has been answered with true, later ones are too, even if
    // cancelOnReport is set back. The assignment is also the return value.
    bool setProgress(int) override { return m_cancelled = m_cancelled || cancelOnReport; }
    void setText(const QString &text) override
    {
        texts.append(text);
        // One entry is added for each text, so poolMaxima[i] is the thread limit that held when
        // texts[i] was shown.
        poolMaxima.append(QThreadPool::globalInstance()->maxThreadCount());
    }
    bool isCancelled() override { return m_cancelled; }

    bool cancelOnReport = false;
    QStringList texts;
    QList<int> poolMaxima;

private:
    bool m_cancelled = false;
};

QString readText(const QString &path)
{
    // A missing log gives an empty text, so checks for a message fail, but a check that a message
    // is absent passes. Such checks need a second one that expects some text.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gives each case a freshly loaded plugin in a folder of its own, which also receives the raw
// files, the log and the results. The collection is declared after the folder and so is destroyed
// before it.
class SWPluginRawDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder holds this one plugin only, so its index must be 0 and the pointer can be
        // taken from the first place. The assertions end the set-up before an empty list could be
        // indexed.
        ASSERT_TRUE(QFile::copy(TVL_RAWDATA_PLUGIN, m_folder.filePath("SW_RawData.so")));
        m_collection = std::make_unique<PluginCollection>(m_folder.path());
        ASSERT_TRUE(m_collection->loadPlugins(nullptr));
        ASSERT_EQ(m_collection->rawDataIndex, 0);
        m_plugin = m_collection->plugins[0];
    }

    QVariantMap settings(const QString &prefix = QString()) const
    {
        QVariantMap map = Tvl::MbeProc::MbeProcSettings().toVariantMap();
        map["OutputFolder"] = m_folder.path();
        map["LogFile"] = logPath();
        // The prefix is switched on only when there is one, so settings() without an argument
        // gives results the plain name.
        map["UsePrefix"] = !prefix.isEmpty();
        map["Prefix"] = prefix;
        // The configuration's profiles.
        map["SVP/Source"] = 0;
        return map;
    }
    QString logPath() const { return m_folder.filePath("session.log"); }
    QString copyRaw(const QString &name) const
    {
        const QString path = m_folder.filePath(name);
        QFile::copy(TVL_TEST_DATA_DIR "/session0.tvlraw", path);
        return path;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<PluginCollection> m_collection;
    PluginInterface *m_plugin = nullptr;
};

} // namespace

TEST(SWPluginRawDataLoading, ComesAfterTheSingleBeamEditor)
{
    QTemporaryDir folder;
    // The raw data plugin is copied first but must come second, so the order does not follow the
    // order of copying. An index of -1 stands for a plugin that was not found.
    ASSERT_TRUE(QFile::copy(TVL_RAWDATA_PLUGIN, folder.filePath("SW_RawData.so")));
    ASSERT_TRUE(QFile::copy(TVL_TEST_PLUGIN_ACCEPTING, folder.filePath("SW_Drelm.so")));
    PluginCollection collection(folder.path());
    EXPECT_TRUE(collection.loadPlugins(nullptr));
    EXPECT_EQ(collection.drelmIndex, 0);
    EXPECT_EQ(collection.rawDataIndex, 1);
    EXPECT_EQ(collection.backscatterIndex, -1);
    // A second load on the same collection is refused.
    EXPECT_FALSE(collection.loadPlugins(nullptr));
}

TEST_F(SWPluginRawDataTest, DescribesItself)
{
    EXPECT_EQ(m_plugin->getName(), "Raw Data Import");
    EXPECT_EQ(m_plugin->getDescription(), "This plugin allows you to import Raw Data in Sweldra");
    EXPECT_EQ(m_plugin->getVersion(), "0.0.0.0");
    EXPECT_TRUE(m_plugin->getImage().isNull());
    EXPECT_TRUE(m_plugin->getShortcutActions().isEmpty());
    EXPECT_FALSE(m_plugin->isActive());
    // The interface pointer is cast across to the QObject side of the same object, which needs a
    // run-time check and gives null if the plugin is not a QObject.
    auto *object = dynamic_cast<QObject *>(m_plugin);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->metaObject()->className(), "SWPluginRawData");
}

TEST_F(SWPluginRawDataTest, SessionLogOpensWithTheBannerAndNamesUnknownFormats)
{
    RecordingProgress progress;
    const QString unknown = m_folder.filePath("notes.qqq");
    {
        QFile file(unknown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not survey data\n");
    }
    const ExecuteResult result = m_plugin->execute(settings(), { unknown }, &progress);
    // An unknown format is an error of that file and not of the run: the status stays 0 and no
    // result path is returned.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.resultFiles.isEmpty());
    EXPECT_FALSE(m_plugin->isActive());
    EXPECT_FALSE(QFile::exists(m_folder.filePath("notes.qqq.tvlres")));

    const QStringList lines = readText(logPath()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().endsWith(" Info Tarvelin Raw Processing Session started!"));
    // indexOf with a regular expression wants the whole line to match, so the leading .* takes up
    // the time stamp. Both calls give -1 when the line is missing.
    const int format = lines.indexOf(QRegularExpression(".* Error Format not recognized notes.qqq$"));
    const int finished = lines.indexOf(QRegularExpression(".* Info Finished processing File notes.qqq$"));
    EXPECT_GE(format, 0);
    // The finishing line must come after the error, so the file is closed off in the log even when
    // it could not be read.
    EXPECT_GT(finished, format);
    EXPECT_EQ(progress.texts.first(), "Process Raw Data");
    EXPECT_TRUE(progress.texts.contains("notes.qqq - Reading File"));
}

TEST_F(SWPluginRawDataTest, CancelledRunFailsWithoutPaths)
{
    RecordingProgress progress;
    progress.cancelOnReport = true;
    const QString raw = copyRaw("line1.tvlraw");
    // The same raw file is given twice, and the cancel comes with the first progress report. No
    // paths may be returned, not even for part of the list.
    const ExecuteResult result = m_plugin->execute(settings("P_"), { raw, raw }, &progress);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.resultFiles.isEmpty());
    EXPECT_FALSE(m_plugin->isActive());
    EXPECT_TRUE(readText(logPath()).contains(" Error Cancelled By User line1.tvlraw"));
}

TEST_F(SWPluginRawDataTest, UnsafePrefixIsRefused)
{
    RecordingProgress progress;
    const QString raw = copyRaw("line1.tvlraw");
    // Each prefix would lead out of the output folder or into another one, or has a colon. The
    // plugin must refuse the run with status 2 before giving any result.
    for (const char *prefix : { "../", "sub/", "a\\", "x:" }) {
        const ExecuteResult result = m_plugin->execute(settings(prefix), { raw }, &progress);
        EXPECT_EQ(result.status, 2) << prefix;
        EXPECT_TRUE(result.resultFiles.isEmpty());
    }
    // The four runs use the same log file, and the message of the first must still be in it after
    // the last.
    EXPECT_TRUE(readText(logPath()).contains("Error The result file prefix '../' cannot be"));
}

TEST_F(SWPluginRawDataTest, OneCoreHoldsForEveryFileAndThePoolMaximumComesBack)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    // The limit is set to 3 so that it differs from the 1 expected during the run. Otherwise a
    // limit that was never changed, or never put back, could pass.
    pool->setMaxThreadCount(3);
    RecordingProgress progress;
    QVariantMap oneCore = settings();
    oneCore["UseOneCore"] = true;
    // The two files need not exist, since the reading text is shown for each of them before
    // anything is decoded.
    m_plugin->execute(oneCore, { m_folder.filePath("a.qqq"), m_folder.filePath("b.qqq") }, &progress);
    int reading = 0;
    for (int i = 0; i < progress.texts.size(); ++i) {
        if (progress.texts[i].endsWith(" - Reading File")) {
            EXPECT_EQ(progress.poolMaxima[i], 1);
            ++reading;
        }
    }
    // The check inside the loop proves nothing if no text matches, so the number of matches is
    // checked as well.
    EXPECT_EQ(reading, 2);
    EXPECT_EQ(pool->maxThreadCount(), 3);
    // The pool is shared by the whole process, so the value from before the case is put back for
    // the cases that follow.
    pool->setMaxThreadCount(before);
}

TEST(SWPluginRawDataLoading, MetadataNamesTheRawDataPlugin)
{
    // The metadata is read from the library file without creating the plugin, so the host can tell
    // what it is before loading it.
    const QJsonObject meta = QPluginLoader(TVL_RAWDATA_PLUGIN).metaData();
    EXPECT_EQ(meta.value("IID").toString(), "Tvl.SW.Plugin.RawData");
    EXPECT_EQ(meta.value("className").toString(), "SWPluginRawData");
    EXPECT_TRUE(meta.value("MetaData").toObject().isEmpty());
}

TEST_F(SWPluginRawDataTest, RawFileWithoutConfiguredSoundingsGivesNoResultFile)
{
    RecordingProgress progress;
    const QString raw = copyRaw("line1.tvlraw");
    // No configuration file is set, so loading it fails, but the run goes on with an empty one. It
    // ends with status 0 and no result file.
    const ExecuteResult result = m_plugin->execute(settings("P_"), { raw }, &progress);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.resultFiles.isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder.filePath("P_line1.tvlres")));
    const QString log = readText(logPath());
    EXPECT_TRUE(log.contains(" Error Configuration Failed to load"));
    // Without a projection the file's own positions would give the grid values; it has none.
    EXPECT_TRUE(log.contains(" Error Unable to calculate Grid Scale Factor and Convergence"));
    EXPECT_TRUE(log.contains(" Info Processing 0 pings. Raw Data Start: 0 End:0"));
    // A file with 0 soundings still counts as one block, hence [1/1].
    EXPECT_TRUE(progress.texts.contains("line1.tvlraw - Creating Pings[1/1]"));
    EXPECT_TRUE(log.contains(" Info Finished processing File line1.tvlraw"));
}

TEST_F(SWPluginRawDataTest, AdvancedProfilesThatDoNotLoadStopTheFile)
{
    RecordingProgress progress;
    const QString raw = copyRaw("line1.tvlraw");
    QVariantMap map = settings();
    // The configuration is a good one here, so the missing profile file is the only fault, and the
    // log must not mention the configuration at all.
    map["ConfigFile"] = TVL_TEST_DATA_DIR "/full_config.xml";
    map["SVP/Source"] = 4;
    const QString missing = m_folder.filePath("missing.xml");
    map["SVP/File"] = missing;
    const ExecuteResult result = m_plugin->execute(map, { raw }, &progress);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.resultFiles.isEmpty());
    const QString log = readText(logPath());
    EXPECT_FALSE(log.contains("Configuration")) << log.toStdString();
    EXPECT_TRUE(log.contains(" Error Advanced SVP, Failed to load XML:" + missing
        + ", file:line1.tvlraw"));
    EXPECT_TRUE(log.contains(" Error Unknown error 7"));
    // The file is given up before its navigation is set up, so that progress text must never have
    // been shown.
    EXPECT_FALSE(progress.texts.contains("line1.tvlraw - Init Navigation"));
}

TEST_F(SWPluginRawDataTest, ExternalProfileThatCannotBeReadIsReported)
{
    RecordingProgress progress;
    QVariantMap map = settings();
    map["SVP/Source"] = 3;
    map["SVP/File"] = m_folder.filePath("missing.svp");
    // The list of raw files is empty, so the message shows that the profile is read once for the
    // session and not for a file.
    m_plugin->execute(map, {}, &progress);
    EXPECT_TRUE(readText(logPath()).contains(" Error The External SVP File could not be read"));
}

TEST_F(SWPluginRawDataTest, ExternalFileOfSeveralCastsUsesTheFirstAndSaysHowManyWereLeft)
{
    const QString path = m_folder.filePath("casts.svp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("[SVP_VERSION_2]\ncasts.svp\n");
        // Three casts are written, for days 81, 82 and 83 of 2012, with two depths each. The first
        // is used, so the log must speak of 3 - 1 = 2 more.
        for (int k = 0; k < 3; ++k)
            file.write(
                QStringLiteral("Section 2012-%1 10:00:00 52.5 4.25\n1.0 1480.0\n2.0 1490.0\n")
                    .arg(81 + k)
                    .toLatin1());
    }
    RecordingProgress progress;
    QVariantMap map = settings();
    map["SVP/Source"] = 3;
    map["SVP/File"] = path;
    m_plugin->execute(map, {}, &progress);
    const QString log = readText(logPath());
    EXPECT_TRUE(
        log.contains(" Info The External SVP File holds 2 more profiles, only the first is used"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("The External SVP File could not be read"));
}

namespace {

// Every sounding of a result file, in file order.
std::vector<Tvl::Data::PingBeam> soundings(const QString &path)
{
    // An unreadable file gives an empty list, which the caller notices by its size. One ping
    // object is filled again for each read, so its beams are copied out before the next.
    std::vector<Tvl::Data::PingBeam> beams;
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
    if (!reader.open(path))
        return beams;
    Tvl::Data::PingResult ping;
    while (reader.readNextPing(ping))
        beams.insert(beams.end(), ping.beams.begin(), ping.beams.end());
    return beams;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The same raw file processed again with a trajectory moved north replaces its result file;
// a cancelled run leaves it as it was.
TEST_F(SWPluginRawDataTest, RawFileProcessedAgainReplacesItsResult)
{
    using namespace FlatSeabedSurvey;
    const QString raw = m_folder.filePath("line1.tvlraw");
    const QString config = m_folder.filePath("survey.xml");
    const QString sbet = m_folder.filePath("nav.out");
    constexpr int pings = 3;
    ASSERT_TRUE(writeRawFile(raw, pings, 5, 36.0, 18.0));
    ASSERT_TRUE(writeConfiguration(config));
    // Each run writes the trajectory anew to the same path with another latitude. Raw file,
    // configuration and settings stay equal, so a difference between two results can only come
    // from the position.
    const auto run = [&](double lat, bool cancel) {
        // The trajectory starts one second before the first ping and ends 0.1 * (3 + 22) = 2.5 s
        // after the start, so the pings lie well inside it.
        EXPECT_TRUE(writeSbet(sbet, lat, longitude, startTime - 1.0, startTime + 0.1 * (pings + 22)));
        Tvl::MbeProc::MbeProcSettings s;
        s.configFile = config;
        s.trajectory.mode = 1;
        s.trajectory.file = sbet;
        s.trajectory.referenceTime = startTime;
        QVariantMap map = s.toVariantMap();
        map["OutputFolder"] = m_folder.path();
        map["SVP/Source"] = 0;
        RecordingProgress progress;
        progress.cancelOnReport = cancel;
        return m_plugin->execute(map, { raw }, &progress);
    };
    const QString result = m_folder.filePath("line1.tvlres");

    ExecuteResult first = run(latitude, false);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.resultFiles, QStringList { result });
    const std::vector<Tvl::Data::PingBeam> before = soundings(result);
    // Three pings of five beams make 15 soundings. The check also rules out an empty result, with
    // which the comparison below would pass without comparing anything.
    ASSERT_EQ(before.size(), 3u * 5u);

    // 0.0000045 degrees north; cs2cs EPSG:4326 EPSG:32631 gives for 52.0 3.5 and 52.0000045 3.5
    // 534325.167455 5761156.235699 and 534325.164013 5761156.736197.
    const ExecuteResult again = run(latitude + 0.0000045, false);
    EXPECT_EQ(again.status, 0);
    // The path is the same as before, without a number added, so the second run replaced the file.
    EXPECT_EQ(again.resultFiles, QStringList { result });
    const std::vector<Tvl::Data::PingBeam> after = soundings(result);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // The expected shift is the difference of the two projected points: 5761156.736197 -
        // 5761156.235699 = 0.500498 m north and 534325.164013 - 534325.167455 = -0.003442 m east.
        // The small part to the west appears because grid north and true north differ away from
        // the central meridian.
        EXPECT_NEAR(after[i].northing - before[i].northing, 0.500498, 0.0005) << i;
        EXPECT_NEAR(after[i].easting - before[i].easting, -0.003442, 0.0005) << i;
        EXPECT_NEAR(after[i].height, before[i].height, 1e-6) << i;
    }

    const QByteArray kept = readBytes(result);
    // The trajectory is moved by 0.001 degrees, about 111 m, so a result replaced in spite of the
    // cancel would differ from the bytes kept above.
    const ExecuteResult cancelled = run(latitude + 0.001, true);
    EXPECT_EQ(cancelled.status, 2);
    EXPECT_EQ(readBytes(result), kept);
    // The cancelled run must also leave no .part file behind in the output folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList({ "*.part" }, QDir::Files), QStringList {});
}
