#include "tests/logger/LoggerTestSupport.h"

#include "acquisition/settings/GlobalSettings.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LoggerTestSupport;
using Tvl::OrvixShared::OrvixMessage;

// Without a project folder the file name would be joined to the filesystem root.
TEST(LoggerProjectFolderTest, EmptyProjectFolderRefusesToRecord)
{
    BusLifetime::acquire();
    {
        StatusRecorder recorder;
        Logger logger;
        logger.messagePipe().attachModule(&logger, logger.subscribedKinds());
        const TestConfiguration made = makeConfiguration();
        logger.receiveMessage(OrvixMessage(77, configurationMessage(made.configuration)));
        Tvl::OrvixShared::GlobalSettings settings;
        settings.ProjectFolder.clear();
        logger.receiveMessage(
            OrvixMessage(77, std::make_shared<Tvl::OrvixShared::GlobalSettings>(settings)));

        EXPECT_FALSE(logger._startLogging(QString(), false, false));
        EXPECT_FALSE(logger.isLogging());
        QCoreApplication::sendPostedEvents();
        const auto status = recorder.last();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->state, 0);
        EXPECT_TRUE(status->firstFilePath.isEmpty());

        // With a folder the same command records there.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        settings.ProjectFolder = folder.path();
        logger.receiveMessage(
            OrvixMessage(77, std::make_shared<Tvl::OrvixShared::GlobalSettings>(settings)));
        ASSERT_TRUE(logger._startLogging(QString(), false, false));
        QCoreApplication::sendPostedEvents();
        ASSERT_NE(recorder.last(), nullptr);
        EXPECT_TRUE(recorder.last()->firstFilePath.startsWith(folder.path()));
        logger._stopLogging(false, false);
    }
    BusLifetime::release();
}
