// Orvix's raw export dialog at two numbers of entries: a folder of raw files (each recorded with
// a configuration of 70 devices) is added, every entry but the last is selected and Remove
// File(s) is pressed. The selection changes the list reported during the removal are counted too:
// each one runs the control rules again.
//
//   orvix_rawexport_bench [--entries A,B] [--dir FOLDER]
//
// A and B default to 100 and 5000. Run it offscreen (QT_QPA_PLATFORM=offscreen). The last line
// gives the ratio of B's times to A's.

#include "ExportTestSupport.h"
#include "export/DiaExportRawPackets.h"
#include "export/IExportFileDialogs.h"
#include "surveyconfig/Creator.h"
#include "testing/BenchRun.h"
#include "testing/RecordingPrompt.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

// Answers the dialog's folder question with a fixed path, so addFolder() runs without a user; the
// other two questions get empty answers.
class FolderAnswer : public GenericExport::IExportFileDialogs
{
public:
    explicit FolderAnswer(QString folder)
        : m_folder(std::move(folder))
    { }
    QString chooseFolder(const QString &, const QString &) override { return m_folder; }
    QStringList openFiles(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &, QString &) override
    {
        return {};
    }

private:
    QString m_folder;
};

// ok starts false and stays so on each early return of run(), so a size that could not be set up
// shows as FAILED with a time of zero.
struct Times
{
    double remove = 0.0;
    int changes = 0;
    bool ok = false;
};

// Writes one raw file and copies it for the other entries, so all of them have the same content
// and only the first needs serialising. Three entries give line00000, line00001 and line00002.
// QFile::copy does not overwrite, so the folder must not hold these names already; the first
// failure ends the setup.
bool makeFolder(const QString &folder, int entries)
{
    auto configuration = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    for (int id = 1; id <= 70; ++id) {
        Tvl::SurveyConfig::Devices::Device device;
        device.setId(id);
        device.setName(QStringLiteral("Device %1").arg(id));
        device.setState(1);
        configuration.devices.insertOrReplace(device);
    }
    if (!QDir().mkpath(folder))
        return false;
    const QString first = folder + QStringLiteral("/line00000.tvlraw");
    if (!ExportTest::writeRawFile(first, 1700000000.0, configuration, {}))
        return false;
    for (int i = 1; i < entries; ++i)
        if (!QFile::copy(first, folder + QStringLiteral("/line%1.tvlraw").arg(i, 5, 10, QLatin1Char('0'))))
            return false;
    return true;
}

Times run(const QString &parent, int entries)
{
    Times times;
    const QString folder = parent + QStringLiteral("/entries%1").arg(entries);
    if (!makeFolder(folder, entries))
        return times;
    GenericExport::DiaExportRawPackets dialog(parent, nullptr,
        std::make_shared<Tvl::Testing::RecordingPrompt>(), std::make_shared<FolderAnswer>(folder));
    dialog.show();
    dialog.addFolder();
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listFiles"));
    auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("butRemoveFile"));
    // The dialog must list one row per file, otherwise the time would belong to another number of
    // entries.
    if (!list || !remove || list->count() != entries)
        return times;
    // Rows 0 to entries - 2 are selected as a single range: with 100 entries that is rows 0 to 98,
    // and row 99 stays.
    list->selectionModel()->select(
        QItemSelection(list->model()->index(0, 0), list->model()->index(entries - 2, 0)),
        QItemSelectionModel::Select);
    // Connected after the selection above, so only changes from here on are counted. The lambda
    // holds a reference to times, which is declared before the dialog and therefore outlives its
    // list.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [&times] { ++times.changes; });
    // Events left over from showing and filling the dialog are handled before the timer starts, to
    // keep them out of the figure.
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    remove->click();
    // Inside the timed part, so that work the removal has queued is measured as well.
    QCoreApplication::processEvents();
    times.remove = secondsOf(timer);
    times.ok = list->count() == 1;
    dialog.reject();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--entries"), { 100, 5000 },
        QStringLiteral("orvix_rawexport_bench [--entries A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("rawexportbench"));
    if (!folder)
        return 1;
    print(QStringLiteral("%1 %2 %3")
              .arg(QStringLiteral("entries"), 8)
              .arg(QStringLiteral("remove s"), 9)
              .arg(QStringLiteral("changes"), 8));
    std::vector<Times> all;
    bool ok = true;
    for (const int entries : options.sizes) {
        const Times times = run(folder->path(), entries);
        // A failed size does not stop the later ones; it only turns the exit code into 1. Options
        // that cannot be used give 2.
        ok = ok && times.ok;
        all.push_back(times);
        print(QStringLiteral("%1 %2 %3%4")
                  .arg(entries, 8)
                  .arg(times.remove, 9, 'f', 3)
                  .arg(times.changes, 8)
                  .arg(times.ok ? QString() : QStringLiteral("  FAILED")));
    }
    // The ratio needs two sizes and a first time above zero, as it is the divisor: 0.5 s against
    // 0.01 s prints 50.0.
    if (all.size() >= 2 && all.front().remove > 0.0)
        print(QStringLiteral("ratio %1/%2 entries: remove %3")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().remove / all.front().remove, 0, 'f', 1));
    return ok ? 0 : 1;
}
