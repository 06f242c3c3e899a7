#include "util/widgets/ScreenFit.h"
#include "util/widgets/ScreenFitFilter.h"
#include "util/widgets/WindowGeometry.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "testing/WidgetScreenshot.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

namespace {

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(ScreenFitTest, ARectangleShrinksAndMovesIntoTheArea)
{
    const QRect area(0, 0, 1600, 1000);
    struct Case
    {
        QRect window;
        QMargins frame;
        QSize minimum;
        QRect fitted;
    };
    const Case cases[] = {
        // Fits already: untouched.
        { QRect(100, 50, 800, 600), QMargins(), QSize(), QRect(100, 50, 800, 600) },
        // The designer size of a calibration window on a smaller screen.
        { QRect(0, 0, 1694, 1167), QMargins(), QSize(), QRect(0, 0, 1600, 1000) },
        // Hangs over the right and bottom edges: moved back, size kept.
        { QRect(1200, 700, 800, 600), QMargins(), QSize(), QRect(800, 400, 800, 600) },
        // Above and left of the area.
        { QRect(-50, -20, 300, 200), QMargins(), QSize(), QRect(0, 0, 300, 200) },
        // A frame of 4 at the sides and the bottom and 30 at the top counts as part of it.
        { QRect(0, 0, 1542, 1271), QMargins(4, 30, 4, 4), QSize(), QRect(4, 30, 1542, 966) },
        // A window that cannot shrink that far keeps its minimum at the top-left corner.
        { QRect(300, 300, 873, 1025), QMargins(), QSize(873, 1025), QRect(300, 0, 873, 1025) },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fitRectInArea(c.window, c.frame, area, c.minimum), c.fitted)
            << c.window.width() << "x" << c.window.height();
    }
    // A screen at least as large as the designer size keeps it.
    EXPECT_EQ(fitRectInArea(QRect(0, 0, 1694, 1167), QMargins(), QRect(0, 0, 1920, 1200), QSize()),
        QRect(0, 0, 1694, 1167));
    // An area that does not start at the origin, as beside a panel on the left.
    EXPECT_EQ(fitRectInArea(QRect(0, 0, 1700, 900), QMargins(), QRect(64, 0, 1536, 1000), QSize()),
        QRect(64, 0, 1536, 900));
}

TEST(ScreenFitTest, AWindowTooLargeForItsScreenOpensWithinItsFreeArea)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const QRect area = freeArea();
    QMainWindow window;
    window.resize(area.width() + 500, area.height() + 400);
    window.move(area.topLeft() + QPoint(40, 30));
    window.show();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << window.width() << "x" << window.height();

    // A dialog shown later, placed partly off the screen.
    QDialog dialog(&window);
    dialog.resize(area.width() / 2, area.height() * 2);
    dialog.show();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.width() << "x" << dialog.height();
    qApp->removeEventFilter(&filter);
}

TEST(ScreenFitTest, RestoredGeometryFromALargerScreenIsClampedToThisOne)
{
    const QRect area = freeArea();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.setValue("Window/Rect", QRect(area.topLeft(), area.size() * 2));
    QWidget window;
    ASSERT_TRUE(restoreGeometry(&window, settings, "Window/Rect"));
    EXPECT_TRUE(area.contains(window.geometry()));

    QWidget large;
    large.setGeometry(QRect(area.topLeft() + QPoint(10, 10), area.size() + QSize(300, 300)));
    QWidget restored;
    restoreGeometryBytes(&restored, large.saveGeometry());
    EXPECT_TRUE(area.contains(restored.geometry()));
}

// A box naming 5,000 files, as a rebuild over a season's lines that another program moved: it
// opens within the free area with its buttons on the screen, the first files and how many more
// there are in its text, every line under Show Details. A box of a few lines stays as it was.
TEST(ScreenFitTest, ABoxListingThousandsOfFilesOpensWithinTheScreen)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const QRect area = freeArea();
    for (const int files : { 5000, 3 }) {
        SCOPED_TRACE(files);
        QStringList lines { QStringLiteral("Rebuilding finished with %1 errors\n").arg(files) };
        for (int i = 0; i < files; ++i)
            lines << QStringLiteral("The point file /survey/harbour/line%1.tvlres is gone (removed "
                                    "or renamed by another program): its soundings were not read.")
                         .arg(i);
        const QString text = lines.join(QLatin1Char('\n'));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Rebuild Grid"), text);
        box.show();
        QCoreApplication::processEvents();
        const QImage shot = Tvl::Testing::screenshot(box, QStringLiteral("box_of_%1_files").arg(files));
        EXPECT_TRUE(area.contains(box.frameGeometry()))
            << box.frameGeometry().width() << "x" << box.frameGeometry().height();
        EXPECT_LE(shot.height(), area.height());
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        if (files == 3) {
            EXPECT_TRUE(box.text() == text);
            EXPECT_TRUE(box.detailedText().isEmpty());
        } else {
            EXPECT_TRUE(box.detailedText() == text);
            const QStringList shown = box.text().split(QLatin1Char('\n'));
            ASSERT_GT(shown.size(), 4);
            const QStringList all = text.split(QLatin1Char('\n'));
            EXPECT_TRUE(shown.mid(0, shown.size() - 2) == all.mid(0, shown.size() - 2));
            EXPECT_EQ(shown.back().toStdString(),
                QStringLiteral("... and %1 more lines: Show Details... lists them all.")
                    .arg(all.size() - (shown.size() - 2))
                    .toStdString());
            // The whole list, opened under the text, scrolls within the box.
            for (QAbstractButton *button : box.buttons()) {
                if (box.buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
            }
            const QImage opened = Tvl::Testing::screenshot(box, QStringLiteral("box_of_5000_files_details"));
            EXPECT_LE(opened.height(), area.height());
            EXPECT_TRUE(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        }
        box.close();
    }
    qApp->removeEventFilter(&filter);
}

// A box of one line, however long it wraps, has no further lines to put under Show Details: it
// keeps its text and gains no details saying "0 more lines".
TEST(ScreenFitTest, ABoxOfOneLongLineKeepsItsText)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    QStringList files;
    for (int i = 0; i < 800; ++i)
        files << QStringLiteral("/survey/harbour/line%1.tvlres").arg(i);
    const QString text = QStringLiteral("Files still being written: ") + files.join(QStringLiteral(", "));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Closing"), text);
    box.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.text() == text) << box.text().right(80).toStdString();
    EXPECT_TRUE(box.detailedText().isEmpty());
    box.close();
    qApp->removeEventFilter(&filter);
}
