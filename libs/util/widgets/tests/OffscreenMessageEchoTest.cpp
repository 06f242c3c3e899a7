#include "util/widgets/OffscreenMessageEcho.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using Tvl::AppUtil::OffscreenMessageEcho;

namespace {

// A box that closes itself as soon as its event loop runs.
void execAndClose(QMessageBox &box)
{
    QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
}

} // namespace

// The tests run on the offscreen platform, where nobody sees a box.
TEST(OffscreenMessageEchoTest, KnowsTheOffscreenPlatformIsScreenless)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_TRUE(OffscreenMessageEcho::isScreenless());
}

// A modal critical box with the log-folder check's title: its title and text reach the stream
// when it opens, before anyone answers it.
TEST(OffscreenMessageEchoTest, WritesTitleAndTextOfAModalBox)
{
    std::ostringstream out;
    OffscreenMessageEcho echo(out);
    qApp->installEventFilter(&echo);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Check log folder"),
        QStringLiteral("Unable to go online when the selected log folder does not exist!"),
        QMessageBox::Ok);
    execAndClose(box);
    qApp->removeEventFilter(&echo);
    EXPECT_EQ(out.str(),
        "Message box \"Check log folder\": Unable to go online when the selected log folder "
        "does not exist!\n");
}

// A question with informative and detailed texts: all three texts, one box one entry; a box
// shown twice is written twice.
TEST(OffscreenMessageEchoTest, WritesEveryTextOfEachShowing)
{
    std::ostringstream out;
    OffscreenMessageEcho echo(out);
    qApp->installEventFilter(&echo);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Logging"), QStringLiteral("Continue?"),
        QMessageBox::Yes | QMessageBox::No);
    box.setInformativeText(QStringLiteral("Automatic Logging is enabled."));
    box.setDetailedText(QStringLiteral("Mode 2"));
    execAndClose(box);
    execAndClose(box);
    qApp->removeEventFilter(&echo);
    const std::string one
        = "Message box \"Logging\": Continue?\nAutomatic Logging is enabled.\nMode 2\n";
    EXPECT_EQ(out.str(), one + one);
}

// Other windows are not messages.
TEST(OffscreenMessageEchoTest, IgnoresOtherWindows)
{
    std::ostringstream out;
    OffscreenMessageEcho echo(out);
    qApp->installEventFilter(&echo);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvix"));
    window.show();
    QApplication::processEvents();
    window.hide();
    qApp->removeEventFilter(&echo);
    EXPECT_TRUE(out.str().empty()) << out.str();
}

// Installed once however often a program's start-up runs.
TEST(OffscreenMessageEchoTest, InstallsOncePerApplication)
{
    OffscreenMessageEcho::installWhenScreenless();
    OffscreenMessageEcho::installWhenScreenless();
    EXPECT_EQ(
        qApp->findChildren<OffscreenMessageEcho *>(QString(), Qt::FindDirectChildrenOnly).size(),
        1);
}
