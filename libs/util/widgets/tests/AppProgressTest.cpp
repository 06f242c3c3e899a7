/*
 * Checks the progress display that AppUtil keeps for the whole process. initProgress attaches it
 * to a main window, optionally with a status bar and an end callback; a begin call then opens
 * either a dialog or the status bar's progress and returns the emitter through which values and
 * cancelling pass; endProgress closes it again and runs the callback. Because that state outlives
 * a single test, the fixture detaches the display after each one. The later tests cover what
 * happens when the attached window is destroyed or another window asks for the release.
 */
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include "platform/taskbar/TaskbarButton.h"
#include "platform/taskbar/TaskbarProgress.h"
#include "widgets/QProgressBarEx.h"
#include "widgets/QSplitStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace AppUtil = Tvl::AppUtil;
using Tvl::AppUtil::ProgressEmitter;
using Tvl::Platform::TaskbarProgress;
using Tvl::Widgets::QProgressBarEx;
using Tvl::Widgets::QSplitStatusBar;

namespace {

// Gives each test a shown main window with a dock and an action, the things a status bar progress
// disables. Attaching the display is left to init(), so a test can also look at the state before
// it.
class AppProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QMainWindow>();
        // The window takes ownership of the status bar and is the parent of the dock and the
        // action, so these raw pointers are valid only until window is reset.
        statusBar = new QSplitStatusBar;
        window->setStatusBar(statusBar);
        dock = new QDockWidget("Layers", window.get());
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        action = new QAction("Open", window.get());
        // The native window exists only once the widget is shown; before that windowHandle() would
        // be null and the task-bar button could not be compared with it.
        window->show();
    }

    void TearDown() override
    {
        // Ends what a test left open while the window and endCalls still exist, since the callback
        // captures this.
        AppUtil::endProgress();
        // Back to the state before any initProgress, so that no test sees another's window.
        AppUtil::initProgress(nullptr);
        window.reset();
    }

    void init(bool withStatusBar = true)
    {
        AppUtil::initProgress(
            window.get(), withStatusBar ? statusBar : nullptr, [this] { ++endCalls; });
    }

    // Searched for anew on each call and null if the window has no such child, so tests use
    // taskbar() only after init().
    Tvl::Platform::TaskbarButton *button() const
    {
        return window->findChild<Tvl::Platform::TaskbarButton *>();
    }
    TaskbarProgress *taskbar() const { return button() ? button()->progress() : nullptr; }
    // Finds only a dialog that is a child of the window.
    QProgressDialog *dialog() const { return window->findChild<QProgressDialog *>(); }
    QProgressBarEx *statusProgress() const { return statusBar->findChild<QProgressBarEx *>(); }

    std::unique_ptr<QMainWindow> window;
    QSplitStatusBar *statusBar = nullptr;
    QDockWidget *dock = nullptr;
    QAction *action = nullptr;
    int endCalls = 0;
};

// The parameter tells whether the progress can be cancelled.
class DialogModeTest : public AppProgressTest, public ::testing::WithParamInterface<bool>
{ };

} // namespace

TEST_F(AppProgressTest, BeforeInitNothingOpens)
{
    EXPECT_EQ(AppUtil::beginProgressSimple("Exporting", true), nullptr);
    EXPECT_EQ(AppUtil::beginStatusBarProgress("Exporting", true), nullptr);
    EXPECT_FALSE(AppUtil::isProgressActive());
    EXPECT_EQ(dialog(), nullptr);
    // A dialog without a parent would escape dialog(), so the top-level widgets are searched too.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog *>(widget), nullptr);
    // Nothing to hide and no task-bar button: harmless.
    AppUtil::endProgress();
    EXPECT_EQ(endCalls, 0);
}

TEST_F(AppProgressTest, InitAttachesHiddenTaskbarProgress)
{
    init();
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->window(), window->windowHandle());
    EXPECT_FALSE(taskbar()->isVisible());
    EXPECT_EQ(taskbar()->minimum(), 0);
    EXPECT_EQ(taskbar()->maximum(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cancellable, DialogModeTest, ::testing::Bool());

TEST_P(DialogModeTest, DialogFollowsEmitter)
{
    const bool cancellable = GetParam();
    init();
    ProgressEmitter *emitter = AppUtil::beginProgressSimple("Exporting", cancellable);
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(AppUtil::isProgressActive());
    // The guarded pointer turns null when the dialog is deleted, which lets the end of the test
    // tell deletion from mere hiding.
    const QPointer<QProgressDialog> shown = dialog();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->labelText(), "Exporting");
    // With zero the dialog appears at once instead of after Qt's default delay.
    EXPECT_EQ(shown->minimumDuration(), 0);
    EXPECT_EQ(shown->windowModality(), Qt::WindowModal);
    // With either of these on, reaching the maximum would reset or hide the dialog before
    // endProgress is called.
    EXPECT_FALSE(shown->autoClose());
    EXPECT_FALSE(shown->autoReset());
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::CustomizeWindowHint));
    // Closing a QProgressDialog counts as cancelling, so the close button is there only when
    // cancelling is allowed.
    EXPECT_EQ(shown->windowFlags().testFlag(Qt::WindowCloseButtonHint), cancellable);
    QPushButton *cancel = shown->findChild<QPushButton *>();
    EXPECT_EQ(cancel != nullptr, cancellable);
    if (cancel) {
        EXPECT_EQ(cancel->text(), "Cancel");
    }
    EXPECT_TRUE(taskbar()->isVisible());
    EXPECT_EQ(taskbar()->value(), 0);

    emitter->setProgress(0);
    emitter->setProgress(40);
    EXPECT_EQ(shown->value(), 40);
    EXPECT_EQ(taskbar()->value(), 40);
    if (cancel) {
        cancel->click();
        EXPECT_TRUE(emitter->isCancelled());
    }

    AppUtil::endProgress();
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(AppUtil::isProgressActive());
    EXPECT_FALSE(taskbar()->isVisible());
    // Still one call in the cancellable run: the click marks the emitter as cancelled, and only
    // endProgress runs the callback.
    EXPECT_EQ(endCalls, 1);
}

TEST_F(AppProgressTest, StatusBarModeUsesBarAndDisablesDocks)
{
    init();
    ProgressEmitter *emitter = AppUtil::beginStatusBarProgress("Scanning", true);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(dialog(), nullptr);
    QProgressBarEx *bar = statusProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->isCancelButtonVisible());
    EXPECT_EQ(bar->text(), "Scanning");
    // The status bar's progress does not block the window as a window-modal dialog does, so docks
    // and actions are disabled instead.
    EXPECT_FALSE(dock->isEnabled());
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(taskbar()->isVisible());

    emitter->setProgress(0);
    emitter->setProgress(30);
    EXPECT_EQ(bar->value(), 30);
    // The task bar stays at 0 while the bar shows 30, because status bar mode leaves it out unless
    // asked.
    EXPECT_EQ(taskbar()->value(), 0);
    // Stands in for a press of the bar's cancel button.
    emit bar->canceled();
    EXPECT_TRUE(emitter->isCancelled());

    AppUtil::endProgress();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(dock->isEnabled());
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(endCalls, 1);
}

TEST_F(AppProgressTest, StatusBarModeOnTaskbarWhenAsked)
{
    init();
    // Must follow init(), which resets this choice.
    AppUtil::setTaskbarForStatusBar(true);
    ProgressEmitter *emitter = AppUtil::beginStatusBarProgress("Scanning", false);
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(statusProgress()->isCancelButtonVisible());
    EXPECT_TRUE(taskbar()->isVisible());
    emitter->setProgress(0);
    emitter->setProgress(55);
    EXPECT_EQ(taskbar()->value(), 55);
    AppUtil::endProgress();
    EXPECT_FALSE(taskbar()->isVisible());

    // initProgress turns it off again.
    init();
    AppUtil::beginStatusBarProgress("Scanning", false);
    EXPECT_FALSE(taskbar()->isVisible());
}

// Without a status bar the same call falls back to the dialog, and the dock stays enabled.
TEST_F(AppProgressTest, StatusBarModeWithoutStatusBarUsesDialog)
{
    init(false);
    ProgressEmitter *emitter = AppUtil::beginStatusBarProgress("Importing", true);
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->labelText(), "Importing");
    EXPECT_TRUE(dock->isEnabled());
    AppUtil::endProgress();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(AppProgressTest, EndWithoutOpenProgressOnlyHidesAndCalls)
{
    init();
    // Sets by hand what a progress would have changed, with none open.
    taskbar()->setVisible(true);
    statusBar->showProgress(false);
    action->setEnabled(false);
    AppUtil::endProgress();
    EXPECT_FALSE(taskbar()->isVisible());
    EXPECT_TRUE(statusProgress()->isHidden());
    // Stays disabled: no open progress had disabled it, so ending does not enable it. The callback
    // runs all the same.
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(endCalls, 1);
}

TEST_F(AppProgressTest, BeginWhileOpenEndsTheFirst)
{
    init();
    AppUtil::beginStatusBarProgress("First", false);
    const QPointer<ProgressEmitter> second = AppUtil::beginProgressSimple("Second", false);
    ASSERT_FALSE(second.isNull());
    // The second begin ended the first, callback included, before opening its own dialog.
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(dock->isEnabled());
    EXPECT_TRUE(statusProgress()->isHidden());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->labelText(), "Second");
    AppUtil::endProgress();
    // The emitter is deleted with its progress, so a pointer from a begin call must not be used
    // after endProgress.
    EXPECT_TRUE(second.isNull());
}

namespace {

// A main window that, like the programs' own, lets the display go as it is destroyed; what
// its children end on the way out must not reach the half-destroyed window.
class ReleasingWindow : public QMainWindow
{
public:
    ~ReleasingWindow() override
    {
        // Release comes first, while this object is still whole; the endProgress after it then
        // finds no callback to run.
        AppUtil::releaseProgress(this);
        AppUtil::endProgress();
    }
};

} // namespace

// The end callback belongs to the window that set it: once that window is gone, ending a
// progress must not call into it.
TEST_F(AppProgressTest, EndCallbackGoesWithItsWindow)
{
    // Each case destroys a plain QMainWindow that never calls releaseProgress itself, so the
    // display must notice the loss on its own.
    struct Case
    {
        const char *name;
        bool statusBarMode;
        bool progressOpen;
    };
    const Case cases[] = {
        { "dialog open as the window goes", false, true },
        { "status bar progress open as the window goes", true, true },
        { "no progress open", false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<QMainWindow>();
        owner->setStatusBar(new QSplitStatusBar);
        int calls = 0;
        AppUtil::initProgress(owner.get(),
            static_cast<QSplitStatusBar *>(owner->statusBar()), [&calls] { ++calls; });
        if (c.progressOpen) {
            ASSERT_NE(AppUtil::beginProgress("Importing", false, c.statusBarMode), nullptr);
        }
        owner.reset();
        AppUtil::endProgress();
        EXPECT_EQ(calls, 0);
        // With its window gone the display acts as before any initProgress: begin opens nothing
        // and returns null.
        EXPECT_EQ(AppUtil::beginProgressSimple("Again", false), nullptr);
        AppUtil::endProgress();
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(AppProgressTest, WindowReleasesTheDisplayBeforeItsChildrenGo)
{
    auto owner = std::make_unique<ReleasingWindow>();
    int calls = 0;
    AppUtil::initProgress(owner.get(), nullptr, [&calls] { ++calls; });
    ASSERT_NE(AppUtil::beginProgressSimple("Importing", false), nullptr);
    owner.reset();
    EXPECT_EQ(calls, 0);
}

TEST_F(AppProgressTest, ReleaseByAnotherWindowKeepsTheDisplay)
{
    init();
    QMainWindow other;
    // The window passed is not the attached one, so the release has no effect: begin still works
    // and the callback still runs.
    AppUtil::releaseProgress(&other);
    ASSERT_NE(AppUtil::beginProgressSimple("Importing", false), nullptr);
    AppUtil::endProgress();
    EXPECT_EQ(endCalls, 1);
}
