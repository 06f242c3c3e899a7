// The removal of a new project "Quay" that took nothing from its folder, which held N files of
// others before (a season's folder chosen as the project's), at N = 6,000 and N = 60,000 (or the
// sizes given as arguments): the median of five removals at each size and their ratio. The
// folders are made under $TVL_BENCH_DIR (default: the temporary folder) and removed again.

#include "project/ProjectNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void touch(const QString &path)
{
    QFile(path).open(QIODevice::WriteOnly);
}

const char *const projectFiles[] = { "Quay.index", "Quay.index.lock", "Quay.history.txt",
    "Quay.grid", "ProjectSettings.ini" };

double timeAt(const QString &root, int count)
{
    const QString folder = root + QStringLiteral("/n%1/Quay").arg(count);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        touch(folder + QStringLiteral("/line%1.all").arg(i));
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const ProjectNames::NewProjectPlace place(QFileInfo(folder).path(), QStringLiteral("Quay"));
        for (const char *made : projectFiles)
            touch(folder + QLatin1Char('/') + QLatin1String(made));
        QElapsedTimer timer;
        timer.start();
        // As the import tells the project's own: by the name before a dot, a folder only when
        // empty.
        place.removeWhatWasMade([](const QFileInfo &entry) {
            if (entry.isDir())
                return false;
            const QString name = entry.fileName();
            return name.startsWith(QStringLiteral("Quay.")) || name == QLatin1String("ProjectSettings.ini");
        });
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        for (const char *made : projectFiles) {
            if (QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(made))) {
                std::fprintf(stderr, "%s was left\n", made);
                std::exit(1);
            }
        }
    }
    std::sort(times.begin(), times.end());
    const double ms = times[times.size() / 2];
    std::printf("%6d entries: %10.3f ms\n", count, ms);
    QDir(root + QStringLiteral("/n%1").arg(count)).removeRecursively();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const int small = argc > 1 ? std::atoi(argv[1]) : 6000;
    const int large = argc > 2 ? std::atoi(argv[2]) : 60000;
    const QByteArray base = qgetenv("TVL_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/removal-XXXXXX")
                                     : QString::fromLocal8Bit(base) + QStringLiteral("/removal-XXXXXX"));
    if (!dir.isValid())
        return 1;
    const double few = timeAt(dir.path(), small);
    const double many = timeAt(dir.path(), large);
    std::printf("ratio %.1f for %.1f times the entries\n", many / std::max(few, 1e-3),
        double(large) / small);
    return 0;
}
