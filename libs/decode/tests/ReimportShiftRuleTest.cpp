// A line written in each point format the project imports, read as the import reads it, and
// again from a source that starts one ping later: which ping at the same place in the file an
// edit of the first reading would be taken for, by number and time alone and by the edit's
// whole identity (number, time and its soundings' places).
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ICodec.h"
#include "decode/registry/CodecFactory.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/sp/PingEdit.h"
#include "math/Rect2D.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iostream>
#include <vector>

namespace {

using namespace Tvl;

// Eight pings from source index first on, ping p at x 100 + p with soundings at y 200.5 and
// 201.5, times as the case gives them, numbered p + 1 or not numbered.
std::vector<Data::PingResult> linePings(
    int first, const std::function<double(int)> &timeOf, bool numbered)
{
    std::vector<Data::PingResult> pings;
    for (int p = first; p < first + 8; ++p) {
        Data::PingResult ping;
        ping.time = timeOf(p);
        ping.pingNumber = numbered ? p + 1 : 0;
        ping.systemId = 1;
        ping.tdEasting = 100.0 + p;
        ping.tdNorthing = 201.0;
        for (const double y : { 200.5, 201.5 }) {
            Data::PingBeam beam;
            beam.easting = 100.0 + p;
            beam.northing = y;
            beam.height = -4.0 - (y - 200.5);
            beam.time = ping.time;
            beam.systemId = 1;
            ping.beams.push_back(beam);
        }
        ping.updateBeamsFromHeader();
        pings.push_back(ping);
    }
    return pings;
}

bool writeLine(int type, const QString &path, const std::vector<Data::PingResult> &pings)
{
    auto codec = Decode::createCodec(type, nullptr);
    if (!codec)
        return false;
    Math::Rect2D extent;
    qint64 points = 0;
    for (const auto &ping : pings) {
        for (const auto &beam : ping.beams)
            extent.extendTo(beam.easting, beam.northing);
        points += qint64(ping.beams.size());
    }
    QByteArray bytes;
    codec->writeFileHeader(bytes, path, points, extent, pings.front().time);
    for (const auto &ping : pings) {
        QByteArray record;
        codec->encodePing(record, ping, Decode::ICodec::AcceptedBeams | Decode::ICodec::RejectedBeams);
        bytes += record;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::vector<Data::PingResult> readLine(int type, const QString &path)
{
    std::vector<Data::PingResult> pings;
    Decode::ResultReaderOptions options;
    options.keepHeights = true;
    options.keepRecordOffsets = true;
    auto reader = Decode::createResultFileReader(type, options);
    if (!reader || !reader->open(path))
        return pings;
    Data::PingResult ping;
    while (reader->readNextPing(ping)) {
        pings.push_back(ping);
        ping = Data::PingResult();
    }
    return pings;
}

struct TimeCase
{
    const char *name;
    std::function<double(int)> timeOf;
};

} // namespace

// The old rule takes the ping at the place for the edit's whenever number and time agree: for
// pings without a time or sharing one that is another ping of soundings elsewhere. The edit's
// whole identity never is.
TEST(ReimportShiftRuleTest, OnlyTheWholeIdentityKeepsAnEditOffAnotherPingAfterAOnePingShift)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TimeCase times[] = {
        { "distinct times", [](int p) { return 1.7e9 + p; } },
        { "no time", [](int) { return 0.0; } },
        { "pairs sharing a time", [](int p) { return 1.7e9 + (p + 1) / 2; } },
    };
    const int kinds[] = { Decode::FileType::TvlResult, Decode::FileType::Fau,
        Decode::FileType::Xyz, Decode::FileType::Las, Decode::FileType::Mbes,
        Decode::FileType::UserAscii };
    for (const int type : kinds) {
        for (const TimeCase &times : times) {
        for (const bool numbered : { true, false }) {
            const std::string row = Decode::fileTypeName(type).toStdString() + " | " + times.name
                + (numbered ? " | numbered" : " | not numbered");
            SCOPED_TRACE(row);
            const QString before = folder.filePath(QStringLiteral("before%1").arg(type));
            const QString after = folder.filePath(QStringLiteral("after%1").arg(type));
            if (!writeLine(type, before, linePings(0, times.timeOf, numbered))
                || !writeLine(type, after, linePings(1, times.timeOf, numbered))) {
                std::cout << row << " | not written by its codec\n";
                continue;
            }
            const auto old = readLine(type, before);
            const auto shifted = readLine(type, after);
            ASSERT_FALSE(old.empty());
            ASSERT_FALSE(shifted.empty());
            int oldRule = 0;
            int newRule = 0;
            // Points grouped by time may group the shifted source otherwise.
            const size_t common = std::min(old.size(), shifted.size());
            for (size_t k = 0; k < common; ++k) {
                const Data::PingResult &was = old[k];
                const Data::PingResult &now = shifted[k];
                Sp::PingEdit edit;
                edit.pingKnown = true;
                edit.pingNumber = was.pingNumber;
                edit.pingTime = was.time;
                edit.places = Sp::PingEdit::placesOf(was);
                if (now.pingNumber == was.pingNumber
                    && std::memcmp(&now.time, &was.time, sizeof was.time) == 0)
                    ++oldRule;
                if (edit.isOfPing(now))
                    ++newRule;
                // Every ping of the first reading is still itself.
                EXPECT_TRUE(edit.isOfPing(was));
            }
            std::cout << row << " | " << old.size() << "/" << shifted.size()
                      << " pings | old rule: " << oldRule
                      << " taken for another | new rule: " << newRule << "\n";
            EXPECT_EQ(newRule, 0);
        }
        }
    }
}
