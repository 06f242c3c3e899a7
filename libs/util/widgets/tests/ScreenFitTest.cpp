#include "util/widgets/ScreenFit.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/ScreenFitFilter.h"
#include "util/widgets/WindowGeometry.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/ModalAnswer.h"
#include "testing/ScreenSize.h"
#include "testing/ShownOnScreen.h"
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

namespace {

// Asks through the prompt every program uses, with the screen filter initApplication installs:
// what the box showed first, whether it and its buttons lay on the screen, its whole text.
struct Asked
{
    QString shownFirst;
    QString whole;
    bool onScreen = false;
};

Asked askOnScreen(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    Asked asked;
    const Tvl::Testing::ModalAnswer<QMessageBox> answer([&asked](QMessageBox &box) {
        const QRect area = freeArea();
        asked.shownFirst = box.text();
        asked.whole = box.detailedText().isEmpty() ? box.text() : box.detailedText();
        asked.onScreen = area.contains(box.frameGeometry());
        for (QAbstractButton *button : box.buttons())
            asked.onScreen = asked.onScreen
                && area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
        box.reject();
    });
    MessageBoxPrompt(nullptr).ask(icon, QStringLiteral("Exporting Tracks"), text, buttons);
    qApp->removeEventFilter(&filter);
    return asked;
}

// The height Qt gives a box of the text without the filter.
int wholeHeight(const QString &text)
{
    const Tvl::Testing::WithoutScreenFit unfiltered;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Exporting Tracks"), text,
        QMessageBox::Yes | QMessageBox::No);
    box.show();
    QCoreApplication::processEvents();
    return box.height();
}

QString paths(int count, const QString &separator)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QStringLiteral("/survey/Harbour extension 2026/Exports for the client/Tracks/quay_wall_line_%1.shp").arg(i);
    return files.join(separator);
}

} // namespace

// An overwrite question after lists of 3, 10 and 200 files on the screens of a small laptop, a
// laptop and an office monitor: the question is in what the box shows first, the box and its
// buttons lie on the screen, and a box that Qt lays out within the screen shows its text whole.
TEST(ScreenFitTest, AQuestionAfterAListIsShownFirstOnEveryScreen)
{
    const QString question = QStringLiteral("Do you want to overwrite them?");
    for (const QSize &size : { QSize(800, 600), QSize(1366, 768), QSize(1920, 1080) }) {
        const Tvl::Testing::ScreenSize screen(size);
        for (const int files : { 3, 10, 200 }) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + std::to_string(files));
            const QString text = QStringLiteral("Found existing output file(s):\n") + paths(files, QStringLiteral("\n"))
                + QStringLiteral("\n\n") + question;
            const int height = wholeHeight(text);
            const Asked asked = askOnScreen(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
            EXPECT_TRUE(asked.onScreen);
            EXPECT_TRUE(asked.whole == text);
            EXPECT_TRUE(asked.shownFirst.contains(question)) << asked.shownFirst.toStdString();
            // A title bar above it, and it fitted.
            if (height + 60 <= size.height()) {
                EXPECT_TRUE(asked.shownFirst == text) << height << " px";
            }
            if (height > size.height()) {
                EXPECT_TRUE(asked.shownFirst.startsWith(question + QStringLiteral("\n\nFound existing output file(s):\n")))
                    << asked.shownFirst.left(300).toStdString();
                EXPECT_TRUE(asked.shownFirst.endsWith(QStringLiteral("more lines: Show Details... lists them all.")));
            }
        }
    }
}

// A box naming hundreds of files on one line (the undo steps let go after a re-import) is cut
// after a word so that it fits, its buttons on the screen and the whole line under Show
// Details; a question after it stays first.
TEST(ScreenFitTest, ABoxOfOneLongLineIsCutToFitTheScreen)
{
    const QString line = QStringLiteral("The undo steps were let go: they name soundings by their place in ")
        + paths(300, QStringLiteral(", ")) + QStringLiteral(", which the import filled anew.");
    for (const QSize &size : { QSize(800, 600), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        const Tvl::Testing::ScreenSize screen(size);
        const Asked told = askOnScreen(QMessageBox::Warning, line, QMessageBox::Ok);
        EXPECT_TRUE(told.onScreen);
        EXPECT_TRUE(told.whole == line);
        EXPECT_TRUE(told.shownFirst.startsWith(QStringLiteral("The undo steps were let go: they name")));
        EXPECT_TRUE(told.shownFirst.endsWith(QStringLiteral(" ...\n\nShow Details... shows the whole text.")))
            << told.shownFirst.right(100).toStdString();
        // Cut after a word: the part kept is the line's beginning.
        EXPECT_TRUE(line.startsWith(told.shownFirst.section(QStringLiteral(" ...\n\n"), 0, 0)));

        const QString question = QStringLiteral("Closing the project drops them. Close it anyway?");
        const Asked asked = askOnScreen(QMessageBox::Question, line + QStringLiteral("\n\n") + question,
            QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(asked.onScreen);
        EXPECT_TRUE(asked.shownFirst.startsWith(question + QStringLiteral("\n\nThe undo steps")))
            << asked.shownFirst.left(200).toStdString();
    }
}

// A dialog and a main window whose least size is taller than a 1280x720 screen (fields stacked
// without a scroll area): the filter puts their content in one, so that they open within the
// free area, the dialog's OK and Cancel on the screen below the fields.
TEST(ScreenFitTest, AWindowWhoseMinimumIsLargerThanTheScreenScrollsItsContent)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const Tvl::Testing::ScreenSize screen(QSize(1280, 720));
    const QRect area = freeArea();
    const auto tallFields = [](QWidget *parent) {
        auto *fields = new QWidget(parent);
        auto *layout = new QVBoxLayout(fields);
        for (int i = 0; i < 6; ++i) {
            auto *box = new QGroupBox(QStringLiteral("Group %1").arg(i), fields);
            box->setMinimumHeight(150);
            layout->addWidget(box);
        }
        return fields;
    };

    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(tallFields(&dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    ASSERT_GT(dialog.minimumSizeHint().height(), area.height());
    Tvl::Testing::screenshot(dialog, QStringLiteral("tall_dialog_1280x720"));
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.height();
    for (QAbstractButton *button : buttons->buttons())
        EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    auto *scroll = dialog.findChild<FieldsScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isAncestorOf(buttons));
    dialog.close();

    QMainWindow window;
    window.setCentralWidget(tallFields(&window));
    ASSERT_GT(window.minimumSizeHint().height(), area.height());
    Tvl::Testing::screenshot(window, QStringLiteral("tall_main_window_1280x720"));
    EXPECT_TRUE(area.contains(window.frameGeometry())) << window.height();
    EXPECT_NE(qobject_cast<FieldsScrollArea *>(window.centralWidget()), nullptr);
    window.close();

    // A dialog that fits keeps its layout.
    QDialog fits;
    auto *small = new QVBoxLayout(&fits);
    small->addWidget(new QGroupBox(QStringLiteral("One"), &fits));
    fits.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(fits.findChild<FieldsScrollArea *>(), nullptr);
    qApp->removeEventFilter(&filter);
}

// A tall dialog that keeps its geometry: opened again on the same small screen it comes back at
// the width it was closed at, each time.
TEST(ScreenFitTest, AScrolledDialogOpenedAgainKeepsTheWidthItWasClosedAt)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const Tvl::Testing::ScreenSize screen(QSize(1280, 720));
    QByteArray saved;
    QList<int> widths;
    for (int open = 0; open < 3; ++open) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        for (int i = 0; i < 6; ++i) {
            auto *box = new QGroupBox(QStringLiteral("Group %1").arg(i), &dialog);
            box->setMinimumSize(300, 150);
            layout->addWidget(box);
        }
        // A wrapped text asks for more width than the fields need.
        auto *note = new QLabel(QStringLiteral("The fields of this dialog scroll on a small screen. ").repeated(8), &dialog);
        note->setWordWrap(true);
        layout->addWidget(note);
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog));
        if (!saved.isEmpty())
            restoreGeometryBytes(&dialog, saved);
        dialog.show();
        QCoreApplication::processEvents();
        ASSERT_NE(dialog.findChild<FieldsScrollArea *>(), nullptr);
        widths << dialog.width();
        saved = dialog.saveGeometry();
        dialog.close();
    }
    EXPECT_EQ(widths[1], widths[0]);
    EXPECT_EQ(widths[2], widths[0]);
    qApp->removeEventFilter(&filter);
}

namespace {

// Counts the moves and resizes of the window it watches.
class MoveCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Move || event->type() == QEvent::Resize;
        return false;
    }
};

} // namespace

// Without a window manager no frame ever comes: a dialog of a fixed size taller than the screen
// (it cannot be fitted), and one whose content then grows past it, are fitted once each and
// then left alone.
TEST(ScreenFitTest, WithoutAFrameAWindowIsNotFittedAgainAndAgain)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const Tvl::Testing::ScreenSize screen(QSize(1280, 720));
    QDialog fixed;
    fixed.setFixedSize(400, 900);
    QDialog growing;
    auto *layout = new QVBoxLayout(&growing);
    auto *box = new QGroupBox(QStringLiteral("Group"), &growing);
    layout->addWidget(box);
    for (QDialog *dialog : { &fixed, &growing }) {
        dialog->show();
        QCoreApplication::processEvents();
        MoveCounter counter;
        dialog->installEventFilter(&counter);
        if (dialog == &growing)
            box->setMinimumHeight(1000);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_LE(counter.count, 4);
        EXPECT_EQ(dialog->y(), freeArea().y());
        dialog->removeEventFilter(&counter);
        dialog->close();
    }
    qApp->removeEventFilter(&filter);
}

// A window of thousands of fields grown past the screen again and again: each refit stays a
// matter of milliseconds (times and their ratio printed, 500 and 5,000 fields).
TEST(ScreenFitTest, ARefitInAWindowOfThousandsOfFieldsStaysCheap)
{
    ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const Tvl::Testing::ScreenSize screen(QSize(1280, 720));
    std::vector<double> perRefit;
    for (const int fields : { 500, 5000 }) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        for (int i = 0; i < fields; ++i)
            layout->addWidget(new QLabel(QStringLiteral("Field %1").arg(i), &dialog));
        dialog.show();
        QCoreApplication::processEvents();
        ASSERT_LE(dialog.height(), freeArea().height());
        constexpr int rounds = 50;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i) {
            dialog.resize(dialog.width(), 2000 + i);
            QCoreApplication::processEvents();
            ASSERT_LE(dialog.height(), freeArea().height()) << i;
        }
        perRefit.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);
        std::printf("%d fields: %.3f ms a refit\n", fields, perRefit.back());
    }
    std::printf("ratio %.2f\n", perRefit[1] / perRefit[0]);
    EXPECT_LT(perRefit[1], 50.0);
    qApp->removeEventFilter(&filter);
}
