// Kestrow's conversion of a QPD file into a result file at two numbers of pings, through the
// simulated kit (each ping with 256 footprints, one system); building the pings is not timed.
//
//   kestrow_convert_bench [--pings A,B]
//
// A and B default to 2,000 and 20,000. The last line gives the ratio of B's time to A's.

#include "KestrowRun.h"
#include "platform/qpd_sdk/QpdFixture.h"
#include "platform/qpd_sdk/QpdKitSimulated.h"
#include "testing/BenchRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using namespace Tvl;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

Platform::QpdFixture fixture(int pings)
{
    Platform::QpdFixture f;
    f.systems.push_back({ 1, "Echo", 1 });
    for (int i = 0; i < pings; ++i) {
        Platform::QpdPing ping;
        ping.systemId = 1;
        ping.seconds = 1000.0 + 0.1 * i;
        ping.id = 1;
        ping.xyzValidated[0] = 1000.0 + 0.01 * i;
        ping.xyzValidated[1] = 2000.0;
        ping.xyzValidated[2] = 3.0;
        for (int b = 0; b < 256; ++b)
            ping.footprints.push_back({ 1000.0 + 0.01 * i, 1950.0 + 0.4 * b, -20.0, 10.0f, 0 });
        f.pings.push_back(std::move(ping));
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--pings"), { 2000, 20000 },
        QStringLiteral("kestrow_convert_bench [--pings A,B]"));
    if (!options.ok)
        return 2;
    QTemporaryDir folder;
    print(QStringLiteral("%1 %2 %3").arg(QStringLiteral("pings"), 8).arg(QStringLiteral("bytes"), 11)
              .arg(QStringLiteral("convert s"), 10));
    std::vector<double> seconds;
    bool ok = folder.isValid();
    for (const int pings : options.sizes) {
        const QByteArray output = QFile::encodeName(folder.filePath(QStringLiteral("out.tvlres")));
        const char *const arguments[] = { "Kestrow", "in.qpd", output.constData() };
        std::FILE *out = std::tmpfile();
        std::FILE *err = std::tmpfile();
        auto kit = std::make_unique<Platform::QpdKitSimulated>(fixture(pings));
        QElapsedTimer timer;
        timer.start();
        const int status = Kestrow::runKestrow(3, arguments, std::move(kit), out, err);
        seconds.push_back(secondsOf(timer));
        std::fclose(out);
        std::fclose(err);
        ok = ok && status == 0;
        print(QStringLiteral("%1 %2 %3").arg(pings, 8).arg(QFileInfo(QString::fromLocal8Bit(output)).size(), 11)
                  .arg(seconds.back(), 10, 'f', 3));
    }
    if (seconds.size() >= 2 && seconds.front() > 0.0)
        print(QStringLiteral("ratio %1/%2 pings: convert %3")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(seconds.back() / seconds.front(), 0, 'f', 1));
    return ok ? 0 : 1;
}
