#include "LoggerTestSupport.h"

#include "acquisition/settings/GlobalSettings.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"
#include "testing/ExfatDisk.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace LoggerTestSupport;
using namespace Tvl;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr qint32 feeder = 77;
constexpr int packetEveryMs = 10;
// What a pulled disk may lose: a sync's interval and the time a sync takes.
constexpr int lostAtMostMs = 2000;

// The logger in the test's thread recording onto an exFAT disk through FUSE; its timers run
// while the test feeds it.
class LoggerPulledDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "an exFAT disk through FUSE needs root";
        ASSERT_TRUE(m_dir.isValid());
        m_disk = std::make_unique<Testing::ExfatDisk>(m_dir.path());
        if (!m_disk->mounted())
            GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
        BusLifetime::acquire();
        m_recorder = std::make_unique<StatusRecorder>();
        m_logger = std::make_unique<Logger>();
        m_logger->messagePipe().attachModule(m_logger.get(), m_logger->subscribedKinds());
        feed(configurationMessage(m_made.configuration));
        OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = m_disk->path();
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
        m_clock.start();
    }
    void TearDown() override
    {
        m_logger.reset();
        m_recorder.reset();
        if (m_disk && m_disk->mounted())
            BusLifetime::release();
    }
    void feed(const Data::IData_Ptr &item) { m_logger->receiveMessage(OrvixMessage(feeder, item)); }
    // A navigation packet numbered in its bytes every few milliseconds; the last number fed
    // before ms ended.
    void feedPackets(int ms)
    {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            feed(navMessage(m_made.positionSystem, QByteArray::number(m_next), double(m_next)));
            m_fedAtMs.push_back(m_clock.elapsed());
            ++m_next;
            QCoreApplication::processEvents(QEventLoop::AllEvents, packetEveryMs);
            QThread::msleep(packetEveryMs);
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Testing::ExfatDisk> m_disk;
    TestConfiguration m_made = makeConfiguration();
    std::unique_ptr<StatusRecorder> m_recorder;
    std::unique_ptr<Logger> m_logger;
    QElapsedTimer m_clock;
    std::vector<qint64> m_fedAtMs;
    qint64 m_next = 0;
};

} // namespace

// The line recorded onto a disk that goes away: every packet up to the last seconds before it
// went reads back once it is mounted again, the operator is told once, and the status shows
// no more than the disk took.
TEST_F(LoggerPulledDiskTest, ALinePulledWithItsDiskKeepsItsPacketsAndIsToldOnce)
{
    QStringList failed;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&failed](const QString &rawPath, const QString &) { failed << rawPath; });
    const QString raw = m_disk->path() + QStringLiteral("/0001.Pulled.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(4000);
    const qint64 pulledAtMs = m_clock.elapsed();
    ASSERT_TRUE(m_disk->pull());
    feedPackets(2500);
    QCoreApplication::sendPostedEvents();
    const auto status = m_recorder->last();
    ASSERT_NE(nullptr, status);
    const qint64 rawShown = status->firstFileSize;
    const qint64 resultShown = status->secondFileSize;
    EXPECT_EQ(QStringList { raw }, failed);
    m_logger.reset();
    ASSERT_TRUE(m_disk->bringBack());

    qint64 kept = -1;
    for (std::size_t i = 0; i < m_fedAtMs.size(); ++i)
        if (m_fedAtMs[i] < pulledAtMs - lostAtMostMs)
            kept = qint64(i);
    ASSERT_GT(kept, 100);
    const RecordedFile file = readRecordedFile(raw);
    ASSERT_GT(qint64(file.packets.size()), kept);
    for (qint64 i = 0; i <= kept; ++i)
        ASSERT_EQ(QByteArray::number(i), file.packets[std::size_t(i)]) << i;
    QFile rawFile(raw);
    QFile resultFile(m_disk->path() + QStringLiteral("/0001.Pulled.tvlres"));
    EXPECT_LE(rawShown, rawFile.size());
    EXPECT_LE(resultShown, resultFile.size());
    // The records that read back reach at least as far as the status said.
    qint64 end = Decode::TvlFileHeader::size;
    {
        ASSERT_TRUE(rawFile.open(QIODevice::ReadOnly));
        const QByteArray all = rawFile.readAll();
        Decode::TvlRecordFrame frame;
        while (end < all.size()
            && Decode::readTvlRecordFrame(all.constData() + end, all.size() - end, frame)
            && frame.length >= Decode::tvlRecordFrameSize && end + frame.length <= all.size())
            end += frame.length;
    }
    EXPECT_LE(rawShown, end);
}
