#include "ModalCloser.h"

#include "mainwindow/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using CorvaneTest::ModalCloser;

void waitFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    QString file(const QString &name, const QByteArray &text = "[XTF Files]\n")
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return dir.filePath(name);
    }

    QTemporaryDir dir;
};

TEST_F(MainWindowTest, WithoutAProjectOnlyTheFreeCommandsAreEnabled)
{
    MainWindow window;
    const QStringList free { "actionSelect_Project", "actionExit", "actionHelp", "actionAbout",
        "actionToolsCog" };
    for (QAction *a : window.findChildren<QAction *>()) {
        if (a->objectName().startsWith("action")) {
            EXPECT_EQ(a->isEnabled(), free.contains(a->objectName())) << a->objectName().toStdString();
        }
    }
    for (const QString &name : free)
        EXPECT_NE(window.action(name), nullptr);
}

TEST_F(MainWindowTest, StartArgumentsDecideBetweenLoadingAndTheSelection)
{
    struct Case
    {
        QStringList arguments;
        bool loads;
    };
    const Case cases[] = {
        { { "Corvane" }, false },
        { { "Corvane", dir.path() }, false },
        { { "Corvane", dir.filePath("missing.prj") }, false },
        { { "Corvane", file("other.txt") }, false },
        { { "Corvane", file("x.PRJ") }, true },
        { { "Corvane", file("y.prj") }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        MainWindow window;
        int loads = 0;
        QObject::connect(&window, &MainWindow::projectLoaded, [&](uint32_t) { ++loads; });
        ModalCloser closer;
        EXPECT_TRUE(window.decideStartAction(c.arguments));
        waitFor(150);
        // Nothing before the delay.
        EXPECT_TRUE(closer.titles.isEmpty());
        EXPECT_EQ(loads, 0);
        waitFor(500);
        EXPECT_EQ(loads, c.loads ? 1 : 0);
        if (!c.loads) {
            EXPECT_TRUE(closer.titles.contains("Select Project"));
        }
    }
}

} // namespace
