#include "decode/widgets/streams/SetupStreamDefsWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using Tvl::AppWidgets::SetupStreamDefsWidget;
using namespace Tvl::Decode::Fmt;

namespace {

StreamDef namedStream(const QString &name, int fieldCount, int idCount)
{
    StreamDef stream;
    stream.format().Description = name;
    for (int i = 0; i < fieldCount; ++i)
        stream.format().fields.append(FieldDef(700 + i, QStringLiteral("%.2f")));
    QStringList ids;
    for (int i = 0; i < idCount; ++i)
        ids << QStringLiteral("T%1M2").arg(700 + i);
    stream.setIds(ids);
    return stream;
}

// Answers the next modal message box with the given button, once it is shown.
void answerNextQuestion(QMessageBox::StandardButton button, QString *text)
{
    QTimer::singleShot(0, [button, text]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *text = box->text();
        box->button(button)->click();
    });
}

class SetupStreamDefsWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table = widget.findChild<QTableWidget *>(QStringLiteral("tableOutputs"));
        add = widget.findChild<QPushButton *>(QStringLiteral("btnAdd"));
        edit = widget.findChild<QPushButton *>(QStringLiteral("btnEdit"));
        remove = widget.findChild<QPushButton *>(QStringLiteral("btnRemove"));
        ASSERT_TRUE(table && add && edit && remove);
        widget.setStreamEditor([this](QWidget *, StreamDef &stream, bool isNew,
                                   const ConfigLinkProvider_Ptr &) {
            started.push_back(stream);
            newFlags.push_back(isNew);
            if (accept)
                stream.format().Description = QStringLiteral("Edited");
            return accept;
        });
    }

    void selectRows(std::initializer_list<int> rows)
    {
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    SetupStreamDefsWidget widget;
    QTableWidget *table = nullptr;
    QPushButton *add = nullptr;
    QPushButton *edit = nullptr;
    QPushButton *remove = nullptr;
    bool accept = true;
    std::vector<StreamDef> started;
    std::vector<bool> newFlags;
};

} // namespace

TEST_F(SetupStreamDefsWidgetTest, TableShowsNameTriggerAndStatus)
{
    StreamDef second = namedStream(QStringLiteral("Depth"), 2, 2);
    second.setActive(false);
    second.trigger().flags = StreamTrigger::Timed | StreamTrigger::LoggingStarted;
    second.trigger().updateInterval = 0.5;
    widget.setStreamDefinitions(nullptr, { StreamDef(), second });
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Active/Output"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Triggering"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Status"));
    EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("On Time - 1 Hz"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("Format Not Defined"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("Depth"));
    EXPECT_EQ(table->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("On Time - 2 Hz,Start"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("All OK [unverified]"));
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(SetupStreamDefsWidgetTest, ButtonsFollowTheSelection)
{
    widget.setStreamDefinitions(nullptr,
        { namedStream(QStringLiteral("A"), 1, 1), namedStream(QStringLiteral("B"), 1, 1) });
    EXPECT_EQ(add->text(), QStringLiteral("Add..."));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    selectRows({ 1 });
    EXPECT_EQ(add->text(), QStringLiteral("Clone..."));
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    selectRows({ 0, 1 });
    EXPECT_EQ(add->text(), QStringLiteral("Add..."));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(SetupStreamDefsWidgetTest, AddStartsFromDefaultsLastOrLowestSelected)
{
    widget.setStreamDefinitions(nullptr, {});
    add->click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], StreamDef());
    EXPECT_TRUE(newFlags[0]);
    ASSERT_EQ(widget.streamDefinitions().size(), 1);
    EXPECT_EQ(widget.streamDefinitions()[0].formatName(), QStringLiteral("Edited"));

    widget.setStreamDefinitions(nullptr,
        { namedStream(QStringLiteral("A"), 1, 1), namedStream(QStringLiteral("B"), 1, 1),
            namedStream(QStringLiteral("C"), 1, 1) });
    add->click();
    EXPECT_EQ(started.back().formatName(), QStringLiteral("C"));
    selectRows({ 2, 1 });
    EXPECT_EQ(add->text(), QStringLiteral("Add..."));
    add->click();
    EXPECT_EQ(started.back().formatName(), QStringLiteral("B"));
    EXPECT_EQ(widget.streamDefinitions().size(), 5);
    EXPECT_EQ(table->rowCount(), 5);
}

TEST_F(SetupStreamDefsWidgetTest, CancelledEditorChangesNothing)
{
    const StreamDefList streams = { namedStream(QStringLiteral("A"), 1, 1) };
    widget.setStreamDefinitions(nullptr, streams);
    accept = false;
    add->click();
    selectRows({ 0 });
    edit->click();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_FALSE(newFlags[1]);
    EXPECT_EQ(widget.streamDefinitions(), streams);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("A"));

    accept = true;
    table->cellDoubleClicked(0, 2);
    EXPECT_EQ(widget.streamDefinitions().size(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Edited"));
}

TEST_F(SetupStreamDefsWidgetTest, RemoveAsksAndKeepsOnNo)
{
    widget.setStreamDefinitions(nullptr,
        { namedStream(QStringLiteral("A"), 1, 1), namedStream(QStringLiteral("B"), 1, 1),
            namedStream(QStringLiteral("C"), 1, 1), namedStream(QStringLiteral("D"), 1, 1) });
    selectRows({ 0, 2, 3 });
    QString asked;
    answerNextQuestion(QMessageBox::No, &asked);
    remove->click();
    EXPECT_EQ(asked, QStringLiteral("Remove 3 selected streams?"));
    EXPECT_EQ(widget.streamDefinitions().size(), 4);

    selectRows({ 0, 2, 3 });
    answerNextQuestion(QMessageBox::Yes, &asked);
    remove->click();
    ASSERT_EQ(widget.streamDefinitions().size(), 1);
    EXPECT_EQ(widget.streamDefinitions()[0].formatName(), QStringLiteral("B"));
}

TEST_F(SetupStreamDefsWidgetTest, UncheckingARowChangesOnlyItsActiveFlag)
{
    const StreamDefList streams = { namedStream(QStringLiteral("A"), 1, 1),
        namedStream(QStringLiteral("B"), 1, 1) };
    widget.setStreamDefinitions(nullptr, streams);
    table->item(1, 0)->setCheckState(Qt::Unchecked);
    widget.onCellClicked(1, 1);
    EXPECT_TRUE(widget.streamDefinitions()[1].isActive());
    widget.onCellClicked(1, 0);
    StreamDefList expected = streams;
    expected[1].setActive(false);
    EXPECT_EQ(widget.streamDefinitions(), expected);
}

TEST(SetupStreamDefsWidgetNoEditorTest, WithoutEditorOnlyRemovingIsOffered)
{
    SetupStreamDefsWidget widget;
    widget.setStreamEditor(nullptr);
    widget.setStreamDefinitions(nullptr, { StreamDef() });
    auto *table = widget.findChild<QTableWidget *>(QStringLiteral("tableOutputs"));
    table->selectRow(0);
    EXPECT_FALSE(widget.findChild<QPushButton *>(QStringLiteral("btnAdd"))->isEnabled());
    EXPECT_FALSE(widget.findChild<QPushButton *>(QStringLiteral("btnEdit"))->isEnabled());
    EXPECT_TRUE(widget.findChild<QPushButton *>(QStringLiteral("btnRemove"))->isEnabled());
}
