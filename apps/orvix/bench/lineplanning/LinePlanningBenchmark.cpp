// Orvix's Line Planning at two numbers of lines: every line is selected, then Invert Points and
// Move Down are pressed once each (both refill the table and select the lines again).
//
//   orvix_lineplanning_bench [--lines A,B]
//
// A and B default to 200 and 2000. Run it offscreen (QT_QPA_PLATFORM=offscreen). The last line
// gives the ratio of B's times to A's.

#include "lineplanning/DiaLinePlanning.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "math/CRSDef.h"
#include "testing/BenchRun.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

namespace {

using Tvl::Math::Point3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

struct Times
{
    double invert = 0.0;
    double moveDown = 0.0;
    bool ok = false;
};

// Lines of 500 m, 20 m apart.
PlannedLineList lines(int count)
{
    PlannedLineList list;
    for (int i = 0; i < count; ++i) {
        PlannedLine line;
        line.setId(i + 1);
        line.setName(QStringLiteral("L%1").arg(i + 1));
        Tvl::Math::PolyLine3D vertices;
        vertices.addPoint(Point3D(500000.0 + 20.0 * i, 6000000.0, 0.0));
        vertices.addPoint(Point3D(500000.0 + 20.0 * i, 6000500.0, 0.0));
        line.setVertices(vertices, 0.0);
        list.addLine(line, false);
    }
    return list;
}

Times run(int count)
{
    Times times;
    LinePlanningHandling planning;
    GeoLocatorHandling geoLocators { &planning };
    if (!planning.setPlannedLines(lines(count), true))
        return times;
    DiaLinePlanning dialog(Tvl::Math::CRSDef(32631), nullptr, &planning, &geoLocators);
    dialog.show();
    QCoreApplication::processEvents();
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableLines"));
    auto *invert = dialog.findChild<QPushButton *>(QStringLiteral("btnInvert"));
    auto *moveDown = dialog.findChild<QPushButton *>(QStringLiteral("btnMoveDown"));
    if (!table || !invert || !moveDown || table->rowCount() != count)
        return times;
    QElapsedTimer timer;
    // The last line stays out of the selection, so that Move Down has room.
    table->clearSelection();
    table->selectionModel()->select(
        QItemSelection(table->model()->index(0, 0),
            table->model()->index(count - 2, table->columnCount() - 1)),
        QItemSelectionModel::Select);
    timer.start();
    invert->click();
    QCoreApplication::processEvents();
    times.invert = secondsOf(timer);
    timer.restart();
    moveDown->click();
    QCoreApplication::processEvents();
    times.moveDown = secondsOf(timer);
    times.ok = table->selectionModel()->selectedRows().size() == count - 1
        && table->item(0, 1)->text() == QStringLiteral("L%1").arg(count)
        && table->item(1, 1)->text() == QStringLiteral("L1_INV");
    dialog.reject();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--lines"), { 200, 2000 },
        QStringLiteral("orvix_lineplanning_bench [--lines A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("lineplanningbench"));
    if (!folder)
        return 1;
    print(QStringLiteral("%1 %2 %3")
              .arg(QStringLiteral("lines"), 6)
              .arg(QStringLiteral("invert s"), 9)
              .arg(QStringLiteral("down s"), 9));
    std::vector<Times> all;
    bool ok = true;
    for (const int count : options.sizes) {
        const Times times = run(count);
        ok = ok && times.ok;
        all.push_back(times);
        print(QStringLiteral("%1 %2 %3%4")
                  .arg(count, 6)
                  .arg(times.invert, 9, 'f', 3)
                  .arg(times.moveDown, 9, 'f', 3)
                  .arg(times.ok ? QString() : QStringLiteral("  FAILED")));
    }
    if (all.size() >= 2 && all.front().invert > 0.0 && all.front().moveDown > 0.0)
        print(QStringLiteral("ratio %1/%2 lines: invert %3, move down %4")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().invert / all.front().invert, 0, 'f', 1)
                  .arg(all.back().moveDown / all.front().moveDown, 0, 'f', 1));
    return ok ? 0 : 1;
}
