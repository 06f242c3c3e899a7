// Geoid Conversion at two grid sizes: an ISG grid (read and written as GTX) and the same nodes
// as geographic XYZ points (read, regridded, written). Writing the input files is not timed.
//
//   tvlgeo_geoid_bench [--side A,B]
//
// A and B are the nodes along each side of the square grid, default 300 and 950 (about ten times
// the nodes). The last line gives the ratio of B's time to A's for each input.

#include "decode/formats/BuiltInFormats.h"
#include "testing/BenchRun.h"
#include "tvlgeo/geoid/GeoidConversionSettings.h"
#include "tvlgeo/geoid/GeoidConverter.h"
#include "tvlgeo/geoid/GeoidFormats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

using namespace Tvl::TvlGeo;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

// Node spacing in degrees, used by both writers.
constexpr double step = 0.01;

// A sloping plane whose values are exact at the four decimals written. At side 950 it runs from
// 21.02 (row 0, column 949) to 49.49 (row 949, column 0), so no height meets the no-data value
// -9999.
double height(int row, int column)
{
    return 40.0 + 0.01 * row - 0.02 * column;
}

bool writeIsg(const QString &path, int side)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The header's extent is a full step for each node, so extent divided by count gives the step
    // back: side 300 spans 3 degrees, from 50 to 53.0000.
    const double span = step * side;
    QByteArray head = "begin_of_head\n";
    head += "lat min = 50\nlat max = " + QByteArray::number(50.0 + span, 'f', 4) + "\n";
    head += "lon min = 4\nlon max = " + QByteArray::number(4.0 + span, 'f', 4) + "\n";
    head += "nrows = " + QByteArray::number(side) + "\nncols = " + QByteArray::number(side)
        + "\nnodata = -9999\nend_of_head\n";
    file.write(head);
    for (int r = 0; r < side; ++r) {
        QByteArray line;
        for (int c = 0; c < side; ++c)
            line += QByteArray::number(height(r, c), 'f', 4) + (c + 1 < side ? " " : "\n");
        file.write(line);
    }
    return file.error() == QFileDevice::NoError;
}

// Writes longitude, latitude and height. Each row takes its latitude from r alone, so all its
// points carry the same text and can be recognised as one row.
bool writePoints(const QString &path, int side)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int r = 0; r < side; ++r) {
        QByteArray lines;
        for (int c = 0; c < side; ++c)
            lines += QByteArray::number(4.0 + step * c, 'f', 6) + ' '
                + QByteArray::number(50.0 + step * r, 'f', 6) + ' '
                + QByteArray::number(height(r, c), 'f', 4) + '\n';
        file.write(lines);
    }
    return file.error() == QFileDevice::NoError;
}

// Takes the settings by value, as it fills in the paths of its own copy. ok is only ever lowered
// here, so an earlier failure is kept, and the time is returned for a failed run too.
double convert(GeoidConversionSettings settings, const QString &input, const QString &output,
    bool &ok)
{
    settings.inputFile = input;
    settings.outputFile = output;
    QElapsedTimer timer;
    // Started before the converter is built, so its construction counts as well.
    timer.start();
    GeoidConverter converter(settings);
    // Runs without progress reporting; an empty string means success.
    const QString error = converter.run(nullptr);
    const double seconds = secondsOf(timer);
    if (!error.isEmpty()) {
        print(QStringLiteral("failed: ") + error);
        ok = false;
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--side"), { 300, 950 },
        QStringLiteral("tvlgeo_geoid_bench [--side A,B]"));
    if (!options.ok)
        return 2;
    QTemporaryDir folder;
    print(QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("side"), 6).arg(QStringLiteral("nodes"), 9)
              .arg(QStringLiteral("isg s"), 9).arg(QStringLiteral("points s"), 9));
    bool ok = folder.isValid();
    std::vector<double> grids;
    std::vector<double> points;
    for (const int side : options.sizes) {
        const QString isg = folder.filePath(QStringLiteral("in%1.isg").arg(side));
        const QString xyz = folder.filePath(QStringLiteral("in%1.xyz").arg(side));
        // The && stops at the first failure: once ok is false, no more input is written, though
        // both conversions still run and report their own errors.
        ok = ok && writeIsg(isg, side) && writePoints(xyz, side);
        GeoidConversionSettings grid;
        grid.formatKind = GeoidFormatIsg;
        grid.inputCrs = Tvl::Math::CRSDef(4326);
        grids.push_back(convert(grid, isg, folder.filePath(QStringLiteral("isg.gtx")), ok));
        GeoidConversionSettings scattered;
        scattered.formatKind = GeoidFormatAsciiPoints;
        scattered.asciiFormat = Tvl::Decode::Fmt::makeXyzFormat(false).toSettingsMap(QString());
        // The same marker as the nodata line of the ISG header; ASCII_Base::read hands it on as
        // the grid's null value.
        scattered.noDataValue = -9999.0;
        scattered.inputCrs = Tvl::Math::CRSDef(4326);
        points.push_back(convert(scattered, xyz, folder.filePath(QStringLiteral("xyz.gtx")), ok));
        // The cast applies to the first factor, so the product is 64-bit; as int it would overflow
        // from a side of 46341.
        print(QStringLiteral("%1 %2 %3 %4").arg(side, 6).arg(qulonglong(side) * side, 9)
                  .arg(grids.back(), 9, 'f', 3).arg(points.back(), 9, 'f', 3));
    }
    // A ratio needs two sizes and divisors above zero. With the defaults the nodes grow from 90000
    // to 902500, so time in proportion to the nodes gives about 10.
    if (grids.size() >= 2 && grids.front() > 0.0 && points.front() > 0.0)
        print(QStringLiteral("ratio %1/%2 nodes: isg %3 points %4")
                  .arg(qulonglong(options.sizes.back()) * options.sizes.back())
                  .arg(qulonglong(options.sizes.front()) * options.sizes.front())
                  .arg(grids.back() / grids.front(), 0, 'f', 1)
                  .arg(points.back() / points.front(), 0, 'f', 1));
    // 1 stands for a failed folder, file or conversion, 2 above for bad options.
    return ok ? 0 : 1;
}
