/*
 * Checks the read and skip counts of three sonar readers against small recordings built in memory.
 * A table of cases holds the bytes, a factory for the reader and the expected counts; one loop
 * writes the bytes to a temporary file, reads it to the end and compares the summary. The order
 * matters, since the counts are checked after opening, after the full read and again after a
 * rewind.
 */
#include "EdgeTechTestMessages.h"
#include "GeoSwathTestRecords.h"
#include "WASSPTestFiles.h"
#include "decode/edgetech/RawReaderEdgeTechJSF.h"
#include "decode/files/RawReadSummary.h"
#include "decode/geoswath/RawReaderGeoSwathRDF.h"
#include "decode/wassp/RawReaderWASSP.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using Tvl::Decode::IRawDataReader;
using Tvl::Decode::RawReadResult;

namespace {

using Counts = std::map<QString, qint64>;

struct Case
{
    const char *name;
    const char *fileName;
    // A factory rather than a reader, so that a fresh reader of the concrete type is made when its
    // case runs.
    std::function<std::unique_ptr<IRawDataReader>()> make;
    QByteArray bytes;
    Counts read;
    Counts skipped;
    qint64 pings;
};

// Stops at the first status other than a record, so a read error would end it quietly too; the
// exact counts checked afterwards catch a read that ended early.
void readAll(IRawDataReader &reader)
{
    RawReadResult result;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result)) { }
}

} // namespace

// The JSF, WASSP and GeoSwath readers count, per file, the records that gave items and the
// ones they passed over by kind; a rewind starts the count again.
TEST(RawReaderSummaryTest, ReadersCountTheRecordsTheyReadAndSkipByKind)
{
    using EdgeTechTestMessages::Message;
    const std::vector<EdgeTechTestMessages::Point> twoPoints
        = { { 100, 1000, 10, 0, 5 }, { 120, -1000, 12, 0, 6 } };
    // In the JSF case the two 9999 messages differ in size but share one key, so the skip map
    // holds 9999 at 2 and 80 at 1. Whole maps are compared, so an unexpected kind fails as well.
    const Case cases[] = {
        { "JSF", "t.jsf", [] { return std::make_unique<Tvl::Decode::RawReaderEdgeTechJSF>(); },
            EdgeTechTestMessages::bathymetry(0, twoPoints) + Message(9999, 24).bytes()
                + Message(80, 40).bytes() + Message(9999, 32).bytes(),
            { { "3000", 1 } }, { { "9999", 2 }, { "80", 1 } }, 1 },
        { "WASSP", "t.wmbf", [] { return std::make_unique<Tvl::Decode::RawReaderWASSP>(); },
            WASSPTestFiles::recording() + WASSPTestFiles::other("MYSTERY1"),
            { { "BATHYRAW", 1 }, { "RAW_SENS", 1 } },
            { { "CFGFILES", 1 }, { "OTHERPKT", 1 }, { "SENUPDAT", 1 }, { "PPSSTATS", 1 },
                { "MYSTERY1", 1 } },
            1 },
        { "GeoSwath", "t.rdf", [] { return std::make_unique<Tvl::Decode::RawReaderGeoSwathRDF>(); },
            GeoSwathTestRecords::fileHeader()
                + GeoSwathTestRecords::record(GeoSwathTestRecords::fullPing())
                + GeoSwathTestRecords::record(GeoSwathTestRecords::fullPing()),
            { { "ping", 2 } }, {}, 2 },
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        {
            // The inner scope destroys the QFile, which flushes and closes it before the reader
            // opens the path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const std::unique_ptr<IRawDataReader> reader = c.make();
        ASSERT_TRUE(reader->open(path));
        EXPECT_EQ(reader->readSummary().readCount(), 0);
        readAll(*reader);
        const Tvl::Decode::RawReadSummary summary = reader->readSummary();
        EXPECT_EQ(summary.read(), c.read);
        EXPECT_EQ(summary.skipped(), c.skipped);
        EXPECT_EQ(summary.pingCount(), c.pings);
        EXPECT_FALSE(summary.pingsUndecoded());

        reader->rewind();
        EXPECT_EQ(reader->readSummary().readCount(), 0);
        EXPECT_EQ(reader->readSummary().skippedCount(), 0);
    }
}
