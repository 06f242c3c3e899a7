/*
 * Checks the thinning of soundings to one per square cell, first with a few hand-placed points and
 * then against GMT on 3000 random ones. The large test gives the same points to the thinner and,
 * through a text file, to xyz2grd. keptByCentre turns the thinner's output into cell centres, the
 * form in which GMT lists its cells, so both can be matched cell by cell.
 */
#include "grid/view/SoundingThinner.h"
#include "testing/ReferenceTool.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace Tvl::Grid;

namespace {

sSounding point(double x, double y, double z, int32_t index)
{
    sSounding s;
    s.id1 = 1;
    s.id2 = 7;
    // The index is what tells soundings of equal height apart when a test asks which one was kept.
    s.id3 = index;
    s.x = x;
    s.y = y;
    s.z = z;
    return s;
}

// Cell centre (x, y) -> z of the kept soundings.
std::map<std::pair<long, long>, double> keptByCentre(
    SoundingThinner &thinner, double left, double bottom, double spacing)
{
    SoundingList list;
    thinner.appendTo(list);
    std::map<std::pair<long, long>, double> kept;
    for (const sSounding &s : list) {
        // left and bottom are the lower edges of cell 0, not its centre. With left 9.75 and
        // spacing 0.5, column -10 gives 9.75 - 9.5 * 0.5 = 5.0.
        const double cx = left + (thinner.columnOf(s.x) + 0.5) * spacing;
        const double cy = bottom + (thinner.rowOf(s.y) + 0.5) * spacing;
        // Whole thousandths serve as the key because centres computed in two ways may differ in
        // their last bits.
        kept[{ std::lround(cx * 1000.0), std::lround(cy * 1000.0) }] = s.z;
    }
    return kept;
}

} // namespace

TEST(SoundingThinner, BorderPointBelongsToTheUpperCell)
{
    // Spacing 1 centred on (0, 0): cell 0 spans -0.5 .. 0.5.
    SoundingThinner thinner(1, 1.0, 0.0, 0.0, 128);
    EXPECT_EQ(thinner.columnOf(0.5), 1);
    EXPECT_EQ(thinner.columnOf(0.4999), 0);
    EXPECT_EQ(thinner.columnOf(-0.5), 0);
    // Indices round down, not towards zero: (-0.5001 + 0.5) / 1 is just below 0 and gives -1.
    // Truncation would make cell 0 twice as wide.
    EXPECT_EQ(thinner.rowOf(-0.5001), -1);
    EXPECT_EQ(thinner.columnOf(-300.2), -300);
}

TEST(SoundingThinner, EqualHeightsKeepTheFirstAndOtherModesTheFirstFound)
{
    for (int mode : { 1, 2, 5 }) {
        SoundingThinner thinner(mode, 1.0, 0.0, 0.0, 128);
        thinner.add(point(0.1, 0.1, -3.0, 1));
        thinner.add(point(0.2, 0.2, -3.0, 2));
        // The third point must lose in each mode: mode 1 keeps the greater z, so it gets -4, and
        // mode 2 the smaller, so it gets -2. Mode 5 ignores height and stays with the first point.
        thinner.add(point(0.3, 0.3, mode == 1 ? -4.0 : -2.0, 3));
        SoundingList list;
        thinner.appendTo(list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].id3, 1) << mode;
    }
}

TEST(SoundingThinner, AgreesWithGmtXyz2grd)
{
    const QString gmt = QStandardPaths::findExecutable(QStringLiteral("gmt"));
    if (gmt.isEmpty())
        TVL_MISSING_TOOL("gmt is not installed");
    // Cells of 0.5 centred on (10, 20): edges at 9.75 + k 0.5. The region spans ten cells to
    // each side, so cell indices run from -10 to 9 and negative ones are part of the test.
    const double spacing = 0.5;
    const double left = 9.75;
    const double bottom = 19.75;
    std::mt19937 random(42);
    // Stays just inside the region's half width of 5, so xyz2grd drops no point as outside and
    // none lies on the outer edge.
    std::uniform_real_distribution<double> across(-4.99, 4.99);
    std::uniform_int_distribution<int> depth(-9000, -1000);
    std::vector<sSounding> points;
    for (int i = 0; i < 3000; ++i)
        points.push_back(
            point(left + across(random), bottom + across(random), depth(random) / 100.0, i + 1));

    QTemporaryDir dir;
    const QString xyz = dir.filePath(QStringLiteral("points.xyz"));
    {
        // The block closes the file at its end, which writes out buffered text before gmt reads
        // it.
        QFile file(xyz);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QTextStream out(&file);
        // Six digits, the default, could shift a point near an edge into the next cell and make
        // the two results differ.
        out.setRealNumberPrecision(12);
        for (const sSounding &s : points)
            out << s.x << ' ' << s.y << ' ' << s.z << '\n';
    }
    // West, east, south, north: 9.75 and 19.75 with 5 to either side, which makes 20 by 20 cells
    // whose edges match the thinner's.
    const QString region = QStringLiteral("-R4.75/14.75/14.75/24.75");
    for (int mode : { 1, 2 }) {
        SoundingThinner thinner(mode, spacing, 10.0, 20.0, 128);
        for (const sSounding &s : points)
            thinner.add(s);
        const auto kept = keptByCentre(thinner, left, bottom, spacing);

        const QString grid = dir.filePath(QStringLiteral("cells%1.nc").arg(mode));
        QProcess make;
        // -r makes the region limits cell edges instead of cell centres. -Au keeps the highest
        // value of a cell and -Al the lowest, matching modes 1 and 2.
        make.start(gmt,
            { QStringLiteral("xyz2grd"), xyz, region, QStringLiteral("-I0.5"), QStringLiteral("-r"),
                mode == 1 ? QStringLiteral("-Au") : QStringLiteral("-Al"),
                QStringLiteral("-G") + grid });
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
        QProcess dump;
        // -s leaves out nodes without a value, so the number of lines can be compared with the
        // number of kept cells.
        dump.start(gmt, { QStringLiteral("grd2xyz"), grid, QStringLiteral("-s") });
        ASSERT_TRUE(dump.waitForFinished(60000));
        const QStringList lines = QString::fromLatin1(dump.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Equal counts, together with finding each line's cell below, show that both sides filled
        // the same cells.
        ASSERT_EQ(size_t(lines.size()), kept.size()) << mode;
        for (const QString &line : lines) {
            const QStringList v
                = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            ASSERT_EQ(v.size(), 3);
            const auto key = std::make_pair(
                std::lround(v[0].toDouble() * 1000.0), std::lround(v[1].toDouble() * 1000.0));
            const auto found = kept.find(key);
            ASSERT_NE(found, kept.end()) << line.toStdString();
            // The grid holds single precision.
            EXPECT_NEAR(found->second, v[2].toDouble(), 1e-5) << line.toStdString();
        }
    }
}
