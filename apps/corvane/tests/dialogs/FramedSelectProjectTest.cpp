// Select Project over Corvane's main window on the screens of laptops framed by a window
// manager: it lies where the manager puts it, frame and buttons on the screen.

#include "FramedScreenTests.h"

#include "dialogs/DiaSelectProject.h"

#include <QListWidget>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

using SelectProjectOnFramedScreen = Tvl::Testing::OnFramedScreen;

} // namespace

TVL_FRAMED_SCREENS_RUN(SelectProjectOnFramedScreen)

// Shown as the program shows it at its start, twelve times on a busy machine: the moment the
// manager frames it varies from run to run.
TEST(SelectProjectOnFramedScreenRepeatedRun, KeepsTheManagersPlace)
{
    Tvl::Testing::expectPassOnFramedDesktop(QStringLiteral("SelectProjectOnFramedScreen.*"),
        { QStringLiteral("openbox"), QSize(1280, 720) }, 12, 2);
}

TEST_F(SelectProjectOnFramedScreen, LiesWhereTheManagerPutsIt)
{
    // Its frame, shown at once over the main window as the program opens both at its start;
    // with alone, as the manager alone places it.
    const auto shown = [this](bool alone) {
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("Corvane"));
        main.setCentralWidget(new QListWidget(&main));
        // Larger than the screen, as the program's main window asks to be, and fitted to it.
        main.resize(1694, 1167);
        main.show();
        DiaSelectProject dialog(QStringList(), &main);
        // As exec() shows it.
        dialog.setModal(true);
        dialog.show();
        if (alone)
            Tvl::Testing::leaveToTheManager(dialog);
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(main, shot(QStringLiteral("corvane_main"))));
        // icewm reports the dialog lower than it put it, by its title bar less its border: the
        // program sees its title bar on the screen where it may lie above it.
        if (!alone && Tvl::Testing::framedScreenManager() != QLatin1String("icewm")) {
            EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("select_project"))));
        }
        return Tvl::Testing::settledFramedFrame(dialog);
    };
    const QRect alone = shown(true);
    const QRect fitted = shown(false);
    // Where the manager alone leaves its frame past the free area, it is fitted.
    if (Tvl::Testing::X11Windows(qgetenv("DISPLAY")).workArea().contains(alone)) {
        EXPECT_EQ(fitted, alone);
    }
}
