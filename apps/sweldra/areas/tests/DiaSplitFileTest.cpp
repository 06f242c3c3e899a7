/*
 * Tests the file splitting dialog in two ways: the part size it shows for a chosen file and part
 * count, and the split itself. The second test joins the parts with the system's cat and compares
 * them with the source by cmp, so it checks the bytes without using the splitter's own reading
 * code. Test files and settings live in temporary directories.
 */
#include "areas/DiaSplitFile.h"

#include "util/TextFileSplitter.h"

#include "testing/RecordingPrompt.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiaSplitFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QSettings().clear();
    }

    // Writes exactly the given number of bytes, with a line feed as every lineLength-th byte: 1000
    // bytes at 10 give 100 lines of nine letters. The letters follow the byte position, so lost or
    // swapped pieces show up in a comparison. The file is closed when the function returns, before
    // the dialog opens it.
    QString writeFile(const QString &name, qint64 bytes, int lineLength)
    {
        QByteArray data;
        for (qint64 i = 0; i < bytes; ++i)
            data.append((i + 1) % lineLength == 0 ? '\n' : char('a' + i % 26));
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // Kept apart from the data directory, so the settings file never lies among the split parts.
    QTemporaryDir settings;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DiaSplitFileTest, PartSizesShown)
{
    DiaSplitFile dialog(nullptr, dir.path());
    auto *info = dialog.findChild<QLabel *>("lblFileSizeInfo");
    auto *parts = dialog.findChild<QComboBox *>("cbSplitParts");
    // Without a file there is no size to show, whatever part count is selected, and splitting is
    // disabled.
    EXPECT_EQ(info->text(), " parts.");
    EXPECT_FALSE(dialog.findChild<QPushButton *>("btnSplit")->isEnabled());
    EXPECT_EQ(parts->count(), 7);
    EXPECT_EQ(parts->currentText(), "2");
    parts->setCurrentIndex(2);
    EXPECT_EQ(info->text(), " parts.");

    // Index 2 stands for 8 parts: 1000 / 8 = 125 bytes.
    dialog.chooseFile(writeFile("small.txt", 1000, 10));
    EXPECT_EQ(info->text(), " parts with size 125.00 bytes each.");
    parts->setCurrentIndex(0);
    EXPECT_EQ(info->text(), " parts with size 500.00 bytes each.");
    // 3 * 1024 * 1024 bytes in two parts show as 1.50 MB, so a megabyte counts as 1024 * 1024
    // here.
    dialog.chooseFile(writeFile("big.txt", 3 * 1024 * 1024, 100));
    EXPECT_EQ(info->text(), " parts with size 1.50 MB each.");
    dialog.chooseFile(QString()); // the file dialog cancelled
    EXPECT_TRUE(dialog.fileName().endsWith("big.txt"));
    EXPECT_TRUE(dialog.findChild<QPushButton *>("btnSplit")->isEnabled());
}

TEST_F(DiaSplitFileTest, PartsJoinedAreTheFile)
{
    // 100000 is not a multiple of 37: the last line has 26 letters and no line feed, so an
    // unfinished line must survive the split too.
    const QString path = writeFile("data.txt", 100000, 37);
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    prompt->answer = QMessageBox::Ok; // not Open: no file browser
    DiaSplitFile dialog(nullptr, dir.path(), prompt);
    dialog.chooseFile(path);
    dialog.findChild<QComboBox *>("cbSplitParts")->setCurrentIndex(3); // 16
    dialog.onSplit();
    EXPECT_EQ(dialog.lastStatus(), 0);
    ASSERT_EQ(prompt->shown.size(), 1);
    // Only the first line of the message is compared.
    EXPECT_EQ(prompt->shown.first().section('\n', 0, 0), "Splitting finished succesfully.");
    QStringList parts;
    // Parts count from 1, and the number is padded to the width of the total: 01-16. The list
    // keeps this order because cat joins the files as listed.
    for (int i = 1; i <= 16; ++i)
        parts.append(Tvl::Util::TextFileSplitter::partPath(path, i, 16));
    EXPECT_TRUE(parts.first().endsWith("data_01-16.txt"));
    EXPECT_TRUE(parts.last().endsWith("data_16-16.txt"));
    const QString joined = dir.filePath("joined.txt");
    QProcess cat;
    // The redirection has to be set before start() to take effect.
    cat.setStandardOutputFile(joined);
    cat.start("cat", parts);
    ASSERT_TRUE(cat.waitForFinished(30000));
    QProcess cmp;
    cmp.start("cmp", { path, joined });
    ASSERT_TRUE(cmp.waitForFinished(30000));
    // cmp ends with 0 only for identical files; otherwise its output, added to the failure, tells
    // where they differ.
    EXPECT_EQ(cmp.exitCode(), 0) << cmp.readAllStandardOutput().toStdString();
}
