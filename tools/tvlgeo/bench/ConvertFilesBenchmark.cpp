// TvlGeo's Convert Files at two sizes of a text point file: the dialog converts one file of
// longitude, latitude and height lines (about 29 bytes each, CR LF) from ETRS89 to UTM 31N.
//
//   tvlgeo_convert_bench [--lines A,B] [--dir FOLDER]
//
// A and B default to 2000 and 20000. Run it offscreen (QT_QPA_PLATFORM=offscreen). The last
// line of each table gives the ratio of B's time to A's. The second table converts the same
// points as UTF-16 with carriage returns alone between them, which the dialog reads as one long
// line (one point converted, as ever): its time is the reading of that line.

#include "math/CRSDef.h"
#include "testing/BenchRun.h"
#include "tvlgeo/app/DiaConvertFiles.h"

#include <QApplication>
#include <QListWidget>

#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

struct Times
{
    double convert = 0.0;
    bool ok = false;
};

Times run(const QString &folder, int lines, bool utf16CarriageReturns)
{
    Times times;
    const QString base
        = QStringLiteral("points%1%2").arg(lines).arg(utf16CarriageReturns ? "u16" : "");
    const QString name = base + QStringLiteral(".xyz");
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return times;
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("%1 %2 %3%4")
                    .arg(4.0 + (i % 1000) * 1e-5, 0, 'f', 7)
                    .arg(52.0 + (i / 1000) * 1e-5, 0, 'f', 7)
                    .arg(-10.0 - (i % 97) * 0.01, 0, 'f', 3)
                    .arg(utf16CarriageReturns ? QStringLiteral("\r") : QStringLiteral("\r\n"));
    if (utf16CarriageReturns) {
        file.write("\xff\xfe", 2);
        for (const QChar c : text) {
            const char pair[2] = { char(c.unicode() & 0xff), char(c.unicode() >> 8) };
            file.write(pair, 2);
        }
    } else {
        file.write(text.toLatin1());
    }
    file.close();
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), folder);
    QSettings().setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), false);
    const Tvl::Math::CRSDef etrs(4258);
    const Tvl::Math::CRSDef utm(25831);
    Tvl::TvlGeo::DiaConvertFiles dialog(etrs, utm);
    dialog.findChild<QListWidget *>(QStringLiteral("lstFiles"))->addItem(name);
    dialog.show();
    QElapsedTimer timer;
    timer.start();
    const int errors = dialog.convertAll();
    times.convert = secondsOf(timer);
    QFile out(folder + QLatin1Char('/') + base + QStringLiteral("CONVERTED_.xyz"));
    int written = 0;
    if (out.open(QIODevice::ReadOnly))
        while (!out.readLine().isEmpty())
            ++written;
    times.ok = errors == 0 && written == (utf16CarriageReturns ? 1 : lines);
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    // The grids PROJ would fetch are no part of the time.
    qputenv("PROJ_NETWORK", "OFF");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinBench"));
    QCoreApplication::setApplicationName(QStringLiteral("TvlGeoConvertBench"));
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--lines"), { 2000, 20000 },
        QStringLiteral("tvlgeo_convert_bench [--lines A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("convertbench"));
    if (!folder)
        return 1;
    bool ok = true;
    for (const bool utf16 : { false, true }) {
        print(QStringLiteral("%1 %2%3")
                  .arg(QStringLiteral("lines"), 7)
                  .arg(QStringLiteral("convert s"), 10)
                  .arg(utf16 ? QStringLiteral("  (UTF-16, CR alone)") : QString()));
        std::vector<Times> all;
        for (const int lines : options.sizes) {
            const Times times = run(folder->path(), lines, utf16);
            ok = ok && times.ok;
            all.push_back(times);
            print(QStringLiteral("%1 %2%3")
                      .arg(lines, 7)
                      .arg(times.convert, 10, 'f', 3)
                      .arg(times.ok ? QString() : QStringLiteral("  FAILED")));
        }
        if (all.size() >= 2 && all.front().convert > 0.0)
            print(QStringLiteral("ratio %1/%2 lines: convert %3")
                      .arg(options.sizes.back())
                      .arg(options.sizes.front())
                      .arg(all.back().convert / all.front().convert, 0, 'f', 1));
    }
    return ok ? 0 : 1;
}
