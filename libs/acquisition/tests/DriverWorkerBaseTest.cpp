#include "DriverTestSupport.h"

#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/drivers/DriverWorkerBase.h"
#include "acquisition/io/PortControl.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

using namespace Tvl::OrvixShared;
using namespace DriverTestSupport;
namespace Center = Tvl::OrvixShared::MessageCenterImpl;

namespace {

class RecordingWorker : public DriverWorkerBase
{
public:
    void configure(const DriverWorkerSetup &) override { }
    void onDriverMessage(const DriverMessage &) override { }
    // Keeps all but the test's markers.
    void onMessage(const OrvixMessage &message) override
    {
        if (message.dataKind() == markerKind)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kinds.push_back(message.dataKind());
    }

    void onPortControlSettings(int nToken, const QVariantMap &settings) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tokens.push_back(nToken);
        m_settings = settings;
    }

    std::vector<int> tokens() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_tokens;
    }

    QVariantMap settings() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_settings;
    }

    std::vector<qint32> kinds() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_kinds;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<qint32> m_kinds;
    std::vector<int> m_tokens;
    QVariantMap m_settings;
};

class DriverWorkerBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Center::createDistributor();
        m_host.messagePipe().attachModuleBroadcastOnly(&m_host);
        m_witness.messagePipe().attachModule(&m_witness, { 504, 503, 100, 101 });
    }

    void TearDown() override
    {
        m_thread.quit();
        m_thread.wait();
        Center::destroyDistributor();
    }

    // The worker on the bus for configuration 7, in its own thread with the witness.
    void startWorker(RecordingWorker &worker)
    {
        worker.setConfigurationId(7);
        worker.moveToThread(&m_thread);
        m_witness.moveToThread(&m_thread);
        startAndWait(m_thread);
    }

    void send(const QVector<qint32> &kinds)
    {
        QVector<Tvl::Data::IData_Ptr> items;
        for (qint32 kind : kinds)
            items.append(kind == Message_SurveyConfig::Kind ? configurationItem(m_counter)
                                                            : TestItems::item(kind));
        m_host.sendMultiMessage(OrvixMultiMessage(1, items));
    }

    // Returns once the witness's thread has handled everything sent so far.
    void flush()
    {
        send({ markerKind });
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_witness.hasKind(markerKind); }, waitMs));
    }

    RecordingParty m_host;
    RecordingParty m_witness;
    // Goes after its thread has ended.
    std::unique_ptr<RecordingWorker> m_worker = std::make_unique<RecordingWorker>();
    QThread m_thread;
    // Change counter of the configuration items sent.
    qint32 m_counter = 7;
};

} // namespace

TEST_F(DriverWorkerBaseTest, NewWorkerIsNotOnTheBus)
{
    m_worker->moveToThread(&m_thread);
    m_witness.moveToThread(&m_thread);
    startAndWait(m_thread);

    send({ 504, 200 });
    flush();

    EXPECT_EQ(m_worker->configurationId(), 0);
    EXPECT_TRUE(m_worker->kinds().empty());
}

TEST_F(DriverWorkerBaseTest, ConfigurationIdPutsThePipeUnderTheWorkerWithTheDefaultKinds)
{
    m_worker->setConfigurationId(7);

    EXPECT_EQ(m_worker->configurationId(), 7);
    EXPECT_EQ(m_worker->messagePipe().subscribedKinds(), (QVector<qint32> { 504, 503, 100, 101 }));
    EXPECT_EQ(m_worker->messagePipe().parent(), m_worker.get());

    m_worker->moveToThread(&m_thread);
    EXPECT_EQ(m_worker->messagePipe().thread(), &m_thread);
}

struct ConfigurationCase
{
    std::string name;
    qint32 counter;
    std::vector<QVector<qint32>> batches;
    std::vector<qint32> received;
};

void PrintTo(const ConfigurationCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConfigurationCounterTest : public DriverWorkerBaseTest,
                                 public testing::WithParamInterface<ConfigurationCase>
{ };

TEST_P(ConfigurationCounterTest, OnlyTheWorkersOwnConfigurationKeepsItOnTheBus)
{
    startWorker(*m_worker);
    m_counter = GetParam().counter;

    for (const QVector<qint32> &batch : GetParam().batches)
        send(batch);
    flush();

    EXPECT_EQ(m_worker->kinds(), GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigurationCounterTest,
    testing::Values(ConfigurationCase { "OwnCounter", 7, { { 200, 504 }, { 503, 100 } },
                        { 200, 504, 503, 100 } },
        ConfigurationCase { "OtherCounter", 8, { { 200, 504 }, { 503 } }, {} },
        ConfigurationCase { "OtherCounterMidBatch", 6, { { 504, 200, 503 }, { 101 } }, { 504 } },
        ConfigurationCase { "CounterZero", 0, { { 101, 200 }, { 504 } }, { 101 } }),
    [](const testing::TestParamInfo<ConfigurationCase> &info) { return info.param.name; });

TEST_F(DriverWorkerBaseTest, FinishedThreadTakesTheWorkerOffTheBusAndDeletesIt)
{
    QPointer<RecordingWorker> worker = m_worker.get();
    QObject::connect(
        &m_thread, &QThread::finished, worker.data(), &DriverWorkerBase::onThreadFinished);
    startWorker(*m_worker.release());
    send({ 504 });
    flush();
    ASSERT_EQ(worker->kinds(), (std::vector<qint32> { 504 }));

    m_thread.quit();
    ASSERT_TRUE(m_thread.wait(waitMs));

    EXPECT_TRUE(worker.isNull());
    // Sending now would post to the deleted pipe were it still listed.
    send({ 504 });
}

TEST_F(DriverWorkerBaseTest, DestroyedWorkerLeavesTheBus)
{
    m_worker->setConfigurationId(7);
    m_worker.reset();

    send({ 504, 200 });
    QCoreApplication::sendPostedEvents();
    SUCCEED();
}

TEST_F(DriverWorkerBaseTest, SettingsPassBetweenPortControlAndWorkerQueued)
{
    Tvl::IO::PortControl control;
    QObject::connect(&control, &Tvl::IO::PortControl::sendSettingstoDriverWorker, m_worker.get(),
        &DriverWorkerBase::onPortControlSettings);
    QObject::connect(m_worker.get(), &DriverWorkerBase::sendSettingstoPortControl, &control,
        &Tvl::IO::PortControl::settingsFromWorker);
    QSignalSpy toControl(m_worker.get(), &DriverWorkerBase::sendSettingstoPortControl);
    startWorker(*m_worker);

    emit control.sendSettingstoDriverWorker(3, { { QStringLiteral("Range"), 50 } });
    emit m_worker->sendSettingstoPortControl(4, {});

    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_worker->tokens().empty(); }, waitMs));
    EXPECT_EQ(m_worker->tokens(), (std::vector<int> { 3 }));
    EXPECT_EQ(m_worker->settings().value(QStringLiteral("Range")).toInt(), 50);
    EXPECT_EQ(toControl.count(), 1);
}
