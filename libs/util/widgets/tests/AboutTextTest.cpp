#include "util/widgets/AboutText.h"
#include "util/FileVersionInfo.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/IAboutPresenter.h"

#include "testing/ModalAnswer.h"
#include "testing/WidgetScreenshot.h"
#include "widgets/about/AboutBox.h"
#include "widgets/about/AboutLibraries.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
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

namespace {

// The libraries the suite links, as the build places their list beside the programs.
const QStringList suiteLibraries = { "Qt 5", "Qt Serial Port", "Qt Multimedia", "Qt Positioning", "Qt SVG", "GDAL", "PROJ", "VTK",
    "PCL (Point Cloud Library)", "Eigen", "CGAL", "Boost", "muParser", "QCustomPlot",
    "Qt Advanced Docking System", "QtKeychain", "spdlog", "{fmt}", "nanoflann",
    "Clipper (polyclipping)", "zlib", "Fontconfig", "FreeType", "GMP", "MPFR", "FLANN", "LZ4",
    "oneTBB", "GLEW", "JsonCpp", "libpng", "libusb", "OpenNI", "OpenNI 2", "Xlib (libX11)",
    "XCB (libxcb)", "Qt X11 Extras" };

} // namespace

// Every program's about box, shown as the programs show it (Sweldra opens the same box itself,
// the others through showAboutBox): its "Libraries..." button lists the libraries with a
// licence text each.
TEST(AboutTextTest, TheLibrariesButtonListsTheLinkedLibraries)
{
    QWidget parent;
    const std::pair<const char *, std::function<void()>> routes[] = {
        { "showAboutBox", [&parent] { AppUtil::showAboutBox(QStringList(), &parent); } },
        { "AboutBox",
            [&parent] {
                Tvl::Widgets::AboutBox box("Sweldra", "Sweldra 1.0", &parent);
                box.exec();
            } },
    };
    for (const auto &[route, open] : routes) {
        SCOPED_TRACE(route);
        QStringList names;
        QStringList problems;
        Tvl::Testing::ModalAnswer<AboutLibraries> libraries([&](AboutLibraries &dialog) {
            dialog.resize(800, 600);
            QTableWidget *table = dialog.table();
            for (int row = 0; row < table->rowCount(); ++row) {
                names << table->item(row, 0)->text();
                // Each text begins with its Debian package, then that package's copyright file.
                const QStringList text = table->item(row, 1)->text().split('\n');
                const QString package = text.value(0).section(' ', 2);
                QFile copyright("/usr/share/doc/" + package + "/copyright");
                if (!text.value(0).startsWith("Debian package: ")
                    || !copyright.open(QIODevice::ReadOnly)
                    || QString::fromUtf8(copyright.readLine()).trimmed() != text.value(1)
                    || !text.join('\n').contains("Copyright", Qt::CaseInsensitive))
                    problems << names.back();
                if (table->item(row, 1)->flags() & Qt::ItemIsEditable)
                    problems << names.back() + " editable";
            }
            Tvl::Testing::screenshot(dialog, QStringLiteral("about-libraries"));
            const auto found = table->findItems("muParser", Qt::MatchExactly);
            if (!found.isEmpty()) {
                table->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
                Tvl::Testing::screenshot(dialog, QStringLiteral("about-libraries-muparser"));
            }
            dialog.accept();
        });
        Tvl::Testing::ModalAnswer<Tvl::Widgets::AboutBox> box([](Tvl::Widgets::AboutBox &about) {
            about.findChild<QPushButton *>("btnLibraries")->click();
            about.accept();
        });
        open();
        EXPECT_EQ(box.answered(), 1);
        EXPECT_EQ(libraries.answered(), 1);
        EXPECT_EQ(names.join(" | ").toStdString(), suiteLibraries.join(" | ").toStdString());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(", ").toStdString();
    }
}
