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
#include "testing/SessionSave.h"

#include <QCoreApplication>
#include <QFile>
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
            window->setPrompts({ [&told](QMessageBox::Icon, const QString &, const QString &text) {
                                    told << text;
                                },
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
    QStringList told;
    Tvl::Testing::MessageBoxNotes boxes(told);
    Tvl::Testing::expectSessionsOnFullDiskKeepOldAndTell(
        settings,
        [this, &told] {
            std::shared_ptr<QMainWindow> window = GetParam().make(told);
            window->show();
            // Ranvel keeps its settings as its window goes, at the quit.
            return [window]() mutable {
                window->close();
                window.reset();
            };
        },
        told);
}

// The first start, with no settings file yet, on a full disk: the close says what was not saved
// (what a dialog wrote to the settings before it is not kept by Qt when no file holds it, and
// goes with the close's), or the new file is whole.
TEST_P(SettingsAtCloseTest, AFirstStartOnAFullDiskIsToldAtTheClose)
{
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString file = Tvl::Testing::FullDiskSettings::file();
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        QFile::remove(file);
        QStringList told;
        Tvl::Testing::MessageBoxNotes boxes(told);
        std::unique_ptr<QMainWindow> window = GetParam().make(told);
        window->show();
        // Missing, or what the window's start wrote (TvlVTide keeps its first layout).
        const QByteArray old = Tvl::Testing::fileBytes(file);
        ASSERT_TRUE(settings.disk().leaveFree(freeBytes));
        window->close();
        window.reset();
        settings.disk().makeRoom();
        Tvl::Testing::expectOldKeptAndTold(file, old, told, freeBytes);
    }
}

// The window closed as the session ends, on a full disk: nothing is shown (nobody could answer),
// the failure goes to the log and the old file stays.
TEST_P(SettingsAtCloseTest, AtTheSessionsEndNothingIsShownAndTheOldFileStays)
{
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QStringList told;
    Tvl::Testing::MessageBoxNotes boxes(told);
    GetParam().make(told)->close();
    const QString file = Tvl::Testing::FullDiskSettings::file();
    const QByteArray old = Tvl::Testing::fileBytes(file);
    ASSERT_FALSE(old.isEmpty());
    ASSERT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();

    std::unique_ptr<QMainWindow> window = GetParam().make(told);
    window->show();
    ASSERT_TRUE(settings.disk().leaveFree(0));
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
    Tvl::Testing::saveTheSession([&window] { window->close(); });
    // What is left of the quit comes after the session's save: the event loop returns.
    window.reset();
    qInstallMessageHandler(before);
    settings.disk().makeRoom();
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(file), old);
    const QString start
        = QStringLiteral("The settings were not saved to '") + file + QStringLiteral("': ");
    EXPECT_EQ(logged.filter(start).size(), 1) << logged.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, SettingsAtCloseTest, ::testing::ValuesIn(programs),
    [](const ::testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });
