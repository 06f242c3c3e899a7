#include "LoggerTestSupport.h"

#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/ItemValue.h"
#include "data/raw/RawDataAux.h"
#include "data/results/FixResult.h"
#include "data/results/VehiclePosResult.h"
#include "logging/LogFileBackup.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"
#include "testing/FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace LoggerTestSupport;
using namespace Tvl;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr qint32 feeder = 77;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A logger in the test's thread, so that its slots run at once; its status goes to the
// bus and reaches the recorder when posted events are delivered.
class LoggerDirectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        BusLifetime::acquire();
        recorder = std::make_unique<StatusRecorder>();
        createLogger();
    }
    void TearDown() override
    {
        logger.reset();
        recorder.reset();
        BusLifetime::release();
    }

    void createLogger(int runOutMs = LogSessionContainer::defaultRunOutMs)
    {
        logger = std::make_unique<Logger>(runOutMs);
        logger->messagePipe().attachModule(logger.get(), logger->subscribedKinds());
        feed(configurationMessage(made.configuration));
        settings.ProjectFolder = folder.path();
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
    }
    void feed(const Data::IData_Ptr &item) { logger->receiveMessage(OrvixMessage(feeder, item)); }
    std::shared_ptr<const Data::LoggerStatus> lastStatus()
    {
        QCoreApplication::sendPostedEvents();
        return recorder->last();
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    using RemoteMessage = std::function<Data::IData_Ptr(const QString &, int, const QByteArray &)>;
    // Remote automatic logging: device 5 feeds an auxiliary system that reports the remote file
    // name and state; remoteMessage makes its messages.
    void useRemoteControl(RemoteMessage *remoteMessage)
    {
        constexpr qint32 remoteDevice = 5;
        TestConfiguration remote = made;
        SurveyConfig::Vehicle &vessel = remote.configuration.vehicles[0];
        qint32 nextSystemId = remote.configuration.getMaxSystemId();
        OrvixShared::DriverSystemDef control;
        control.systemKind = 3;
        control.name = QStringLiteral("Remote");
        control.observations
            = { { QStringLiteral("File"), 1, 21, 0 }, { QStringLiteral("State"), 2, 22, 0 } };
        const qint32 controlSystem = OrvixShared::createSystemFromDefinition(
            vessel, remoteDevice, nextSystemId, control, 0, QString());
        SurveyConfig::Devices::Device device;
        device.setId(remoteDevice);
        device.setName(QStringLiteral("Remote"));
        device.setState(1);
        remote.configuration.devices.insertOrReplace(device);
        const auto *fileObs = remote.configuration.findObservationOfSystem(21, controlSystem, 0);
        const auto *stateObs = remote.configuration.findObservationOfSystem(22, controlSystem, 0);
        ASSERT_NE(fileObs, nullptr);
        ASSERT_NE(stateObs, nullptr);
        const int fileId = fileObs->getId();
        const int stateId = stateObs->getId();
        feed(configurationMessage(remote.configuration));
        settings.AutoLogging.Mode = OrvixShared::AutoLoggingSetup::ModeRemote;
        settings.AutoLogging.RemoteSystemID = controlSystem;
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));

        *remoteMessage = [=](const QString &name, int state, const QByteArray &bytes) {
            auto item = std::make_shared<Data::RawDataAux>();
            item->getSource() = { controlSystem, 0 };
            item->setTimeTag(1.7e9);
            item->setUseTimeTag(true);
            Data::ItemValue file(QByteArray(), 21, 0, name);
            file.setObservation(fileId);
            Data::ItemValue status(QByteArray(), 22, 0, state);
            status.setObservation(stateId);
            item->values() = { file, status };
            auto message = rawMessage({ { remoteDevice, 0, {}, 100.0, bytes } });
            message->decoded[0].items.push_back(item);
            return Data::IData_Ptr(message);
        };
    }

    QTemporaryDir folder;
    TestConfiguration made = makeConfiguration();
    OrvixShared::GlobalSettings settings;
    std::unique_ptr<StatusRecorder> recorder;
    std::unique_ptr<Logger> logger;
};

} // namespace

TEST_F(LoggerDirectTest, ExistingFilesAreBackedUpAsAPair)
{
    const QString raw = path(QStringLiteral("line.tvlraw"));
    writeFile(raw, "old raw");
    writeFile(path(QStringLiteral("line.tvlres")), "old result");
    writeFile(path(QStringLiteral("line.bak.tvlraw")), "older raw");

    ASSERT_TRUE(logger->_startLogging(raw, false, false));
    logger->_stopLogging(false, false);
    logger.reset();

    // ".bak" is taken by an older raw file, so the pair goes to ".bak(1)".
    EXPECT_EQ(readAll(path(QStringLiteral("line.bak.tvlraw"))), QByteArray("older raw"));
    EXPECT_EQ(readAll(path(QStringLiteral("line.bak(1).tvlraw"))), QByteArray("old raw"));
    EXPECT_EQ(readAll(path(QStringLiteral("line.bak(1).tvlres"))), QByteArray("old result"));
    EXPECT_TRUE(readRecordedFile(raw).complete);
    EXPECT_EQ(readRecordedFile(raw).header.value237 & 1, 1);
    EXPECT_TRUE(readRecordedFile(path(QStringLiteral("line.tvlres"))).complete);
}

TEST_F(LoggerDirectTest, NoFreeBackupNameRefusesToRecordAndKeepsTheOldFiles)
{
    const QString raw = path(QStringLiteral("line.tvlraw"));
    writeFile(raw, "old raw");
    writeFile(path(QStringLiteral("line.tvlres")), "old result");
    for (int n = 0; n <= LogFileBackup::maxNumberedBackups; ++n)
        writeFile(LogFileBackup::backupName(raw, n, QStringLiteral("tvlraw")), "backup");

    EXPECT_FALSE(logger->_startLogging(raw, false, false));
    EXPECT_FALSE(logger->isLogging());
    const auto status = lastStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->state, 0);
    EXPECT_TRUE(status->firstFilePath.isEmpty());
    logger.reset();
    EXPECT_EQ(readAll(raw), QByteArray("old raw"));
    EXPECT_EQ(readAll(path(QStringLiteral("line.tvlres"))), QByteArray("old result"));
}

TEST_F(LoggerDirectTest, SplitNumbersFollowTheSequenceMode)
{
    struct Case
    {
        qint32 sequenceMode;
        std::vector<int> fileSequences; // of the three files
        int counterAfterStop;
    };
    // Counter 5 at the start; mode 2 advances at every split, every mode at the stop.
    const Case cases[] = { { 1, { 5, 5, 5 }, 6 }, { 2, { 5, 6, 7 }, 8 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sequenceMode);
        QTemporaryDir caseFolder;
        settings.ProjectFolder = caseFolder.path();
        settings.SequenceNrMode = c.sequenceMode;
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
        logger->setNextSequenceNumber(5);

        logger->_splitLogging(); // not recording: nothing
        EXPECT_FALSE(logger->isLogging());
        ASSERT_TRUE(logger->_startLogging(QString(), false, false));
        const QString first = lastStatus()->firstFilePath;
        logger->_pauseLogging();
        logger->_splitLogging(); // paused: nothing
        EXPECT_EQ(lastStatus()->firstFilePath, first);
        EXPECT_TRUE(logger->_startLogging(QString(), false, false)); // resume
        logger->_splitLogging();
        const QString second = lastStatus()->firstFilePath;
        logger->_splitLogging();
        const QString third = lastStatus()->firstFilePath;
        EXPECT_EQ(lastStatus()->valueB, 3);
        logger->_stopLogging(false, false);
        EXPECT_EQ(logger->nextSequenceNumber(), c.counterAfterStop);
        // Let the run-out end by recreating the logger: its files finish at once.
        createLogger();

        const QStringList paths { first, second, third };
        EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 3);
        const bool lastFileFlags[] = { false, false, true };
        for (int i = 0; i < 3; ++i) {
            const RecordedFile file = readRecordedFile(paths[i]);
            ASSERT_TRUE(file.complete) << paths[i].toStdString();
            EXPECT_EQ(file.header.fileCounter, c.fileSequences[size_t(i)]) << i;
            EXPECT_EQ(file.header.sequenceNumber, i + 1); // the split index
            EXPECT_EQ((file.header.value237 & 1) != 0, lastFileFlags[i]) << i;
            // The sequence number in the name: "Orvix Default" begins with it.
            EXPECT_TRUE(QFileInfo(paths[i]).fileName().startsWith(
                QStringLiteral("%1_").arg(c.fileSequences[size_t(i)], 4, 10, QLatin1Char('0'))))
                << paths[i].toStdString();
        }
    }
}

TEST_F(LoggerDirectTest, ConfigurationAndClockChangesAreRecordedOnlyWhileAFileIsOpen)
{
    const auto rawStatus = [](quint64 adjustments) {
        auto status = std::make_shared<OrvixShared::RawDataStatus>();
        status->online = true;
        status->clockStatus.adjustmentCount = adjustments;
        return status;
    };
    const QString raw = path(QStringLiteral("config.tvlraw"));
    TestConfiguration renamed = made;
    renamed.configuration.vehicles[0].setName(QStringLiteral("Renamed"));
    TestConfiguration renamedAgain = made;
    renamedAgain.configuration.vehicles[0].setName(QStringLiteral("Again"));

    feed(configurationMessage(renamed.configuration)); // nothing open
    feed(rawStatus(1));
    ASSERT_TRUE(logger->_startLogging(raw, false, false));
    feed(configurationMessage(renamedAgain.configuration));
    feed(configurationMessage(renamedAgain.configuration)); // no change: no record
    feed(rawStatus(1)); // no adjustment
    feed(rawStatus(2)); // the clock was adjusted
    logger->_stopLogging(false, false);
    feed(configurationMessage(made.configuration)); // closed again
    feed(rawStatus(3));
    logger.reset();

    const RecordedFile file = readRecordedFile(raw);
    ASSERT_TRUE(file.complete);
    // The logger holds configurations as they come out of the message's XML.
    const auto throughXml = [](const SurveyConfig::SurveyConfiguration &configuration) {
        QByteArray xml;
        configuration.saveToByteArray(xml);
        SurveyConfig::SurveyConfiguration loaded;
        loaded.loadFromByteArray(xml);
        return loaded;
    };
    const quint32 mask
        = throughXml(renamed.configuration).compareChanges(throughXml(renamedAgain.configuration));
    EXPECT_NE(mask & SurveyConfig::ConfigChangeVehicleTypeOrName, 0U);
    EXPECT_EQ(file.dataBlockIds, (std::vector<int> { -1, int(mask) }));
    EXPECT_EQ(file.clocks, (std::vector<int> { 1, 2, 3 }));
}

TEST_F(LoggerDirectTest, VehiclePositionsAndFixes)
{
    // A second vehicle without sounding systems makes the logger record vehicle positions.
    TestConfiguration withTender = made;
    SurveyConfig::Vehicle tender;
    tender.setId(2);
    tender.setName(QStringLiteral("Tender"));
    SurveyConfig::addOffsetLocation(tender.getOffsets(), 2, 21, QStringLiteral("Ref"), 0, 0, 0);
    withTender.configuration.vehicles.append(tender);
    feed(configurationMessage(withTender.configuration));

    const QString raw = path(QStringLiteral("fixes.tvlraw"));
    ASSERT_TRUE(logger->_startLogging(raw, false, false));
    const auto position = [](qint32 vehicle, double time) {
        auto result = std::make_shared<Data::VehiclePosResult>();
        result->vehicleId = vehicle;
        result->time = time;
        result->offsetPositions.resize(1);
        return result;
    };
    feed(position(2, 10.00));
    feed(position(2, 10.05)); // 0.05 s after the last one of this source: dropped
    feed(position(1, 10.05)); // another source
    feed(position(2, 10.10)); // 0.10 s after the last one written
    const auto fix = [](qint32 flags) {
        auto result = std::make_shared<Data::FixResult>();
        result->fixFlags = flags;
        return result;
    };
    logger->_pauseLogging();
    feed(position(2, 11.0)); // paused: dropped
    feed(fix(0x1)); // fixes still go in while paused
    feed(fix(0x0)); // a repeat of the last fix: never recorded
    logger->_startLogging(QString(), false, false);
    logger->_stopLogging(false, false);
    feed(fix(0x1)); // after the stop: only an end-of-line fix reaches the closing file
    feed(fix(0x1 | Data::FixResult::FlagEndOfLine));
    logger.reset();

    const RecordedFile result = readRecordedFile(path(QStringLiteral("fixes.tvlres")));
    ASSERT_TRUE(result.complete);
    const auto count = [&result](int type) {
        return std::count(result.types.begin(), result.types.end(), type);
    };
    EXPECT_EQ(count(Decode::TvlRecordType::VehiclePos), 3);
    EXPECT_EQ(count(Decode::TvlRecordType::Fix), 2);
}

TEST_F(LoggerDirectTest, ManualCommandsOverruleAutomaticLogging)
{
    settings.AutoLogging.Mode = OrvixShared::AutoLoggingSetup::ModeArea;
    feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
    EXPECT_FALSE(logger->isAutoLogOverruled());
    logger->postStartLogging(); // runs at once: the logger lives in this thread
    EXPECT_TRUE(logger->isLogging());
    EXPECT_TRUE(logger->isAutoLogOverruled());
    auto status = lastStatus();
    EXPECT_EQ(status->stateValue, 0); // automatic mode not in force
    logger->postStopLogging(false);
    EXPECT_FALSE(logger->isAutoLogOverruled());
    EXPECT_EQ(lastStatus()->stateValue, OrvixShared::AutoLoggingSetup::ModeArea);
    logger->postStopLogging(true); // nothing open: nothing changes
    EXPECT_FALSE(logger->isAutoLogOverruled());
}

TEST_F(LoggerDirectTest, StatusCountsThePreRollAndTheFiles)
{
    feed(navMessage(made.positionSystem, "12345", 100.0));
    feed(sonarMessage(made.sonarSystem, "sonar", 100.1)); // never in the pre-roll
    feed(navMessage(made.positionSystem, "678", 100.2));
    ASSERT_TRUE(logger->_startLogging(path(QStringLiteral("status.tvlraw")), false, false));
    const auto status = lastStatus();
    EXPECT_EQ(status->state, 1);
    EXPECT_EQ(status->counterA, 8);
    EXPECT_EQ(status->counterB, 8);
    EXPECT_EQ(status->logFileName, QStringLiteral("status"));
    EXPECT_EQ(status->firstFilePath, path(QStringLiteral("status.tvlraw")));
    EXPECT_EQ(status->secondFilePath, path(QStringLiteral("status.tvlres")));
    // Header, configuration, line, clock, two run-in packets and the state record.
    EXPECT_GT(status->firstFileSize, Decode::TvlFileHeader::size);
    EXPECT_GT(status->secondFileSize, Decode::TvlFileHeader::size - 1);
    EXPECT_GT(status->diskSpace, 0);
    EXPECT_FALSE(status->flagC);
    logger.reset();
    EXPECT_EQ(readRecordedFile(path(QStringLiteral("status.tvlraw"))).packets,
        bytesList({ "12345", "678" }));
}

TEST_F(LoggerDirectTest, RemoteFileNamesAndStatesDriveTheRecording)
{
    RemoteMessage remoteMessage;
    ASSERT_NO_FATAL_FAILURE(useRemoteControl(&remoteMessage));

    feed(remoteMessage(QStringLiteral("line7.tvlraw"), 1, "r1"));
    EXPECT_TRUE(logger->isLogging());
    EXPECT_FALSE(logger->isAutoLogOverruled());
    EXPECT_EQ(lastStatus()->firstFilePath, path(QStringLiteral("line7.tvlraw")));
    EXPECT_TRUE(lastStatus()->flagA); // remote-controlled
    feed(remoteMessage(QStringLiteral("line7"), 1, "r2")); // same base name: same file
    feed(remoteMessage(QStringLiteral("line7"), 2, "r3")); // pause
    EXPECT_TRUE(logger->isPaused());
    feed(remoteMessage(QStringLiteral("line7"), 9, "r4")); // no such state: ignored
    EXPECT_TRUE(logger->isPaused());
    feed(remoteMessage(QStringLiteral("line7"), 1, "r5")); // resume
    feed(remoteMessage(QStringLiteral("line8"), 1, "r6")); // another name: next file
    EXPECT_EQ(lastStatus()->firstFilePath, path(QStringLiteral("line8.tvlraw")));
    feed(remoteMessage(QStringLiteral("line8"), 0, "r7")); // stop
    EXPECT_FALSE(logger->isLogging());
    logger.reset();

    // The message that opened a file is in it once, through the run-in; the one that ended
    // the pause goes in after it; the first file still takes the last one in its run-out.
    EXPECT_EQ(readRecordedFile(path(QStringLiteral("line7.tvlraw"))).packets,
        bytesList({ "r1", "r2", "r3", "r5", "r6", "r7" }));
    EXPECT_EQ(readRecordedFile(path(QStringLiteral("line8.tvlraw"))).packets,
        bytesList({ "r1", "r2", "r3", "r4", "r5", "r6", "r7" }));
}

// The remote link asks for a file whose name an earlier recording holds, on a full disk: the
// old pair goes aside whole, the refused start leaves no file of its own and gives the disk's
// reason, the next messages wait before a start is tried again, which then records.
TEST_F(LoggerDirectTest, RemoteStartOnAFullDiskKeepsTheOldFilesAndWaits)
{
    Tvl::Testing::FullDisk disk(path(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    settings.ProjectFolder = disk.filePath(QString()).chopped(1);
    RemoteMessage remoteMessage;
    ASSERT_NO_FATAL_FAILURE(useRemoteControl(&remoteMessage));
    const QString raw = disk.filePath(QStringLiteral("line7.tvlraw"));
    writeFile(raw, "recorded before");
    writeFile(LogSession::resultPathFor(raw), "results before");
    QStringList reasons;
    QObject::connect(logger.get(), &Logger::recordingRefused,
        [&reasons](const QString &, const QString &reason, bool, double) { reasons << reason; });
    ASSERT_TRUE(disk.leaveFree(0));

    feed(remoteMessage(QStringLiteral("line7"), 1, "r1"));
    feed(remoteMessage(QStringLiteral("line7"), 1, "r2"));
    EXPECT_FALSE(logger->isLogging());
    ASSERT_EQ(reasons.size(), 1) << reasons.join('\n').toStdString();
    EXPECT_TRUE(reasons[0].endsWith(QStringLiteral(": No space left on device.")))
        << reasons[0].toStdString();
    const QString backup = LogFileBackup::backupName(raw, 0, QStringLiteral("tvlraw"));
    EXPECT_EQ(readAll(backup), QByteArray("recorded before"));
    EXPECT_EQ(readAll(LogSession::resultPathFor(backup)), QByteArray("results before"));
    EXPECT_EQ(QDir(disk.filePath(QString())).entryList(QDir::Files),
        QStringList({ QFileInfo(backup).fileName(),
            QFileInfo(LogSession::resultPathFor(backup)).fileName() }));

    disk.makeRoom();
    feed(remoteMessage(QStringLiteral("line7"), 1, "r3")); // still within the wait
    EXPECT_FALSE(logger->isLogging());
    QThread::msleep(5100);
    feed(remoteMessage(QStringLiteral("line7"), 1, "r4"));
    EXPECT_TRUE(logger->isLogging());
    EXPECT_EQ(reasons.size(), 1);
    EXPECT_EQ(lastStatus()->firstFilePath, raw);
    logger.reset(); // before the disk goes
    EXPECT_EQ(readAll(backup), QByteArray("recorded before"));
    const RecordedFile recorded = readRecordedFile(raw);
    EXPECT_TRUE(recorded.complete);
    EXPECT_FALSE(recorded.packets.empty());
}
