#include "modules/ASCIILogger.h"

#include "AsciiTimeStream.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/output/ASCIILogWriter.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LoggerStatus.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl;
using namespace Tvl::OrvixShared;

namespace {

OrvixMessage configurationMessage(const SurveyConfig::SurveyConfiguration &configuration)
{
    QByteArray xml;
    configuration.saveToByteArray(xml);
    return OrvixMessage(99,
        std::make_shared<Message_SurveyConfig>(
            QStringLiteral("test.xml"), xml, 1, Message_SurveyConfig::AllChanged));
}

SurveyConfig::SurveyConfiguration withVessel()
{
    SurveyConfig::SurveyConfiguration configuration;
    SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    SurveyConfig::addOffsetLocation(vessel.getOffsets(), 1, 11, QStringLiteral("Ref"), 0, 0, 0);
    configuration.vehicles.append(vessel);
    return configuration;
}

} // namespace

TEST(ASCIILoggerModule, SubscribesToDataKinds)
{
    ASCIILogger module;
    EXPECT_EQ(module.subscribedKinds(), QVector<qint32>({ 504, 503, 100, 101 }));
    EXPECT_TRUE(module.runsInOwnThread());
}

TEST(ASCIILoggerModule, EverySettingsMessageConfiguresTheWriter)
{
    ASCIILogger module;
    auto settings = std::make_shared<GlobalSettings>();
    settings->ASCIILogWriter.Mode = ASCIILogWriterSetup::ModeSingleFile;
    settings->ProjectFolder = QStringLiteral("/tmp");
    module.receiveMessage(OrvixMessage(99, settings));
    EXPECT_EQ(module.configureCount(), 1);
    EXPECT_EQ(module.writer().setup().Mode, ASCIILogWriterSetup::ModeSingleFile);
    // The same set-up again still reconfigures.
    module.receiveMessage(OrvixMessage(99, settings));
    EXPECT_EQ(module.configureCount(), 2);
}

TEST(ASCIILoggerModule, OnlyRelevantConfigurationChangesReconfigure)
{
    ASCIILogger module;
    const SurveyConfig::SurveyConfiguration vessel = withVessel();
    module.receiveMessage(configurationMessage(vessel));
    EXPECT_EQ(module.configureCount(), 1); // vehicles differ from the empty start
    ASSERT_EQ(module.configuration().vehicles.size(), 1);

    // Computation settings alone (0x20) are not among the writer's changes.
    SurveyConfig::SurveyConfiguration computed = vessel;
    SurveyConfig::ComputationSettings computation;
    computation.VehicleID = 1;
    computation.StartTime = 5.0;
    computed.computationSettings.push_back(computation);
    ASSERT_EQ(vessel.compareChanges(computed) & ASCIILogger::writerRelevantChanges, 0u);
    module.receiveMessage(configurationMessage(computed));
    EXPECT_EQ(module.configureCount(), 1);
    EXPECT_EQ(module.configuration().computationSettings.size(), 1u);
}

TEST(ASCIILoggerModule, OwnMessagesAreDropped)
{
    ASCIILogger module;
    module.receiveMessage(OrvixMessage(module.moduleId(), std::make_shared<GlobalSettings>()));
    EXPECT_EQ(module.configureCount(), 0);
}

namespace {

// A module online with a vessel, that keeps what it publishes as the ASCII log's failure.
struct OnlineAsciiLogger
{
    OnlineAsciiLogger()
    {
        QObject::connect(&module, &ASCIILogger::failureChanged,
            [this](const QString &text) { published << text; });
        module.receiveMessage(configurationMessage(withVessel()));
        auto online = std::make_shared<RawDataStatus>();
        online->online = true;
        module.receiveMessage(OrvixMessage(99, online));
    }
    // A time-of-day stream into the one file, or with the log off.
    void logTo(const QString &folder, const QString &file, qint32 mode)
    {
        auto settings = std::make_shared<GlobalSettings>();
        settings->ProjectFolder = folder;
        settings->ASCIILogWriter.Mode = mode;
        settings->ASCIILogWriter.LogOnlyWhenRecording = false;
        settings->ASCIILogWriter.UserDefFile = file;
        settings->ASCIILogWriter.streamDefs = { asciiTimeOfDayStream() };
        module.receiveMessage(OrvixMessage(99, settings));
    }

    ASCIILogger module;
    QStringList published;
};

} // namespace

TEST(ASCIILoggerModule, AFileThatCannotBeOpenedIsPublishedUntilItIsWrittenAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OnlineAsciiLogger logger;
    const QStringList &published = logger.published;

    // One file on a drive that is not there.
    logger.logTo(folder.path(), folder.filePath(QStringLiteral("usb/ascii.log")),
        ASCIILogWriterSetup::ModeSingleFile);
    ASSERT_EQ(published.size(), 1);
    EXPECT_TRUE(published[0].contains(QStringLiteral("usb/ascii.log")));

    // Each logger status tries again: the same failure is not published twice, and a drive
    // plugged in clears it.
    logger.module.receiveMessage(OrvixMessage(99, std::make_shared<Data::LoggerStatus>()));
    EXPECT_EQ(published.size(), 1);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("usb")));
    logger.module.receiveMessage(OrvixMessage(99, std::make_shared<Data::LoggerStatus>()));
    ASSERT_EQ(published.size(), 2);
    EXPECT_TRUE(published[1].isEmpty());
    EXPECT_TRUE(logger.module.writer().isFileOpen());
}

TEST(ASCIILoggerModule, ALogTurnedOffNoLongerFails)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OnlineAsciiLogger logger;
    const QString unplugged = folder.filePath(QStringLiteral("usb/ascii.log"));
    logger.logTo(folder.path(), unplugged, ASCIILogWriterSetup::ModeSingleFile);
    ASSERT_EQ(logger.published.size(), 1);

    logger.logTo(folder.path(), unplugged, ASCIILogWriterSetup::ModeNotUsed);
    ASSERT_EQ(logger.published.size(), 2);
    EXPECT_TRUE(logger.published[1].isEmpty());
    logger.module.receiveMessage(OrvixMessage(99, std::make_shared<Data::LoggerStatus>()));
    EXPECT_EQ(logger.published.size(), 2);
}
