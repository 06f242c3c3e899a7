/*
 * Runs XTF recordings through a whole session and checks the computed pings, the log and the
 * warnings. The recordings are built in memory from test packets and written to a temporary
 * folder, and the survey configuration is made from the XTF file itself. The process method of the
 * fixture then runs the session with an added exporter that keeps the pings for comparison.
 */
#include "processing/IExporter.h"
#include "processing/Processor.h"

#include "XtfSurvey.h"

#include "data/raw/RawDataMbe.h"
#include "decode/decoders/DecoderR2Sonic.h"
#include "decode/tests/XtfTestPackets.h"
#include "mbecalc/ping/PingRecord.h"
#include "util/ProgressDummy.h"
#include "util/log/LogFileSink.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using Tvl::MbeProc::MbeProcSettings;
using Tvl::MbeProc::Processor;

namespace {

// Keeps a copy of every ping the session computes.
class KeepingExporter : public Tvl::MbeProc::IExporter
{
public:
    // The exporter writes no file, so it has no use for the configuration, the planned line or the
    // names.
    void setContext(const Tvl::SurveyConfig::SurveyConfiguration *,
        const Tvl::Decode::PlannedLine *, const QString &, const QString &) override
    { }
    bool exportPings(std::vector<Tvl::MbeCalc::PingRecord> &pings, Tvl::Util::IProgress &) override
    {
        // The pings are copied because the vector belongs to the session. Blocks are appended one
        // after another, so the order of processing is kept.
        kept.insert(kept.end(), pings.begin(), pings.end());
        return !pings.empty();
    }

    std::vector<Tvl::MbeCalc::PingRecord> kept;
};

// The process method hands back the pings, while the warnings go into a member because the session
// ends with the call. The log sink is declared after the folder that holds its file, so it is also
// destroyed first.
class ProcessorXtfTest : public ::testing::Test
{
protected:
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and its content written out, when the local object goes out of
        // scope. The session can then read it by the returned path.
        file.write(bytes);
        return file.fileName();
    }

    QString configurationOf(const QString &xtf)
    {
        const QString path = m_dir.filePath("xtf.xml");
        EXPECT_TRUE(XtfSurvey::writeConfiguration(xtf, path));
        return path;
    }

    std::vector<Tvl::MbeCalc::PingRecord> process(const QString &xtf)
    {
        MbeProcSettings settings;
        settings.configFile = configurationOf(xtf);
        settings.outputFolder = m_dir.path();
        settings.soundVelocity.source = 0;
        Processor processor(settings, xtf);
        auto exporter = std::make_shared<KeepingExporter>();
        // The exporter must be added before execute, since it receives the pings during the run.
        // The shared pointer keeps it readable afterwards.
        processor.addExporter(exporter);
        Tvl::Util::ProgressDummy progress;
        EXPECT_EQ(processor.execute(progress), Processor::AllFiles);
        m_warnings = processor.warnings();
        return exporter->kept;
    }

    QString logText() const
    {
        QFile file(m_dir.filePath("session.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QStringList m_warnings;
    std::unique_ptr<Tvl::Util::LogFileSink> m_log
        = std::make_unique<Tvl::Util::LogFileSink>(m_dir.filePath("session.log"));
};

} // namespace

// A QINSy recording of an R2Sonic processes with the configuration of its own header to every
// ping and beam: times within 1 ms of the ping headers, the beams as the R2Sonic decoder reads
// them, and every footprint on the flat seabed 30 m below the head.
TEST_F(ProcessorXtfTest, QinsyR2SonicFileProcessesToEveryPingAndBeam)
{
    using namespace XtfTestPackets;
    constexpr int pings = 5;
    constexpr quint16 beams = 256;
    const Stamp start;
    const QString xtf = writeFile(QStringLiteral("line.xtf"), qinsyFile(pings, beams, start));
    const std::vector<Tvl::MbeCalc::PingRecord> computed = process(xtf);
    ASSERT_EQ(computed.size(), size_t(pings)) << logText().toStdString();
    const double depth = 30.0;
    for (int p = 0; p < pings; ++p) {
        const Tvl::MbeCalc::PingRecord &ping = computed[size_t(p)];
        EXPECT_EQ(ping.pingNumber, quint32(1000 + p));
        // Pings follow each other every 0.1 s, the first 0.007 s after the start stamp, so ping 4
        // is expected at 0.407 s.
        EXPECT_NEAR(ping.pingTime(), start.seconds() + 0.007 + 0.1 * p, 0.001) << p;
        ASSERT_EQ(ping.beamCount(), int(beams)) << p;

        Tvl::Decode::DecoderR2Sonic decoder;
        // The expected beams come from the same packet, built again with the same number and
        // decoded directly, without the XTF wrapping or the session.
        const QByteArray bth0 = bathymetry(quint32(1000 + p), beams);
        Tvl::SurveyConfig::Devices::DecoderPacket packet;
        // The packet holds a bare pointer into bth0, so the array must stay alive and unchanged
        // until decode has returned.
        packet.bytes = bth0.constData();
        packet.byteCount = bth0.size();
        const auto decoded = decoder.decode(packet);
        ASSERT_EQ(decoded.items.size(), 1u);
        const auto &reading = dynamic_cast<const Tvl::Data::RawDataMbe &>(*decoded.items.front());
        for (size_t b = 0; b < beams; ++b) {
            const Tvl::MbeCalc::BeamEntry &beam = ping.beams[b];
            EXPECT_EQ(beam.beamNumber, reading.beams()[b].beamNumber);
            EXPECT_EQ(beam.beamAngle, reading.beams()[b].beamAngle);
            // The decoder gives the travel time there and back, the ping record the time one way,
            // hence the division by two.
            EXPECT_NEAR(beam.oneWayTravelTime, reading.beams()[b].travelTime / 2.0, 1e-9);
            ASSERT_TRUE(beam.isValidSounding()) << p << " " << b;
            // The offset is positive upwards, so a seabed 30 m below the head gives -30.
            EXPECT_NEAR(beam.offsetU, -depth, 0.02) << p << " " << b;
        }
    }
    // A clean run gives no warnings. The log counts add up as 6 + 6 + 5 = 17 records.
    EXPECT_TRUE(m_warnings.isEmpty());
    EXPECT_TRUE(logText().contains(
        QStringLiteral("line.xtf: read 17 records (107: 6, 3: 6, 65 BTH0: 5), skipped 0")))
        << logText().toStdString();
}

// A file whose only ping packets are of a kind the reader cannot decode is named in the log
// and in the session's warnings, with the kinds and counts it skipped.
TEST_F(ProcessorXtfTest, UndecodedPingPacketsAreReported)
{
    using namespace XtfTestPackets;
    const Stamp t;
    // One navigation and one attitude record can be read; the three pings of kind 66 cannot. The
    // log must therefore say 2 read and 3 skipped.
    QByteArray bytes = qinsyHeader() + navigation(t, 52.0, 3.5) + attitudeAt(t, 0.0f);
    for (int i = 0; i < 3; ++i)
        bytes += embeddedPing(t.plus(10 * i), quint32(i), QByteArray(600, '\x05'), 66);
    const QString xtf = writeFile(QStringLiteral("odd.xtf"), bytes);
    // The process method also expects execute to report all files, so undecoded pings do not count
    // as a failed run.
    EXPECT_TRUE(process(xtf).empty());
    ASSERT_EQ(m_warnings.size(), 1);
    EXPECT_EQ(m_warnings.front(),
        QStringLiteral("odd.xtf gave no ping: 3 records that could hold pings were not decoded "
                       "(66: 3)"));
    EXPECT_TRUE(logText().contains(m_warnings.front()));
    EXPECT_TRUE(logText().contains(
        QStringLiteral("odd.xtf: read 2 records (107: 1, 3: 1), skipped 3 (66: 3)")));
}
