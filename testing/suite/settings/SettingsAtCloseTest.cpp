// Each program's settings written as its main window closes, on a full disk: the old file stays
// and the user is told, naming the file, or the new file is whole.

#include "dravik/app/Dravik.h"
#include "mainwindow/AmplethMainWindow.h"
#include "ranvel/app/MainWindow.h"
#include "tessik/app/Tessik.h"
#include "tvlgeo/app/TvlGeo.h"
#include "tvlvtide/app/TvlVTide.h"

#include "testing/FullDiskSettings.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ScopedSuiteSettings.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

struct Program
{
    const char *name;
    // The main window, its messages noted in told where they do not come up as boxes.
    std::function<std::unique_ptr<QMainWindow>(QStringList &told)> make;
};

void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.name;
}

const Program programs[] = {
    { "Dravik", [](QStringList &) { return std::make_unique<Dravik>(); } },
    { "Tessik",
        [](QStringList &told) {
            auto window = std::make_unique<Tessik>();
            window->setPrompts({ [&told](QMessageBox::Icon, const QString &,
                                     const QString &text) { told << text; },
                [](const QString &, const QString &) { return true; } });
            return window;
        } },
    { "TvlGeo", [](QStringList &) { return std::make_unique<Tvl::TvlGeo::TvlGeo>(); } },
    { "TvlVTide", [](QStringList &) { return std::make_unique<TvlVTide>(); } },
    { "Ranvel", [](QStringList &) { return std::make_unique<MainWindow>(); } },
    { "Ampleth",
        [](QStringList &told) {
            auto window = std::make_unique<AmplethMainWindow>();
            window->showCritical = [&told](const QString &text) { told << text; };
            return window;
        } },
};

class SettingsAtCloseTest : public ::testing::TestWithParam<Program>
{
protected:
    void SetUp() override { QCoreApplication::setApplicationName(QLatin1String(GetParam().name)); }

    Tvl::Testing::ScopedSuiteSettings suite;
    Tvl::Testing::FullDiskSettings settings;
};

} // namespace

TEST_P(SettingsAtCloseTest, TheOldFileStaysAndTheUserIsTold)
{
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString file = Tvl::Testing::FullDiskSettings::file();
    QStringList told;
    Tvl::Testing::MessageBoxNotes boxes(told);
    {
        std::unique_ptr<QMainWindow> window = GetParam().make(told);
        window->show();
        ASSERT_TRUE(window->close());
    }
    ASSERT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        std::unique_ptr<QMainWindow> window = GetParam().make(told);
        window->show();
        window->resize(window->width() + 10 + int(freeBytes / 512), window->height());
        const QByteArray old = Tvl::Testing::fileBytes(file);
        ASSERT_FALSE(old.isEmpty());
        told.clear();
        ASSERT_TRUE(settings.disk().leaveFree(freeBytes));
        // Ranvel keeps its settings as its window goes, at the quit.
        window->close();
        window.reset();
        settings.disk().makeRoom();
        Tvl::Testing::expectOldKeptAndTold(file, old, told, freeBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, SettingsAtCloseTest, ::testing::ValuesIn(programs),
    [](const ::testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });
