// Opens the project of the index named on the command line and exports the edits of its only
// file into the source named after it, in place, or with "--copy" into a copy beside it. Each
// progress report is written on standard output as "ping <n>"; with "--pause" it then waits for
// a line on standard input, so that a test can kill it right there; with "--fail-at <n>" the
// n-th report runs out of memory. The export's messages follow, then "ok" or "failed".

#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"

#include "util/IProgress.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>

namespace {

class ReportingProgress : public Tvl::Util::IProgress
{
public:
    ReportingProgress(bool pause, int failAt)
        : m_pause(pause)
        , m_failAt(failAt)
    { }

    bool setProgress(int) override
    {
        std::printf("ping %d\n", ++m_reports);
        std::fflush(stdout);
        if (m_reports == m_failAt)
            throw std::bad_alloc();
        if (m_pause) {
            char line[16];
            if (std::fgets(line, sizeof line, stdin) == nullptr)
                return false;
        }
        return false;
    }
    bool isCancelled() override { return false; }

private:
    bool m_pause;
    int m_failAt;
    int m_reports = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <index> <source> [--pause] [--copy]\n", argv[0]);
        return 2;
    }
    bool pause = false;
    bool copy = false;
    int failAt = 0;
    for (int a = 3; a < argc; ++a) {
        pause = pause || std::strcmp(argv[a], "--pause") == 0;
        copy = copy || std::strcmp(argv[a], "--copy") == 0;
        if (std::strcmp(argv[a], "--fail-at") == 0 && a + 1 < argc)
            failAt = std::atoi(argv[++a]);
    }
    ProjectManagement project;
    if (project.openProject(QString::fromLocal8Bit(argv[1]), nullptr)
            & ProjectManagement::OpenIndexFailed
        || project.getIndex().entries().size() != 1) {
        std::printf("no project\nfailed\n");
        return 1;
    }
    const auto &[fileId, entry] = *project.getIndex().entries().begin();
    std::set<int32_t> systems;
    for (const auto &[systemId, info] : entry.systems.systems())
        systems.insert(systemId);
    PointEditsExport exporter(
        { { fileId, entry.fileType, QString::fromLocal8Bit(argv[2]) } }, systems, copy);
    ReportingProgress progress(pause, failAt);
    const bool ok = exporter.run(project, &progress);
    for (const QString &message : exporter.messages())
        std::printf("%s\n", message.toLocal8Bit().constData());
    std::printf(ok ? "ok\n" : "failed\n");
    return ok ? 0 : 1;
}
