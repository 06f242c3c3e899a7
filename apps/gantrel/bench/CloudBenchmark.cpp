// Gantrel's work on a survey cloud at two numbers of points, each step timed: reading the survey
// from an XYZ file with its statistics (SurveyCloudReader, computeCloudStats), taking it
// in (setSurvey), pre-gridding it with its search tree (preGrid), clipping it to the placed block
// (clipSurvey) and exporting the gridded survey (exportCloud). The survey is a sloping seabed at
// 0.1 m spacing, the block a 4 m cube of 5,000 points in its middle.
//
//   gantrel_cloud_bench [--points A,B]
//
// A and B default to 1,000,000 and 10,000,000. The last line gives the ratio of B's time to A's.

#include "detection/CloudStats.h"
#include "detection/DetectionClouds.h"
#include "detection/DetectionReport.h"
#include "detection/SurveyCloudReader.h"
#include "testing/BenchRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace Tvl::Gantrel;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

constexpr int StepCount = 5;
const std::array<const char *, StepCount> names { "read", "survey", "pregrid", "clip", "export" };

struct Figures
{
    bool ok = true;
    std::size_t gridded = 0;
    std::array<double, StepCount> seconds {};
};

Figures run(int points, const QString &folder)
{
    Figures figures;
    const int side = static_cast<int>(std::sqrt(double(points)));
    const Tvl::Math::Point3D origin { 500000.0, 5800000.0, 0.0 };
    SurveyPointList survey;
    survey.reserve(std::size_t(side) * std::size_t(side));
    for (int j = 0; j < side; ++j)
        for (int k = 0; k < side; ++k)
            survey.push_back({ origin.x + 0.1 * k, origin.y + 0.1 * j, -20.0 + 0.001 * k + 0.05 * std::sin(0.3 * j) });
    PointList block;
    for (int i = 0; i < 5000; ++i)
        block.push_back({ float(4.0 * ((i * 37) % 101) / 101.0 - 2.0), float(4.0 * ((i * 53) % 97) / 97.0 - 2.0),
            float(4.0 * ((i * 71) % 89) / 89.0 - 2.0) });
    BlockTransform::Matrix place {};
    place[0] = place[5] = place[10] = place[15] = 1.0;
    place[3] = origin.x + 0.05 * side;
    place[7] = origin.y + 0.05 * side;
    place[11] = -18.0;

    const QString xyz = folder + QStringLiteral("/survey.xyz");
    {
        QFile file(xyz);
        figures.ok = file.open(QIODevice::WriteOnly);
        char line[96];
        for (const Tvl::Math::Point3D &p : survey)
            file.write(line, std::snprintf(line, sizeof line, "%.2f %.2f %.3f\n", p.x, p.y, p.z));
    }
    QElapsedTimer timer;
    timer.start();
    const SurveyPointList read = SurveyCloudReader().read(xyz);
    const CloudStats stats = computeCloudStats(read);
    figures.seconds[0] = secondsOf(timer);
    figures.ok = figures.ok && read.size() == survey.size() && std::size_t(stats.count) == read.size();
    if (!figures.ok)
        print(QStringLiteral("read %1 of %2 points").arg(read.size()).arg(survey.size()));
    QFile::remove(xyz);

    DetectionClouds clouds;
    timer.start();
    clouds.setSurvey(survey, origin);
    figures.seconds[1] = secondsOf(timer);
    timer.start();
    clouds.preGrid(true, 0.25);
    figures.seconds[2] = secondsOf(timer);
    figures.gridded = clouds.griddedSize();
    clouds.setReference(block);
    clouds.placeBlock(place);
    // The export writes the gridded survey, as before a clip.
    const SurveyPointList gridded = clouds.griddedPoints();
    timer.start();
    figures.ok = clouds.clipSurvey(5.0) && figures.ok;
    figures.seconds[3] = secondsOf(timer);
    timer.start();
    QString error;
    figures.ok = DetectionReport::exportCloud(gridded, folder + QStringLiteral("/survey.txt"), &error) && figures.ok;
    figures.seconds[4] = secondsOf(timer);
    if (!error.isEmpty())
        print(QStringLiteral("export failed: ") + error);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--points"), { 1000000, 10000000 },
        QStringLiteral("gantrel_cloud_bench [--points A,B]"));
    if (!options.ok)
        return 2;
    QTemporaryDir folder(options.parent.isEmpty() ? QDir::tempPath() + QStringLiteral("/gantrel-XXXXXX")
                                                  : options.parent + QStringLiteral("/gantrel-XXXXXX"));
    QString header = QStringLiteral("%1 %2").arg(QStringLiteral("points"), 9).arg(QStringLiteral("gridded"), 9);
    for (const char *name : names)
        header += QStringLiteral(" %1").arg(QString::fromLatin1(name) + QStringLiteral(" s"), 10);
    print(header);
    std::vector<Figures> all;
    bool ok = folder.isValid();
    for (const int points : options.sizes) {
        all.push_back(run(points, folder.path()));
        ok = ok && all.back().ok;
        QString row = QStringLiteral("%1 %2").arg(points, 9).arg(qulonglong(all.back().gridded), 9);
        for (const double s : all.back().seconds)
            row += QStringLiteral(" %1").arg(s, 10, 'f', 3);
        print(row);
    }
    if (all.size() >= 2) {
        QString ratio = QStringLiteral("ratio %1/%2 points:").arg(options.sizes.back()).arg(options.sizes.front());
        for (int i = 0; i < StepCount; ++i)
            ratio += QStringLiteral(" %1 %2").arg(QString::fromLatin1(names[i]))
                         .arg(all.front().seconds[i] > 0.0 ? all.back().seconds[i] / all.front().seconds[i] : 0.0, 0, 'f', 1);
        print(ratio);
    }
    return ok ? 0 : 1;
}
