// NMEA sentences per second through the sentence parser and the NMEA decoder, on the
// recorded receiver logs of tests/data/gpsd ($TVL_NMEA_LOGS overrides the folder).
// NmeaBenchRatio.sh sets the figure against gpsdecode on the same sentences.

#include "decode/decoders/DecoderNMEA.h"
#include "decode/parsers/NMEAParser.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <vector>

namespace {

QString logFolder()
{
    if (const char *folder = std::getenv("TVL_NMEA_LOGS"))
        return QString::fromLocal8Bit(folder);
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data/gpsd"));
}

// The sentence lines of every log, line ends kept, comments left out.
const std::vector<QByteArray> &sentences()
{
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> result;
        const QDir folder(logFolder());
        for (const QString &name :
            folder.entryList({ QStringLiteral("*.log") }, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            while (!file.atEnd()) {
                const QByteArray line = file.readLine();
                if (!line.startsWith('#') && !line.trimmed().isEmpty())
                    result.push_back(line);
            }
        }
        return result;
    }();
    return lines;
}

void BM_NmeaDecode(benchmark::State &state)
{
    const std::vector<QByteArray> &lines = sentences();
    if (lines.empty()) {
        state.SkipWithError("no logs found; set TVL_NMEA_LOGS");
        return;
    }
    Tvl::Decode::DecoderNMEA decoder;
    decoder.configure({}, {});
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 1;
    packet.timeTag = 1583064000.0;
    std::size_t items = 0;
    for (auto _ : state) {
        for (const QByteArray &line : lines) {
            packet.bytes = line.constData();
            packet.byteCount = int(line.size());
            const auto result = decoder.decode(packet);
            items += result.items.size();
        }
    }
    benchmark::DoNotOptimize(items);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
    state.counters["sentences"] = double(lines.size());
}
BENCHMARK(BM_NmeaDecode)->Unit(benchmark::kMillisecond);

void BM_NmeaParse(benchmark::State &state)
{
    const std::vector<QByteArray> &lines = sentences();
    if (lines.empty()) {
        state.SkipWithError("no logs found; set TVL_NMEA_LOGS");
        return;
    }
    std::vector<QString> texts;
    for (const QByteArray &line : lines)
        texts.push_back(QString::fromLatin1(line));
    Tvl::Decode::NMEAParser parser;
    parser.setReferenceTime(1583064000.0);
    qint64 recognised = 0;
    for (auto _ : state) {
        for (const QString &text : texts)
            recognised += parser.parse(text).sentenceId != 0;
    }
    benchmark::DoNotOptimize(recognised);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
}
BENCHMARK(BM_NmeaParse)->Unit(benchmark::kMillisecond);

} // namespace
