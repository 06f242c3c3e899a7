/*
 * Tests the colour map editor without a user: ScriptedEditor replaces its questions, messages and
 * file choices with queued answers and records what was asked. The fixture writes a fresh
 * Polar.xml for each test, so saving in one cannot affect another. Tests that need an open dialog
 * go through run, which returns the dialog's own result if the action closed it and 99 if it
 * stayed open. Others click buttons or call the editor directly without showing it.
 */
#include "Screenshots.h"
#include "view/colormaps/ColorMap.h"
#include "view/colorwidgets/DiaColorMapEditor.h"
#include "view/colorwidgets/WidgetColorStopList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <deque>

using Tvl::View::ColorMap;
using Tvl::View::ColorStopList;
using Tvl::View::DiaColorMapEditor;
using Tvl::View::WidgetColorStopList;

namespace {

// An editor whose questions, messages and file choices the test answers.
class ScriptedEditor : public DiaColorMapEditor
{
public:
    using DiaColorMapEditor::DiaColorMapEditor;

    // Used up from the front, one for each question. Once the queue is empty a question counts as
    // answered No, so a test queues true wherever it needs a Yes.
    std::deque<bool> answers;
    // Shared by the save and import choices, in the order they are made. An empty queue yields an
    // empty name, which stands for a cancelled file dialog.
    std::deque<QString> files;
    QStringList questions;
    QStringList criticals;
    QStringList proposals;
    bool newAccepted = true;
    ColorStopList newStops;

protected:
    bool askYesNo(const QString &title, const QString &text) override
    {
        // Title and text are joined by a bar, so a test can check both with one comparison.
        questions << title + "|" + text;
        const bool a = answers.empty() ? false : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    void showCritical(const QString &text) override { criticals << text; }
    QString chooseSaveFile(const QString &proposal) override
    {
        proposals << proposal;
        return next();
    }
    QString chooseImportFile(const QString &) override { return next(); }
    bool runNewColorMapDialog(ColorStopList &stops) override
    {
        // The stops are handed over even when newAccepted is false, so only the return value tells
        // the editor whether to take them.
        stops = newStops;
        return newAccepted;
    }

private:
    QString next()
    {
        const QString f = files.empty() ? QString() : files.front();
        if (!files.empty())
            files.pop_front();
        return f;
    }
};

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ColorMap polar;
        polar.setBuiltIn(101);
        polarPath = dir.filePath("Polar.xml");
        ASSERT_TRUE(polar.writeXml(polarPath));
    }
    // The children are found by object name, so renaming them in the dialog breaks these helpers.
    QTableWidget *table(DiaColorMapEditor &e) { return e.findChild<QTableWidget *>("tableSegments"); }
    QString fileLine(DiaColorMapEditor &e) { return e.findChild<QLineEdit *>("edtFileName")->text(); }
    // An edit in the stop list, as the user makes it.
    void editFirstValue(DiaColorMapEditor &e, const QString &text) { table(e)->item(0, 0)->setText(text); }
    // Runs the dialog until the closure has acted on it; the result of exec.
    int run(DiaColorMapEditor &e, const std::function<void()> &action)
    {
        // exec blocks, so the action is queued first and runs once the dialog's event loop has
        // started. Capturing by reference works because run does not return before exec does.
        QTimer::singleShot(0, &e, [&] {
            action();
            if (e.isVisible())
                e.done(99);
        });
        return e.exec();
    }

    QTemporaryDir dir;
    QString polarPath;
};

} // namespace

TEST_F(EditorTest, LoadsTheFile)
{
    ScriptedEditor editor(polarPath);
    EXPECT_EQ(editor.windowTitle(), "Edit Color Map");
    EXPECT_EQ(table(editor)->rowCount(), 7);
    EXPECT_EQ(fileLine(editor), QDir::toNativeSeparators(polarPath));
    EXPECT_EQ(editor.colorMapName(), "Polar");
    // Filling the table from the file must not count as an edit.
    EXPECT_FALSE(editor.isModified());
    editor.show();
    saveScreenshot(editor, "DiaColorMapEditor");
}

TEST_F(EditorTest, MissingFileGivesAnEmptyEditor)
{
    ScriptedEditor editor(dir.filePath("none/Missing.xml"));
    EXPECT_EQ(table(editor)->rowCount(), 0);
    EXPECT_TRUE(fileLine(editor).isEmpty());
    EXPECT_TRUE(editor.criticals.isEmpty());
    editor.newStops.addStop(1, Qt::red, true);
    editor.newStops.addStop(0, Qt::blue, true);
    editor.findChild<QPushButton *>("btnNew")->click();
    // No file name is queued, so the save ends as cancelled; what matters is the proposal. It
    // keeps the folder of the requested file, even though that folder does not exist.
    editor.accept();
    ASSERT_EQ(editor.proposals.size(), 1);
    EXPECT_EQ(editor.proposals[0], dir.filePath("none") + "/New Color Map.xml");
}

TEST_F(EditorTest, CancelWithoutChangesClosesAtOnce)
{
    ScriptedEditor editor(polarPath);
    EXPECT_EQ(run(editor, [&] { editor.reject(); }), QDialog::Rejected);
    EXPECT_TRUE(editor.questions.isEmpty());
}

TEST_F(EditorTest, CancelWithChangesAsksAndACancelledSaveKeepsTheEditorOpen)
{
    ScriptedEditor editor(polarPath);
    EXPECT_EQ(run(editor, [&] {
        editFirstValue(editor, "2");
        EXPECT_TRUE(editor.isModified());
        // Yes to saving, but with no file name queued: the save is cancelled, and the editor must
        // then keep both the changes and its window.
        editor.answers = {true};
        editor.reject();
        EXPECT_TRUE(editor.isVisible());
    }), 99);
    ASSERT_EQ(editor.questions.size(), 1);
    EXPECT_TRUE(editor.questions[0].contains("save changes?"));
    EXPECT_TRUE(editor.isModified());

    // The same editor is run a second time with its changes still pending. No discards them, which
    // clears the modified state without a save.
    editor.answers = {false};
    EXPECT_EQ(run(editor, [&] { editor.reject(); }), QDialog::Rejected);
    EXPECT_FALSE(editor.isModified());
    EXPECT_FALSE(editor.wasSaved());
}

TEST_F(EditorTest, OkWithoutChangesNeverSaves)
{
    const QString single = dir.filePath("One.xml");
    QFile f(single);
    f.open(QIODevice::WriteOnly);
    // A map with no stops would be refused on saving. With nothing changed, OK closes without
    // getting to that check.
    f.write("<COLORMAP/>");
    f.close();
    ScriptedEditor editor(single);
    EXPECT_EQ(run(editor, [&] { editor.accept(); }), QDialog::Accepted);
    EXPECT_TRUE(editor.proposals.isEmpty());
    EXPECT_TRUE(editor.criticals.isEmpty());
}

TEST_F(EditorTest, OkWithChangesSavesInTheFolder)
{
    ScriptedEditor editor(polarPath);
    const QString target = dir.filePath("Polar2.xml");
    editor.files = {target};
    EXPECT_EQ(run(editor, [&] {
        editFirstValue(editor, "3");
        editor.accept();
    }), QDialog::Accepted);
    EXPECT_EQ(editor.proposals.value(0), polarPath);
    // The target lies in the folder of the loaded file, so no question comes up.
    EXPECT_TRUE(editor.questions.isEmpty());
    EXPECT_TRUE(editor.wasSaved());
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.colorMapName(), "Polar2");
    // Reads the saved file back from disk. The first table row is the first stop, so the typed 3
    // has to turn up there.
    EXPECT_EQ(ColorMap(target).stops.front().value, 3.0);
}

TEST_F(EditorTest, TooFewStopsAreRefused)
{
    ScriptedEditor editor(polarPath);
    table(editor)->selectAll();
    // Removing all seven rows counts as a change, so OK goes on to the check on the number of
    // stops, which refuses and leaves the dialog open.
    editor.findChild<QToolButton *>("btnRemove")->click();
    EXPECT_EQ(run(editor, [&] { editor.accept(); }), 99);
    EXPECT_EQ(editor.criticals, QStringList({"A color map should contain at least two entries."}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("New Color Map.xml")));
}

TEST_F(EditorTest, SavingElsewhereAsks)
{
    ScriptedEditor editor(polarPath);
    // The folder has to exist, so that the missing file below is due to the answer No and not to a
    // failed write.
    QDir(dir.path()).mkpath("sub");
    editor.files = {dir.filePath("sub/Polar.xml")};
    editor.answers = {false};
    EXPECT_EQ(run(editor, [&] {
        editFirstValue(editor, "3");
        editor.accept();
    }), 99);
    ASSERT_EQ(editor.questions.size(), 1);
    EXPECT_TRUE(editor.questions[0].startsWith("Save Color Map File|Warning: Only color map files"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("sub/Polar.xml")));
    EXPECT_TRUE(editor.isModified());
}

TEST_F(EditorTest, UnwritableFileIsReported)
{
    ScriptedEditor editor(polarPath);
    editor.files = {dir.filePath("missing/x.xml")};
    // The target is outside the map's folder, so the question about that comes first. Only a Yes
    // gets as far as the write, which fails because the folder does not exist.
    editor.answers = {true};
    EXPECT_EQ(run(editor, [&] {
        editFirstValue(editor, "3");
        editor.accept();
    }), 99);
    EXPECT_EQ(editor.criticals, QStringList({"Color Map File failed to save."}));
    EXPECT_TRUE(editor.isModified());
    EXPECT_FALSE(editor.wasSaved());
}

TEST_F(EditorTest, ImportAndNewClearTheFile)
{
    const QString col = dir.filePath("a.col");
    QFile f(col);
    f.open(QIODevice::WriteOnly);
    // Two values and two colours, paired by their keys, make the two rows expected below.
    f.write("[Values]\n1=0\n2=1\n[Colors]\n1=255,0,0\n2=0,0,255\n");
    f.close();
    ScriptedEditor editor(polarPath);
    editor.files = {col};
    editor.findChild<QPushButton *>("btnImport")->click();
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(fileLine(editor), "<new Color map>");
    EXPECT_EQ(table(editor)->rowCount(), 2);
    EXPECT_TRUE(editor.colorMapName().isEmpty());

    const QString upper = dir.filePath("b.COL");
    // The copy differs from the first file only in the case of its ending, and that is enough for
    // the import to fail. The two rows stay, but the file line goes blank.
    QFile::copy(col, upper);
    editor.answers = {false};
    editor.files = {upper};
    editor.findChild<QPushButton *>("btnImport")->click();
    EXPECT_EQ(editor.criticals, QStringList({"Import Failed, please check format."}));
    EXPECT_TRUE(fileLine(editor).isEmpty());
    EXPECT_EQ(table(editor)->rowCount(), 2);
}

TEST_F(EditorTest, NewMapTakesTheListsColourMode)
{
    ScriptedEditor editor(polarPath);
    // The stops go in with false as their last argument and come out with blendToNext set, so the
    // list's own mode replaces the one they bring.
    editor.newStops.addStop(2, Qt::red, false);
    editor.newStops.addStop(1, Qt::green, false);
    editor.newStops.addStop(0, Qt::blue, false);
    editor.findChild<QPushButton *>("btnNew")->click();
    const ColorMap shown = editor.findChild<WidgetColorStopList *>("widgetList")->colorMap();
    ASSERT_EQ(shown.stops.size(), 3u);
    for (const auto &s : shown.stops)
        EXPECT_TRUE(s.blendToNext);
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(fileLine(editor), "<new Color map>");
}

TEST_F(EditorTest, InvertKeepsTheValues)
{
    ScriptedEditor editor(polarPath);
    // A Yes has to be queued here, because an empty queue would answer No.
    editor.answers = {true};
    editor.findChild<QToolButton *>("btnInvertOrder")->click();
    const ColorMap shown = editor.findChild<WidgetColorStopList *>("widgetList")->colorMap();
    // The values keep their order, with 1.0 still first, while the colours change ends.
    EXPECT_EQ(shown.stops.front().value, 1.0);
    EXPECT_EQ(shown.stops.front().color, QColor(50, 255, 255));
    EXPECT_EQ(shown.stops.back().color, QColor(255, 255, 50));
    EXPECT_TRUE(editor.isModified());
}
