#include "util/widgets/WindowGeometry.h"

#include <QAction>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Tvl::Util;

namespace {

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

TEST(WindowGeometryTest, OnScreenMeansOverlapBeyondTheBorder)
{
    const QRect screen = screenRect();
    struct Case
    {
        QRect rect;
        bool onScreen;
    };
    const Case cases[] = {
        { QRect(screen.topLeft(), QSize(100, 100)), true },
        { QRect(screen.right() - 1, screen.top(), 100, 100), true },
        // Shares only the screen's last pixel column or row.
        { QRect(screen.right(), screen.top(), 100, 100), false },
        { QRect(screen.left(), screen.bottom(), 100, 100), false },
        { QRect(screen.left() - 100, screen.top(), 100, 100), false },
        { QRect(screen.right() + 5000, screen.bottom() + 5000, 300, 200), false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isRectOnScreen(c.rect), c.onScreen)
            << c.rect.x() << "," << c.rect.y() << " " << c.rect.width();
    }
}

TEST(WindowGeometryTest, RestoredRectangleIsKeptOnScreen)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    QWidget window;
    EXPECT_FALSE(restoreGeometry(&window, settings, "Window/Rect"));

    const QRect screen = screenRect();
    const QRect gone(screen.right() + 5000, 100, 300, 200);
    settings.setValue("Window/Rect", gone);
    ASSERT_TRUE(restoreGeometry(&window, settings, "Window/Rect"));
    EXPECT_EQ(window.geometry(), QRect(screen.topLeft(), QSize(300, 200)));

    const QRect visible(screen.left() + 10, screen.top() + 20, 300, 200);
    window.setGeometry(visible);
    saveGeometryRect(&window, settings, "Window/Rect");
    window.setGeometry(0, 0, 50, 50);
    ASSERT_TRUE(restoreGeometry(&window, settings, "Window/Rect"));
    EXPECT_EQ(window.geometry(), visible);

    // A child goes to its parent's corner.
    QWidget parent;
    parent.setGeometry(40, 30, 500, 400);
    QWidget child(&parent);
    settings.setValue("Child/Rect", gone);
    ASSERT_TRUE(restoreGeometry(&child, settings, "Child/Rect"));
    EXPECT_EQ(child.geometry(), QRect(40, 30, 300, 200));
}

TEST(WindowGeometryTest, RestoredBytesAreKeptOnScreen)
{
    const QRect screen = screenRect();
    QWidget saved;
    saved.setGeometry(screen.left() + 30, screen.top() + 40, 320, 240);
    QWidget restored;
    restoreGeometryBytes(&restored, saved.saveGeometry());
    EXPECT_EQ(restored.geometry(), saved.geometry());
    EXPECT_TRUE(isWidgetOnScreen(&restored));

    // Moved off every screen after Qt's own restore: back to the primary corner.
    restored.move(screen.right() + 5000, screen.top());
    keepOnScreen(&restored);
    EXPECT_EQ(restored.geometry(), QRect(screen.topLeft(), QSize(320, 240)));
}

TEST(WindowGeometryTest, TopLevelParentIsTheOutermostAncestor)
{
    EXPECT_EQ(topLevelParent(nullptr), nullptr);
    QWidget window;
    EXPECT_EQ(topLevelParent(&window), nullptr);
    auto *middle = new QWidget(&window);
    auto *inner = new QWidget(middle);
    EXPECT_EQ(topLevelParent(inner), &window);
    EXPECT_EQ(topLevelParent(middle), &window);
}

TEST(WindowGeometryTest, OnlyExistingLocalFilesAreDropped)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("a.tvlraw");
    QFile(file).open(QIODevice::WriteOnly);
    QMimeData data;
    data.setUrls({ QUrl("https://example.org/a.tvlraw"), QUrl::fromLocalFile(file),
        QUrl::fromLocalFile(folder.filePath("missing.tvlraw")),
        QUrl::fromLocalFile(folder.path()) });
    const QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(droppedLocalFiles(&drop), (QStringList { file, folder.path() }));
}

TEST(WindowGeometryTest, ToolTipsBecomeStatusTips)
{
    QWidget root;
    root.setToolTip("root");
    auto *plain = new QLabel(&root);
    plain->setToolTip("Depth");
    auto *own = new QLabel(&root);
    own->setToolTip("Speed");
    own->setStatusTip("Kept");
    auto *action = new QAction(&root);
    action->setToolTip("Record");

    copyToolTipsToStatusTips(&root, true);
    EXPECT_EQ(plain->statusTip(), "Depth");
    EXPECT_EQ(own->statusTip(), "Kept");
    EXPECT_EQ(action->statusTip(), "Record");
    EXPECT_TRUE(root.statusTip().isEmpty());

    copyToolTipsToStatusTips(&root, false);
    EXPECT_EQ(own->statusTip(), "Speed");
    copyToolTipsToStatusTips(nullptr, false);
}
