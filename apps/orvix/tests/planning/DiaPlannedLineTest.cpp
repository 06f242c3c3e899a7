/*
 * Checks the form for a single planned line: a line goes in through the constructor, the tests
 * type into the fields, and plannedLine() builds a new line from what the form holds. Vertices are
 * edited as text, one vertex per row, and this text decides whether the start MP is taken as well.
 * accept() validates first and leaves the dialog open after a message.
 */
#include "lineplanning/DiaPlannedLine.h"

#include "MessageBoxWatcher.h"
#include "PlanningDialogTestSupport.h"
#include "testing/TestLines.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using Tvl::Planning::PlannedLine;
using Tvl::Testing::lineOf;

namespace {

PlannedLine existingLine()
{
    // The heights 1 and 2 differ so that inverting shows whether each height moves with its point,
    // and the start MP is not 0 so that a lost value is noticed.
    PlannedLine line;
    line.setId(3);
    line.setName("L3");
    line.setNote("north");
    line.setVertices(lineOf({ { 100, 200, 1 }, { 300, 200, 2 } }), 1000.0);
    return line;
}

class DiaPlannedLineTest : public testing::Test
{
protected:
    QLineEdit *name() { return dialog.findChild<QLineEdit *>("edtName"); }
    QLineEdit *note() { return dialog.findChild<QLineEdit *>("edtNote"); }
    QDoubleSpinBox *mp() { return dialog.findChild<QDoubleSpinBox *>("spMP"); }
    QPlainTextEdit *text() { return dialog.findChild<QPlainTextEdit *>("teGeometry"); }
    QPushButton *button(QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>("buttonBox")->button(which);
    }

    // The test framework builds a new fixture for each test, so texts typed in one test do not
    // reach the next.
    DiaPlannedLine dialog { existingLine() };
};

} // namespace

TEST_F(DiaPlannedLineTest, ShowsTheLine)
{
    EXPECT_EQ(dialog.windowTitle(), "Edit Planned Line");
    EXPECT_EQ(name()->text(), "L3");
    EXPECT_EQ(note()->text(), "north");
    EXPECT_DOUBLE_EQ(mp()->value(), 1000.0);
    // Each vertex is written with three decimals and ends with a newline, the last one included.
    EXPECT_EQ(text()->toPlainText(), "100.000 200.000 1.000\n300.000 200.000 2.000\n");
    // The standard restore button is reused for inverting, which is why the tests find it by that
    // role.
    EXPECT_EQ(button(QDialogButtonBox::RestoreDefaults)->text(), "Invert Points");
    PlanningDialogTestSupport::screenshot(dialog, "planned_line");
    EXPECT_EQ(DiaPlannedLine(PlannedLine()).windowTitle(), "Add Planned Line");
}

TEST_F(DiaPlannedLineTest, ReadsTheForm)
{
    const struct
    {
        const char *text;
        int vertices;
        double lastY;
    } cases[] = {
        { "1 2 3\n4 5 6", 2, 5.0 },
        { "1\t2\n4\t5\n7\t8", 3, 8.0 },
        // A single vertex gets a second one 1 mm north.
        { "10 20", 2, 20.001 },
        // Commas do not separate: the line is skipped, and so is the whole text.
        { "1,2\n3 4\n5 6", 2, 6.0 },
    };
    // One dialog serves all cases, and each pass replaces the whole text. The id stays 3 because
    // it comes from the line given at the start, not from the form.
    for (const auto &c : cases) {
        text()->setPlainText(c.text);
        mp()->setValue(50.0);
        const PlannedLine line = dialog.plannedLine();
        const auto vertices = line.geometry().toPolyLine(false);
        ASSERT_EQ(int(vertices.count()), c.vertices) << c.text;
        EXPECT_NEAR(vertices.at(vertices.count() - 1).y, c.lastY, 1e-9) << c.text;
        EXPECT_DOUBLE_EQ(line.startChainage(), 50.0);
        EXPECT_EQ(line.id(), 3);
    }
}

TEST_F(DiaPlannedLineTest, AnEmptyTextKeepsTheVerticesAndStartMp)
{
    text()->setPlainText("");
    mp()->setValue(5.0);
    name()->setText("Renamed");
    const PlannedLine line = dialog.plannedLine();
    EXPECT_EQ(line.name(), "Renamed");
    EXPECT_EQ(line.geometry().segments(), existingLine().geometry().segments());
    // The start MP is only taken together with vertices: with no text, the typed 5.0 is ignored
    // and 1000.0 stays, while the new name is still used.
    EXPECT_DOUBLE_EQ(line.startChainage(), 1000.0);
}

TEST_F(DiaPlannedLineTest, InvertKeepsTypedTextsAndStartMp)
{
    name()->setText("Typed");
    note()->setText("typed note");
    mp()->setValue(20.0);
    // Inverting must rewrite only the geometry text; refilling the whole form from the line would
    // lose what was typed above.
    button(QDialogButtonBox::RestoreDefaults)->click();
    EXPECT_EQ(name()->text(), "Typed");
    EXPECT_EQ(note()->text(), "typed note");
    EXPECT_DOUBLE_EQ(mp()->value(), 20.0);
    EXPECT_EQ(text()->toPlainText(), "300.000 200.000 2.000\n100.000 200.000 1.000\n");
}

TEST_F(DiaPlannedLineTest, OkRefusesAnEmptyNameAndTooFewCoordinates)
{
    MessageBoxWatcher watcher;
    name()->setText("");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watcher.seen()[0].title, "");
    EXPECT_EQ(watcher.lastText(), "Please enter a name.");

    DiaPlannedLine empty { PlannedLine() };
    // The name is filled in so that the check of the coordinates is reached; "a b" holds no
    // numbers and gives no vertex.
    empty.findChild<QLineEdit *>("edtName")->setText("New");
    empty.findChild<QPlainTextEdit *>("teGeometry")->setPlainText("a b");
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Rejected);
    EXPECT_EQ(watcher.lastText(),
        "Please enter two or more coordinates (use space as seperation between numbers).");

    name()->setText("L3");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Still two messages: with the name back, the first dialog is accepted without another one.
    EXPECT_EQ(watcher.seen().size(), 2);
}
