// The free name the new-project wizard proposes in a folder of N numbered projects ("Survey",
// "Survey1" ... "SurveyN-1", each with its index), at N = 1,000 and N = 3,000 (or the sizes
// given as arguments); the median of five searches at each size and their ratio. The folders are
// made under $TVL_BENCH_DIR (default: the temporary folder) and removed again.

#include "project/ProjectNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double medianMilliseconds(const QString &parent, const QString &expected)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QString free = ProjectNames::freeName(parent, QStringLiteral("Survey"));
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (free != expected) {
            std::fprintf(stderr, "free name %s, not %s\n", qPrintable(free), qPrintable(expected));
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double timeAt(const QString &root, int count)
{
    const QString parent = root + QStringLiteral("/n%1").arg(count);
    for (int i = 0; i < count; ++i) {
        const QString name = i == 0 ? QStringLiteral("Survey") : QStringLiteral("Survey%1").arg(i);
        QDir().mkpath(parent + QLatin1Char('/') + name);
        QFile(parent + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".index"))
            .open(QIODevice::WriteOnly);
    }
    const double ms = medianMilliseconds(parent, QStringLiteral("Survey%1").arg(count));
    std::printf("%6d projects: %10.3f ms\n", count, ms);
    QDir(parent).removeRecursively();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const int small = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int large = argc > 2 ? std::atoi(argv[2]) : 3000;
    const char *base = std::getenv("TVL_BENCH_DIR");
    QTemporaryDir root(base != nullptr ? QString::fromLocal8Bit(base) + QStringLiteral("/freename-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/freename-XXXXXX"));
    if (!root.isValid())
        return 1;
    const double a = timeAt(root.path(), small);
    const double b = timeAt(root.path(), large);
    std::printf("ratio %d/%d: %.2f (sizes %.2f)\n", large, small, b / a, double(large) / small);
    return 0;
}
