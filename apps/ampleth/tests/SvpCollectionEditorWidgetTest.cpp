/*
 * Tests the collection editor through its public calls, its table and its buttons, and reads the
 * result back with getCollection. The fixture replaces the file chooser with a list of paths and
 * collects the messages, so imports run without dialogs. Its helpers write the text and raw files
 * that the imports then read. The tests cover the numbering of profiles, both imports, edits made
 * in the table cells, a real mouse click on a check box and the widths of the columns.
 */
#include "editor/SvpCollectionEditorWidget.h"

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/AmplethWidget.h"
#include "util/TextFiles.h"
#include "util/widgets/AppProgress.h"

#include <QMainWindow>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::ProcWidgets::SvpCollectionEditorWidget;
using Tvl::SurveyConfig::SvpEntry;
using Tvl::SurveyConfig::SvpProfile;
using Tvl::SurveyConfig::SvpProfileCollection;

namespace {

// Every test gets a fresh editor, folder and message list. A test sets chosen before it starts an
// import and looks at messages afterwards.
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Tvl::AppUtil::initProgress(&window);
        // Takes the place of the message boxes. The icon is kept beside the text because it tells
        // a partly failed import (Warning) from one that found nothing (Critical).
        editor.setMessageSink([this](QMessageBox::Icon icon, const QString &, const QString &text) {
            messages.append({ icon, text });
        });
        // Returns chosen as it stands at the time of the call, so changing the list is enough to
        // point the next import at other files.
        editor.setFilesChooser(
            [this](const QString &, const QString &, const QString &) { return chosen; });
    }

    QString button(const char *name) const { return QString::fromLatin1(name); }
    bool enabled(const char *name)
    {
        // The name has to be the object name of a button inside the editor, since findChild finds
        // it by that and returns null for an unknown one.
        return editor.findChild<QPushButton *>(QString::fromLatin1(name))->isEnabled();
    }
    std::vector<int> ids()
    {
        std::vector<int> list;
        // The local variable keeps the collection alive for the whole loop over its profiles.
        const SvpProfileCollection collection = editor.getCollection();
        for (const SvpProfile &p : collection.getProfiles())
            list.push_back(p.getId());
        return list;
    }
    // Writes the lines to a file in the temporary folder and returns its path; an empty list gives
    // a file that the import cannot recognise.
    QString csv(const char *name, const QStringList &lines)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(Tvl::Util::writeTextLines(path, lines));
        return path;
    }
    // A raw file whose recorded configuration holds the profiles.
    QString raw(const char *name, const SvpProfileCollection &profiles)
    {
        // The profiles reach the file in steps: into a survey configuration, from there to XML,
        // then compressed into one data record. The raw import has to undo all of them.
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        configuration.svpProfiles = profiles;
        QByteArray xml;
        EXPECT_TRUE(configuration.saveToByteArray(xml));
        const QString path = dir.filePath(QString::fromLatin1(name));
        Tvl::Decode::FileWriterTvl writer;
        EXPECT_TRUE(writer.openFile(path, true));
        EXPECT_GT(writer.writeDataRecord(
                      -1, 0, 1700000000.0, Tvl::Decode::compressConfigurationBlock(xml)),
            0);
        // Closed before the path is handed out, so the import reads a finished file.
        writer.close();
        return path;
    }
    // Makes two samples, at depths 0 and 50, the second 5 faster: 1480 gives 1480 and 1485.
    // Different velocities therefore give profiles that differ, and a time of 0.0 stands for a
    // profile without a time.
    static SvpProfile profile(double velocity, double time)
    {
        SvpProfile p;
        p.setEntries({ SvpEntry(0.0, velocity), SvpEntry(50.0, velocity + 5) });
        p.setTime(time);
        return p;
    }

    QTemporaryDir dir;
    QMainWindow window;
    SvpCollectionEditorWidget editor;
    QStringList chosen;
    QList<std::pair<QMessageBox::Icon, QString>> messages;
};

} // namespace

TEST_F(EditorTest, AddNewProfileOnAnEmptyCollection)
{
    EXPECT_EQ(editor.table()->rowCount(), 0);
    EXPECT_FALSE(enabled("btnRemoveAll"));
    int changes = 0;
    QObject::connect(&editor, &SvpCollectionEditorWidget::svpEntriesChanged, [&] { ++changes; });
    editor.addNewProfile();
    ASSERT_EQ(editor.table()->rowCount(), 1);
    EXPECT_EQ(editor.table()->item(0, 0)->text(), "Sound Velocity Profile");
    EXPECT_EQ(editor.table()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(editor.table()->item(0, 2)->text(), "0.00");
    // A new profile is not empty: it comes with two samples that reach from 0 to 100, so it can be
    // edited straight away.
    EXPECT_EQ(editor.table()->item(0, 4)->text(), "0.0-100.0,1500.0,1500-1500, 2 records");
    EXPECT_EQ(editor.profileTitle(), "Profile [ID 1 - Used]");
    EXPECT_TRUE(enabled("btnRemoveSvp"));
    EXPECT_TRUE(enabled("btnRemoveAll"));
    // One addition is announced once, although it fills several cells of the table.
    EXPECT_EQ(changes, 1);
}

TEST_F(EditorTest, NewIdsFollowTheLargestPresent)
{
    for (int i = 0; i < 3; ++i)
        editor.addNewProfile();
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2, 3 }));
    // The last row is selected after each addition.
    editor.removeSelected();
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2 }));
    // The new ID is one more than the largest still present, not a running count: with 3 removed
    // the largest is 2, so 3 is given out again.
    editor.addNewProfile();
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2, 3 }));
    editor.removeAll();
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(editor.profileTitle(), "<No Profile Selected>");
}

TEST_F(EditorTest, AsciiImportAddsWhatItRecognises)
{
    const QStringList cast { "Depth,Sound Velocity,Temperature", "1.0,1500.5,10.2",
        "2.5,1501.0,10.1" };
    // The file without lines stands between two good ones, so the test also shows that the import
    // goes on after a failure.
    chosen = QStringList { csv("a.csv", cast), csv("junk.csv", {}), csv("b.csv", cast) };
    editor.importAscii();
    // One message covers the whole selection. It is a warning here because two of three files were
    // read.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, QMessageBox::Warning);
    EXPECT_EQ(messages[0].second,
        "Not all the selected file(s) could be recognized as an svp file. Please check the format.");
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2 }));
    // The last profile added is the selected one, as after addNewProfile.
    EXPECT_TRUE(editor.table()->item(1, 0)->isSelected());
    EXPECT_EQ(editor.lastImportFolder(), dir.path());

    // The same file again is a profile again; nothing recognised changes nothing.
    chosen = QStringList { csv("a.csv", cast) };
    editor.importAscii();
    EXPECT_EQ(ids().size(), 3u);
    chosen = QStringList { csv("junk.csv", {}) };
    editor.importAscii();
    // With no file recognised the message is an error, and the three profiles already present stay
    // as they are.
    EXPECT_EQ(messages.last().first, QMessageBox::Critical);
    EXPECT_EQ(ids().size(), 3u);
}

TEST_F(EditorTest, RawImportMergesRecordedProfilesWithoutDuplicates)
{
    SvpProfileCollection recorded;
    recorded.addProfile(profile(1480, 1600000000.0), true);
    recorded.addProfile(profile(1490, 0.0), true);
    recorded.addProfile(profile(1500, 1600000600.0), true);
    // Both files hold the same three profiles, so six are found and the second file's three are
    // dropped as duplicates.
    chosen = QStringList { raw("one.tvlraw", recorded), raw("two.tvlraw", recorded) };
    editor.importRaw();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second,
        "Found 6 Profiles in 2 Files. From these are 3 profiles unique and were added.");
    const SvpProfileCollection result = editor.getCollection();
    ASSERT_EQ(result.count(), 3);
    // A profile without a time takes the file's earliest time.
    EXPECT_GT(result.getProfiles()[1].getTime(), 0.0);
    EXPECT_EQ(result.getProfiles()[0].getTime(), 1600000000.0);

    int changes = 0;
    QObject::connect(&editor, &SvpCollectionEditorWidget::svpEntriesChanged, [&] { ++changes; });
    // The same files again: all six now match profiles in the editor. Nothing is added, and the
    // editor must not announce a change, which would mark an unchanged collection as modified.
    editor.importRaw();
    EXPECT_EQ(messages.last().second,
        "Found 6 Profiles in 2 Files. From these are 0 profiles unique and were added.");
    EXPECT_EQ(changes, 0);

    // A recorded collection whose first profile has no samples contributes nothing.
    SvpProfileCollection emptyFirst;
    // The order matters: the profile without samples comes first, and the good one behind it is
    // then passed over too.
    emptyFirst.addProfile(SvpProfile(), true);
    emptyFirst.addProfile(profile(1470, 1.0), true);
    chosen = QStringList { raw("three.tvlraw", emptyFirst) };
    editor.importRaw();
    EXPECT_EQ(messages.last().second, "The selected file(s) contains no svp data.");
}

TEST_F(EditorTest, TableEditsReachTheCollectionAndANonNumberIsRefused)
{
    SvpProfileCollection collection;
    SvpProfile unnamed = profile(1500, 1600000000.0);
    unnamed.setName(QString());
    unnamed.setPosition(10.5, 20.25, 0.0);
    collection.addProfile(unnamed, true);
    editor.setCollection(collection);
    // The cell shows a placeholder for the missing name.
    EXPECT_EQ(editor.table()->item(0, 0)->text(), "<no name>");

    // Changing the item from code raises the same table signal as a user's edit, so the row is
    // written to the collection without a click.
    editor.table()->item(0, 0)->setCheckState(Qt::Unchecked);
    SvpProfile stored = editor.getCollection().getProfiles().front();
    EXPECT_FALSE(stored.isSelected());
    // The placeholder does not stay a matter of display: after the edit the collection holds it as
    // the profile's name.
    EXPECT_EQ(stored.getName(), "<no name>");
    EXPECT_EQ(editor.profileTitle(), "Profile [ID 1 - NOT USED]");

    // Column 2 holds X and column 3 holds Y.
    editor.table()->item(0, 2)->setText("12.75");
    EXPECT_DOUBLE_EQ(editor.getCollection().getProfiles().front().getX(), 12.75);
    editor.table()->item(0, 3)->setText("north");
    // The text is no number, so the collection keeps its old Y and the cell is set back to it,
    // which keeps table and collection in agreement.
    EXPECT_DOUBLE_EQ(editor.getCollection().getProfiles().front().getY(), 20.25);
    EXPECT_EQ(editor.table()->item(0, 3)->text(), "20.25");
}

// A Caris file of eight casts gives eight profiles, each with the time and position of its
// own Section line (2012 day 81 + k, 52 + 0.01 k degrees north).
TEST_F(EditorTest, AsciiImportTakesEverySectionOfACarisFile)
{
    QStringList lines { "[SVP_VERSION_2]", "casts.svp" };
    for (int k = 0; k < 8; ++k) {
        // For k = 3 this gives "Section 2012-84 10:00:00 52.03 4.25 cast 3", followed by the
        // samples 1483 at depth 1 and 1493 at depth 2. Time, latitude and velocity all depend on
        // k, so a section that took its neighbour's values would show.
        lines << QStringLiteral("Section 2012-%1 10:00:00 %2 4.25 cast %3")
                     .arg(81 + k)
                     .arg(52.0 + 0.01 * k, 0, 'f', 2)
                     .arg(k);
        lines << QStringLiteral("1.0 %1").arg(1480 + k) << QStringLiteral("2.0 %1").arg(1490 + k);
    }
    chosen = QStringList { csv("casts.svp", lines) };
    editor.importAscii();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    const SvpProfileCollection collection = editor.getCollection();
    int k = 0;
    // Day 81 of the leap year 2012 is 21 March (31 + 29 + 21), and each later section is one day,
    // 86400 s, further on.
    for (const SvpProfile &p : collection.getProfiles()) {
        // 2012-03-21 10:00 UTC is 1332324000 s (timegm).
        EXPECT_EQ(p.getTime(), 1332324000.0 + 86400.0 * k) << k;
        EXPECT_DOUBLE_EQ(p.getY(), 52.0 + 0.01 * k) << k;
        EXPECT_EQ(p.getEntries().front().velocity, 1480.0 + k) << k;
        ++k;
    }
}

// A click on another row's "Used" box while one profile is in the editor: only that box
// changes, and every profile keeps its own name, time and samples.
TEST_F(EditorTest, TickingAnotherProfilesUsedBoxOverwritesNoProfile)
{
    SvpProfileCollection collection;
    const char *names[] = { "A", "B", "C" };
    for (int i = 0; i < 3; ++i) {
        // The velocities are 1480, 1540 and 1600 and the times an hour apart, so no two profiles
        // share a value that could hide an overwrite.
        SvpProfile p = profile(1480.0 + 60.0 * i, 1600000000.0 + 3600.0 * i);
        p.setName(QString::fromLatin1(names[i]));
        // All boxes start unticked, so the clicked one must be the only one set at the end.
        p.setSelected(false);
        collection.addProfile(p, true);
    }
    editor.setCollection(collection);
    // Taken from the editor and not from the local collection, so that only what the click changes
    // counts as a difference.
    const SvpProfileCollection before = editor.getCollection();
    ASSERT_EQ(before.count(), 3);
    editor.resize(1000, 600);
    editor.show();
    // The cell's rectangle and the click need a window that is laid out and on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

    QTableWidget *table = editor.table();
    // Puts B into the editor's fields. The click on C then changes the row while those fields
    // still hold B's values, which must not be written to C.
    table->selectRow(1);
    EXPECT_EQ(editor.profileTitle(), "Profile [ID 2 - NOT USED]");

    // The click lands on C's check indicator, as the style places it in its cell.
    QTableWidgetItem *usedC = table->item(2, 0);
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = table->visualItemRect(usedC);
    // Without this feature the style sees a cell with no check box and gives no usable rectangle
    // for it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = usedC->checkState();
    const QRect box
        = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    // Sent to the viewport, as visualItemRect gives its rectangle in viewport coordinates and the
    // viewport receives the table's mouse events.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    // Stops here if the click missed the box, because the comparison below would then say nothing
    // about ticking.
    ASSERT_EQ(usedC->checkState(), Qt::Checked);

    const SvpProfileCollection after = editor.getCollection();
    ASSERT_EQ(after.count(), 3);
    for (size_t i = 0; i < 3; ++i) {
        const SvpProfile &was = before.getProfiles()[i];
        const SvpProfile &now = after.getProfiles()[i];
        EXPECT_EQ(now.getId(), was.getId()) << i;
        EXPECT_EQ(now.getName(), was.getName()) << i;
        EXPECT_DOUBLE_EQ(now.getTime(), was.getTime()) << i;
        // Must hold before the loop, which uses one index for the samples of both profiles.
        ASSERT_EQ(now.entryCount(), was.entryCount()) << i;
        for (int k = 0; k < now.entryCount(); ++k) {
            EXPECT_DOUBLE_EQ(now.getEntries()[size_t(k)].depth, was.getEntries()[size_t(k)].depth);
            EXPECT_DOUBLE_EQ(
                now.getEntries()[size_t(k)].velocity, was.getEntries()[size_t(k)].velocity)
                << i;
        }
        EXPECT_EQ(now.isSelected(), i == 2) << i;
    }
}

// The columns fit the widest entry of every row, as one sizing after the whole table is filled
// gives, at opening and after an edit of one row.
TEST_F(EditorTest, ColumnsFitTheWidestEntryOfTheWholeTable)
{
    SvpProfileCollection collection;
    for (int i = 0; i < 30; ++i) {
        SvpProfile p = profile(1480 + i, 1600000000.0 + 3600.0 * i);
        // The widest name is in row 17 and the widest X in row 4, neither the first nor the last
        // row, so sizing by either end of the table would come out too narrow.
        p.setName(i == 17 ? QStringLiteral("Cast at the far end of the harbour entrance")
                          : QStringLiteral("C%1").arg(i));
        p.setPosition(i == 4 ? 123456789.125 : 10.5 + i, 20.25, 0.0);
        collection.addProfile(p, true);
    }
    editor.setCollection(collection);
    QTableWidget *table = editor.table();
    ASSERT_EQ(table->rowCount(), 30);
    const auto widths = [table] {
        std::vector<int> w;
        for (int c = 0; c < table->columnCount(); ++c)
            w.push_back(table->columnWidth(c));
        return w;
    };
    // Read before the table is asked to size itself: equal widths afterwards prove that the editor
    // had already fitted every column to all 30 rows.
    const std::vector<int> opened = widths();
    const QFontMetrics metrics(table->font());
    EXPECT_GT(opened[0], metrics.horizontalAdvance(table->item(17, 0)->text()));
    EXPECT_GT(opened[2], metrics.horizontalAdvance(table->item(4, 2)->text()));
    table->resizeColumnsToContents();
    EXPECT_EQ(opened, widths());

    // A longer name typed into one row widens its column to the new text.
    table->item(3, 0)->setText(QStringLiteral("A name longer than any cast of the whole collection"));
    // Again read before the table's own sizing, so the comparison shows that the edit of one row
    // alone brought the widths up to date.
    const std::vector<int> edited = widths();
    EXPECT_GT(edited[0], metrics.horizontalAdvance(table->item(3, 0)->text()));
    table->resizeColumnsToContents();
    EXPECT_EQ(edited, widths());
}
