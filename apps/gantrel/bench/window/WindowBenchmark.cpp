// Gantrel's window opening a survey at two numbers of points: the open (read, statistics, the
// survey shown in the 3-D view, pre-gridding) and the view's first paint after it, each timed.
// The survey is an XYZ file of a sloping seabed at 0.1 m spacing (writing it is not timed).
// The view renders on X only: run under xvfb-run.
//
//   gantrel_window_bench [--points A,B]
//
// A and B default to 1,000,000 and 10,000,000. The last line gives the ratio of B's time to A's.

#include "mainwindow/Gantrel.h"
#include "shape/BlockShape.h"
#include "testing/BenchRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

bool writeSurvey(const QString &path, int points)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int side = static_cast<int>(std::sqrt(double(points)));
    char line[96];
    for (int j = 0; j < side; ++j)
        for (int k = 0; k < side; ++k)
            file.write(line, std::snprintf(line, sizeof line, "%.2f %.2f %.3f\n", 500000.0 + 0.1 * k,
                                 5800000.0 + 0.1 * j, -20.0 + 0.001 * k + 0.05 * std::sin(0.3 * j)));
    return file.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--points"), { 1000000, 10000000 },
        QStringLiteral("gantrel_window_bench [--points A,B]"));
    if (!options.ok)
        return 2;
    QTemporaryDir folder;
    Tvl::Gantrel::BlockShape block;
    block.createDefaultShape();
    const QString blockFile = folder.filePath(QStringLiteral("block.xml"));
    bool ok = folder.isValid() && block.saveDefinition(blockFile);
    print(QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("points"), 9).arg(QStringLiteral("shown"), 9)
              .arg(QStringLiteral("open s"), 9).arg(QStringLiteral("paint s"), 9));
    std::vector<double> opened;
    std::vector<double> painted;
    for (const int points : options.sizes) {
        const QString survey = folder.filePath(QStringLiteral("survey%1.xyz").arg(points));
        ok = ok && writeSurvey(survey, points);
        Gantrel window;
        window.show();
        QApplication::processEvents();
        window.settings().surveyFile = survey;
        window.settings().templateFile = blockFile;
        window.OnOpenTemplate(true);
        QElapsedTimer timer;
        timer.start();
        window.OnOpenSurvey(true);
        opened.push_back(secondsOf(timer));
        timer.start();
        window.repaint();
        QApplication::processEvents();
        painted.push_back(secondsOf(timer));
        ok = ok && window.clouds().surveySize() > 0;
        print(QStringLiteral("%1 %2 %3 %4").arg(points, 9).arg(qulonglong(window.clouds().surveySize()), 9)
                  .arg(opened.back(), 9, 'f', 3).arg(painted.back(), 9, 'f', 3));
        QFile::remove(survey);
    }
    if (opened.size() >= 2 && opened.front() > 0.0 && painted.front() > 0.0)
        print(QStringLiteral("ratio %1/%2 points: open %3 paint %4")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(opened.back() / opened.front(), 0, 'f', 1)
                  .arg(painted.back() / painted.front(), 0, 'f', 1));
    return ok ? 0 : 1;
}
