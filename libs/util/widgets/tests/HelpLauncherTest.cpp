#include "util/widgets/HelpLauncher.h"

#include "platform/desktop/IUrlOpener.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Tvl::Util::HelpLauncher;

namespace {

class RecordingOpener : public Tvl::Platform::IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url);
        return accept;
    }
    std::vector<QUrl> opened;
    bool accept = true;
};

// A window with a described group box holding an undescribed line edit, and a second line edit
// with no description up to the window. The manual lies in a folder with a non-ASCII name.
class HelpLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromUtf8("Hydrografie-Überblick")));
        manual = folder.filePath(QString::fromUtf8("Hydrografie-Überblick/OrvixHelp.pdf"));
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();

        auto *layout = new QVBoxLayout(&window);
        auto *group = new QGroupBox("Setup");
        group->setAccessibleDescription("Setup");
        auto *groupLayout = new QVBoxLayout(group);
        inGroup = new QLineEdit;
        groupLayout->addWidget(inGroup);
        layout->addWidget(group);
        outside = new QLineEdit;
        layout->addWidget(outside);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void pressOn(QWidget *widget, Qt::Key key)
    {
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
        QTest::keyClick(window.windowHandle(), key);
    }

    QTemporaryDir folder;
    QString manual;
    QWidget window;
    QLineEdit *inGroup = nullptr;
    QLineEdit *outside = nullptr;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

} // namespace

TEST_F(HelpLauncherTest, F1OpensTheManualAtTheNearestDescription)
{
    HelpLauncher help(manual, nullptr, opener);
    pressOn(inGroup, Qt::Key_F1);
    ASSERT_EQ(opener->opened.size(), 1u);
    const QUrl url = opener->opened.front();
    // Path and destination arrive unchanged, non-ASCII characters included.
    EXPECT_EQ(url.toLocalFile(), manual);
    EXPECT_EQ(url.fragment(QUrl::FullyDecoded), "nameddest=Setup");
    EXPECT_TRUE(inGroup->text().isEmpty());

    pressOn(outside, Qt::Key_F1);
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened.back().toLocalFile(), manual);
    EXPECT_FALSE(opener->opened.back().hasFragment());
}

TEST_F(HelpLauncherTest, OtherKeysPassThrough)
{
    HelpLauncher help(manual, nullptr, opener);
    pressOn(inGroup, Qt::Key_A);
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_EQ(inGroup->text(), "a");
}

TEST_F(HelpLauncherTest, F1BoundToAShortcutStillReachesTheHelp)
{
    int triggered = 0;
    auto *action = new QAction(&window);
    action->setShortcut(Qt::Key_F1);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });

    HelpLauncher help(manual, nullptr, opener);
    pressOn(inGroup, Qt::Key_F1);
    EXPECT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(triggered, 0);
}

TEST_F(HelpLauncherTest, StatusOfEachRequest)
{
    HelpLauncher missing(folder.filePath("none.pdf"), nullptr, opener);
    EXPECT_EQ(missing.showTopic("Setup"), HelpLauncher::NoDocument);
    EXPECT_TRUE(opener->opened.empty());

    HelpLauncher help(manual, nullptr, opener);
    // Each request asks the desktop again: there is no lasting reader connection.
    EXPECT_EQ(help.showTopic("Setup"), HelpLauncher::Shown);
    EXPECT_EQ(help.showTopic(QString::fromUtf8("Überblick #2")), HelpLauncher::Shown);
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened.back().fragment(QUrl::FullyDecoded),
        QString::fromUtf8("nameddest=Überblick #2"));

    opener->accept = false;
    EXPECT_EQ(help.showTopic("Setup"), HelpLauncher::ReaderNotStarted);
}
