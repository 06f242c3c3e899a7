#include "decode/export/PointExporterFactory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "decode/kongsberg/KongsbergKmAllReader.h"

#include "EditExportCalls.h"
#include "KongsbergEMTestDatagrams.h"
#include "data/results/PingResult.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using Tvl::Data::PingResult;
using namespace Tvl::Decode;
using namespace KongsbergEMTestDatagrams;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pings of the file that carry beams, as the KMALL point reader hands them out.
std::vector<PingResult> readPings(const QString &path)
{
    ResultReaderOptions options;
    options.crs = Tvl::Math::CRSDef(32631);
    options.keepHeights = true;
    KongsbergKmAllReader reader(options);
    return EditExportCalls::readPings(reader, path, true);
}

bool exportPing(const QString &path, const PingResult &ping)
{
    const std::unique_ptr<IPointExporter> exporter
        = createPointExporter(FileType::KongsbergKmAll, Tvl::Math::CRSDef(32631));
    return exporter && EditExportCalls::updatePings(*exporter, path, { ping }) == 0;
}

PingResult withBeamFlags(PingResult ping, quint8 flags)
{
    for (Tvl::Data::PingBeam &beam : ping.beams)
        beam.flags = flags;
    return ping;
}

} // namespace

// Export Edits writes the beam states into the "#MRZ" in place: a reject and its undo give
// the file back byte for byte, detection methods included.
TEST(KmAllEditExportTest, RejectAndItsUndoKeepTheDetectionMethods)
{
    // Amplitude, phase, no valid detection, and an extra detection by amplitude.
    const QByteArray mrz = mrzDetections({ { 0, 1 }, { 0, 2 }, { 0, 0 }, { 1, 1 } }, 1);
    const QByteArray before = kmAllDatagram("#IOP", 40, nullptr);
    const QByteArray after = kmAllDatagram("#SVT", 44, nullptr);
    const QByteArray original = before + mrz + after;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeTestFile(dir.path(), original, QStringLiteral("line.kmall"));

    const std::vector<PingResult> pings = readPings(path);
    ASSERT_EQ(pings.size(), 1u);
    const PingResult &read = pings[0];
    ASSERT_EQ(read.beams.size(), 4u);
    EXPECT_NE(read.beams[2].flags & PingResult::BeamFlagRejected, 0);

    ASSERT_TRUE(exportPing(path, read));
    EXPECT_EQ(fileBytes(path), original) << "exported as read";

    ASSERT_TRUE(exportPing(path, withBeamFlags(read, PingResult::BeamFlagRejected)));
    EXPECT_EQ(fileBytes(path),
        before + mrzDetections({ { 2, 1 }, { 2, 2 }, { 0, 0 }, { 2, 1 } }, 1) + after)
        << "every beam rejected";

    ASSERT_TRUE(exportPing(path, read));
    EXPECT_EQ(fileBytes(path), original) << "undone";

    // The sounding without a detection stays without one.
    ASSERT_TRUE(exportPing(path, withBeamFlags(read, 0)));
    EXPECT_EQ(fileBytes(path), original) << "every beam accepted";
}
