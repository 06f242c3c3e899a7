#pragma once

#include "TestDrivers.h"
#include "tests/datahandling/DataHandlingTestSupport.h"

#include "modules/ModuleContainer.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/driverhandling/DriverHandling.h"
#include "platform/systemclock/SystemClockFake.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

// The two modules as the main window makes them: the data handling in its own
// thread, the driver handling in this (the GUI) thread, both on the bus.
class DriverHandlingFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_container = std::make_unique<ModuleContainer>();
        m_dataHandling = m_container->createModule<DataHandling>(
            QStringList(), 1.0, false, std::make_unique<Tvl::Platform::SystemClockFake>());
        m_recorder = std::make_unique<DataHandlingTestSupport::BusRecorder>();
        // Lets the module thread take over the module (its timer among it)
        // before anything may end that thread.
        QMetaObject::invokeMethod(
            m_dataHandling, [] {}, Qt::BlockingQueuedConnection);
    }

    void TearDown() override
    {
        m_recorder.reset();
        m_container.reset();
        // Queued deletions, and the deletions they schedule.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With the test's drivers, or those of the program folder.
    DriverHandling *addDriverHandling(bool programFolder = false)
    {
        if (programFolder)
            m_driverHandling = m_container->createModule<DriverHandling>(m_dataHandling);
        else
            m_driverHandling = m_container->createModule<DriverHandling>(
                m_dataHandling, std::shared_ptr<const Tvl::OrvixShared::IDriverSource>(m_drivers));
        return m_driverHandling;
    }

    bool waitOnline(bool online)
    {
        return QTest::qWaitFor([&] { return m_driverHandling->isDataHandlingOnline() == online; },
            DataHandlingTestSupport::waitMs);
    }

    std::shared_ptr<TestDrivers::Source> m_drivers = std::make_shared<TestDrivers::Source>();
    std::unique_ptr<ModuleContainer> m_container;
    DataHandling *m_dataHandling = nullptr;
    DriverHandling *m_driverHandling = nullptr;
    std::unique_ptr<DataHandlingTestSupport::BusRecorder> m_recorder;
};
