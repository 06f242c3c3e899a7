#include "modules/ASCIILogger.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/output/ASCIILogWriter.h"
#include "acquisition/settings/GlobalSettings.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"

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
