#include "decode/registry/FileUtilities.h"
#include "decode/tests/KongsbergTestFiles.h"
#include "decode/tests/XtfTestPackets.h"
#include "mainwindow/InterfacingCheck.h"
#include "mainwindow/ReplayConfigCache.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/validation/ConfigValidator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

const QString noDevices = QStringLiteral("The Configuration contains no devices so there is no "
                                         "interfacing possible. Add a Device to Survey "
                                         "Configuration first.");
const QString nothingToReplay = QStringLiteral("The replayed file gives no device and no "
                                               "system so there is nothing to replay. Replay a "
                                               "raw file that holds data of a navigation or "
                                               "sounding system.");

} // namespace

// Live, the devices' ports are what going online opens; a replay opens none and needs only
// what its file gives: devices (own raw file) or systems (another maker's file).
TEST(InterfacingCheckTest, ReplayNeedsWhatItsFileGivesNotDevices)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString xtf = KongsbergEMTestDatagrams::writeTestFile(
        folder.path(), XtfTestPackets::qinsyFile(1, 8), QStringLiteral("line.xtf"));
    const auto systemsOnly = Tvl::Decode::surveyConfigurationFromRawFile(xtf, false, true);
    ASSERT_NE(systemsOnly, nullptr);
    ASSERT_TRUE(systemsOnly->devices.isEmpty());
    const SurveyConfiguration empty
        = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    SurveyConfiguration withDevice = empty;
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(1);
    withDevice.devices.insertOrReplace(device);

    struct Case
    {
        const char *name;
        const SurveyConfiguration &configuration;
        bool replaying;
        QString refusal;
    };
    const Case cases[] = {
        { "live with a device", withDevice, false, QString() },
        { "live without devices", *systemsOnly, false, noDevices },
        { "replay of systems", *systemsOnly, true, QString() },
        { "replay of devices", withDevice, true, QString() },
        { "replay of nothing", empty, true, nothingToReplay },
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(InterfacingCheck::refusal(entry.configuration, entry.replaying).toStdString(),
            entry.refusal.toStdString());
    }
}

// The configuration built for a replay passes the check before going online: a file without
// a sound-velocity profile computes its pings with the pings' own sound velocity, and says so.
TEST(ReplayConfigCacheTest, FileWithoutProfileReplaysWithThePingsSoundVelocity)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        QString name;
        QByteArray bytes;
        QString note;
    };
    const Case cases[] = {
        { QStringLiteral("line.xtf"), XtfTestPackets::qinsyFile(1, 8),
            QStringLiteral("The file holds no Sound Velocity Profile: the sound velocity of the "
                           "echosounder is used for Replay.") },
        { QStringLiteral("0001_20210704_120000_Kestrel.all"),
            KongsbergTestFiles::allFile(KongsbergTestFiles::AllFileParts()), QString() },
    };
    const ReplayConfigCache cache(folder.filePath(QStringLiteral("cache")));
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name.toStdString());
        const QString path
            = KongsbergEMTestDatagrams::writeTestFile(folder.path(), entry.bytes, entry.name);
        const ReplayConfigCache::Result prepared = cache.prepare(path);
        ASSERT_TRUE(prepared.ok);
        EXPECT_EQ(prepared.note.toStdString(), entry.note.toStdString());
        SurveyConfiguration written;
        ASSERT_TRUE(written.loadFromFile(prepared.configurationPath));
        const Tvl::SurveyConfig::ConfigCheckResult result
            = Tvl::SurveyConfig::checkConfiguration(written, true);
        EXPECT_EQ(result.code, Tvl::SurveyConfig::CheckOk) << result.message.toStdString();
        ASSERT_FALSE(written.esProcessingSettings.empty());
        // With a profile the file's set-up is kept: ray tracing through it.
        EXPECT_EQ(written.esProcessingSettings.front().SvpUsage, entry.note.isEmpty() ? 1 : 0);
    }
}
