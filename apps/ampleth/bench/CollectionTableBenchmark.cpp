// Ampleth's collection table at two numbers of casts: the shown editor is given the collection
// (the table is filled and its columns sized), then one cast is added (the table is filled again).
//
//   ampleth_collection_bench [--casts A,B]
//
// A and B default to 240 and 2400. Run it offscreen (QT_QPA_PLATFORM=offscreen). The last line
// gives the ratio of B's times to A's.

#include "editor/SvpCollectionEditorWidget.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "testing/BenchRun.h"
#include "util/widgets/AppProgress.h"

#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

#include <vector>

namespace {

using Tvl::SurveyConfig::SvpEntry;
using Tvl::SurveyConfig::SvpProfile;
using Tvl::SurveyConfig::SvpProfileCollection;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

struct Times
{
    double open = 0.0;
    double add = 0.0;
    bool ok = false;
};

// Casts of 100 records each, an hour apart, along a line of positions.
SvpProfileCollection season(int casts)
{
    SvpProfileCollection collection;
    for (int i = 0; i < casts; ++i) {
        SvpProfile p;
        std::vector<SvpEntry> entries;
        for (int d = 0; d < 100; ++d)
            entries.emplace_back(d * 0.5, 1480.0 + 0.1 * d + 0.01 * (i % 50));
        p.setEntries(entries);
        p.setTime(1700000000.0 + 3600.0 * i);
        p.setName(QStringLiteral("Cast %1").arg(i + 1));
        p.setPosition(500000.0 + 10.0 * i, 6000000.0 + 5.0 * i, 0.0);
        collection.addProfile(p, true);
    }
    return collection;
}

Times run(int casts)
{
    const SvpProfileCollection collection = season(casts);
    Tvl::ProcWidgets::SvpCollectionEditorWidget editor;
    editor.resize(1200, 800);
    editor.show();
    QCoreApplication::processEvents();
    Times times;
    QElapsedTimer timer;
    timer.start();
    editor.setCollection(collection);
    QCoreApplication::processEvents();
    times.open = secondsOf(timer);
    timer.restart();
    editor.addNewProfile();
    QCoreApplication::processEvents();
    times.add = secondsOf(timer);
    times.ok = editor.table()->rowCount() == casts + 1;
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--casts"), { 240, 2400 },
        QStringLiteral("ampleth_collection_bench [--casts A,B]"));
    if (!options.ok)
        return 2;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("amplethbench"));
    if (!folder)
        return 1;
    // The editor reports long work through the program's progress display.
    QMainWindow window;
    Tvl::AppUtil::initProgress(&window);
    print(QStringLiteral("%1 %2 %3")
              .arg(QStringLiteral("casts"), 6)
              .arg(QStringLiteral("open s"), 8)
              .arg(QStringLiteral("add s"), 8));
    std::vector<Times> all;
    bool ok = true;
    for (const int casts : options.sizes) {
        const Times times = run(casts);
        ok = ok && times.ok;
        all.push_back(times);
        print(QStringLiteral("%1 %2 %3%4")
                  .arg(casts, 6)
                  .arg(times.open, 8, 'f', 3)
                  .arg(times.add, 8, 'f', 3)
                  .arg(times.ok ? QString() : QStringLiteral("  FAILED")));
    }
    if (all.size() >= 2 && all.front().open > 0.0 && all.front().add > 0.0)
        print(QStringLiteral("ratio %1/%2 casts: open %3, add %4")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().open / all.front().open, 0, 'f', 1)
                  .arg(all.back().add / all.front().add, 0, 'f', 1));
    return ok ? 0 : 1;
}
