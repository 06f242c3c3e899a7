#include "dialogs/DiaHistory.h"

#include "platform/desktop/IUrlOpener.h"
#include "testing/BytesNamedFiles.h"
#include "testing/MessageBoxNotes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

namespace {

class RecordingOpener : public Tvl::Platform::IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return false;
    }
    QList<QUrl> urls;
};

// A text report advising one angle set per given roll.
void writeReport(const QString &path, const std::vector<double> &rolls, const QString &date = QStringLiteral("04 - 03 - 2021"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QTextStream s(&file);
    s << "Corvane (V1.0) Calibration Report -  04 - 03 - 2021 05:06:07\r\n\n\n\r\n";
    s << "RAW FILE LIST\r\nDate\tStart\r\n" << date << "\t05:06:07\r\n\r\n\r\n";
    for (double roll : rolls)
        s << "\tAVERAGE\t" << QString::number(roll, 'f', 3) << QChar(0x00B0) << "\t1.00" << QChar(0x00B0)
          << "\t1.50" << QChar(0x00B0) << "\tADVISED MOUNTING ANGLES\r\n";
}

QPushButton *button(DiaHistory &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

class HistoryDialogTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString at(const QString &relative) const { return dir.filePath(relative); }
};

TEST_F(HistoryDialogTest, TwoHeadsAmongOneHeadSwitchesToEightColumns)
{
    writeReport(at(QStringLiteral("b/cal.txt")), { 0.5 });
    writeReport(at(QStringLiteral("a/cal.TXT")), { 0.25, 0.75, 9.0 });
    writeReport(at(QStringLiteral("a/notes.txt")), {}); // no advised angles
    writeReport(at(QStringLiteral(".hidden/cal.txt")), { 0.1 });
    {
        QFile other(at(QStringLiteral("a/plain.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("\tAVERAGE\t1\t2\t3\tADVISED\r\n");
    }
    DiaHistory dialog;
    dialog.loadFolder(dir.path());
    QTableWidget *table = dialog.table();
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 8);
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QStringLiteral("Pitch Head 2"));
    // Rows in full-path order; the same name may show twice.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("cal.TXT"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("cal.txt"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("04-03-2021"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("0.25"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("0.75"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("0.50"));
    EXPECT_EQ(table->item(1, 5), nullptr);
    EXPECT_EQ(dialog.entries().size(), 2u);
}

TEST_F(HistoryDialogTest, ButtonsFollowTheSelectionAndThePdfBesideIt)
{
    writeReport(at(QStringLiteral("r1.txt")), { 0.5 }, QStringLiteral("no date"));
    writeReport(at(QStringLiteral("r2.txt")), { 0.5 });
    QFile pdf(at(QStringLiteral("r2.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    DiaHistory dialog;
    auto opener = std::make_shared<RecordingOpener>();
    dialog.setUrlOpener(opener);
    dialog.loadFolder(dir.path());
    ASSERT_EQ(dialog.table()->rowCount(), 2);
    EXPECT_EQ(dialog.table()->columnCount(), 5);
    EXPECT_EQ(dialog.table()->item(0, 1)->text(), QString());
    for (const char *name : { "btnViewASCII", "btnExplore", "btnViewPDF" })
        EXPECT_FALSE(button(dialog, name)->isEnabled()) << name;

    dialog.table()->selectRow(0);
    EXPECT_TRUE(button(dialog, "btnViewASCII")->isEnabled());
    EXPECT_TRUE(button(dialog, "btnExplore")->isEnabled());
    EXPECT_FALSE(button(dialog, "btnViewPDF")->isEnabled());

    dialog.table()->selectRow(1);
    EXPECT_TRUE(button(dialog, "btnViewPDF")->isEnabled());
    button(dialog, "btnViewPDF")->click();
    button(dialog, "btnViewASCII")->click();
    button(dialog, "btnExplore")->click();
    ASSERT_EQ(opener->urls.size(), 3);
    EXPECT_EQ(opener->urls[0].toLocalFile(), at(QStringLiteral("r2.pdf")));
    EXPECT_EQ(opener->urls[1].toLocalFile(), at(QStringLiteral("r2.txt")));
    EXPECT_EQ(opener->urls[2].toLocalFile(), QDir(dir.path()).absolutePath());

    // A PDF gone after the selection: nothing is opened.
    QFile::remove(at(QStringLiteral("r2.pdf")));
    button(dialog, "btnViewPDF")->click();
    EXPECT_EQ(opener->urls.size(), 3);
}

TEST_F(HistoryDialogTest, CancelledBrowseKeepsFolderEntriesAndSelection)
{
    writeReport(at(QStringLiteral("r.txt")), { 0.5 });
    DiaHistory dialog;
    QString caption;
    QString answer;
    dialog.setFolderChooser([&](const QString &c, const QString &) {
        caption = c;
        return answer;
    });
    dialog.loadFolder(dir.path());
    dialog.table()->selectRow(0);
    button(dialog, "btnBrowse")->click();
    EXPECT_EQ(caption, QStringLiteral("Select parent folder of calibration projects"));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("edtFolder"))->text(), dir.path());
    EXPECT_EQ(dialog.table()->rowCount(), 1);
    EXPECT_TRUE(button(dialog, "btnViewASCII")->isEnabled());

    // Another folder without reports: the one-head header and no rows.
    QTemporaryDir empty;
    answer = empty.path();
    button(dialog, "btnBrowse")->click();
    EXPECT_EQ(dialog.table()->rowCount(), 0);
    EXPECT_EQ(dialog.table()->columnCount(), 5);
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(4)->text(), QStringLiteral("Heading"));
    EXPECT_FALSE(button(dialog, "btnViewASCII")->isEnabled());
    dialog.loadFolder(at(QStringLiteral("missing")));
    EXPECT_EQ(dialog.table()->rowCount(), 0);
}

// Reports kept below a folder copied from an old share: one whose name, and one whose folder's
// name, is not UTF-8 cannot be read, and the browse names both.
TEST_F(HistoryDialogTest, ReportsWhoseNamesAreNotUtf8AreNamed)
{
    const Tvl::Testing::Utf8FileNames utf8;
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    writeReport(at(QStringLiteral("a/ok.txt")), { 0.5 });
    QFile::copy(at(QStringLiteral("a/ok.txt")), at(QStringLiteral("a/copy.txt")));
    QFile report(at(QStringLiteral("a/ok.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    ASSERT_TRUE(Tvl::Testing::makeBytesNamedFolder(dir.path(), "Kal\xfc"));
    for (const char *name : { "a/Caf\xe9.txt", "Kal\xfc/cal.txt", "Kal\xfc/cal.pdf" })
        ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(dir.path(), name, bytes));
    DiaHistory dialog;
    dialog.setFolderChooser([&](const QString &, const QString &) { return dir.path(); });
    QStringList boxes;
    {
        Tvl::Testing::MessageBoxNotes notes(boxes);
        button(dialog, "btnBrowse")->click();
    }
    EXPECT_EQ(dialog.table()->rowCount(), 2);
    EXPECT_EQ(boxes,
        QStringList { "Files of " + dir.path()
            + " whose names are not valid UTF-8, so that they cannot be opened; rename them to "
              "take them:\nKal\\xFC/cal.txt\na/Caf\\xE9.txt" });
}

} // namespace
