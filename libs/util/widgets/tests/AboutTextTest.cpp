#include "util/widgets/AboutText.h"
#include "util/FileVersionInfo.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/IAboutPresenter.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace AppUtil = Tvl::AppUtil;

namespace {

struct Presented
{
    QString title;
    QString text;
    QStringList lines;
    QWidget *parent;
};

class RecordingPresenter : public AppUtil::IAboutPresenter
{
public:
    void present(const QString &title, const QString &text, const QStringList &lines, const QIcon &,
        QWidget *parent) override
    {
        shown.push_back({ title, text, lines, parent });
    }
    std::vector<Presented> shown;
};

QString cores()
{
    return "CPU (logical) cores: " + QString::number(QThread::idealThreadCount());
}

} // namespace

TEST(AboutTextTest, EmptyVersionTextsStillGiveFiveLines)
{
    const Tvl::Util::FileVersionInfo foreign("/nonexistent/program");
    const QString text = AppUtil::aboutText(foreign);
    EXPECT_EQ(text.split('\n'), (QStringList { "", "Version ", "", "", cores() }));
    EXPECT_FALSE(text.endsWith('\n'));
}

TEST(AboutTextTest, TheRunningProgramsVersion)
{
    RecordingPresenter presenter;
    QWidget parent;
    AppUtil::showAboutBox("Licensed to: Survey Ltd", &parent, &presenter);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const Presented &p = presenter.shown.front();
    EXPECT_EQ(p.title, "tvl_util_widgets_tests");
    const QStringList lines = p.text.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), "tvl_util_widgets_tests");
    // The build's four-part version with build number 0 reads as a beta.
    const QStringList version = QString(TVL_PROJECT_VERSION).split('.');
    if (version.value(2) == "0")
        EXPECT_EQ(lines.at(1),
            "Version " + version.at(0) + "." + version.at(1) + " BETA " + version.value(3));
    else
        EXPECT_EQ(lines.at(1), "Version " + QString(TVL_PROJECT_VERSION));
    EXPECT_EQ(lines.at(2), "Tarvelin");
    EXPECT_FALSE(lines.at(3).isEmpty());
    EXPECT_EQ(lines.at(4), cores());
    EXPECT_EQ(p.lines, QStringList { "Licensed to: Survey Ltd" });
    EXPECT_EQ(p.parent, &parent);
}

TEST(AboutTextTest, AboutEntryGoesIntoTheHelpMenu)
{
    AppUtil::addAboutToSystemMenu({ "line" }, nullptr);

    auto presenter = std::make_shared<RecordingPresenter>();
    QMainWindow window;
    QMenu *help = window.menuBar()->addMenu("&Help");
    help->setObjectName("menuHelp");
    help->addAction("Contents");
    AppUtil::addAboutToSystemMenu({ "line" }, &window, presenter);
    EXPECT_EQ(window.findChildren<AppUtil::AboutboxToSystemMenu *>().size(), 1);
    auto *about = window.findChild<QAction *>("actionAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "About tvl_util_widgets_tests...");
    EXPECT_EQ(help->actions().size(), 3); // Contents, separator, About
    EXPECT_TRUE(help->actions().contains(about));

    about->trigger();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.front().parent, &window);
    EXPECT_EQ(presenter->shown.front().lines, QStringList { "line" });

    // A window without a menu bar of its own gets no entry.
    QWidget plain;
    AppUtil::addAboutToSystemMenu({}, &plain, presenter);
    EXPECT_EQ(plain.findChild<QAction *>("actionAbout"), nullptr);
}
