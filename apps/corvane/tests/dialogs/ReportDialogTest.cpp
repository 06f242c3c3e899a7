#include "../calibration/ProjectFixture.h"

#include "dialogs/DiaReport.h"

#include "platform/desktop/IUrlOpener.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class RecordingOpener : public Tvl::Platform::IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }
    QList<QUrl> urls;
};

struct Message
{
    QMessageBox::Icon icon;
    QString text;
};

class ReportDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().remove(QStringLiteral("DiaReport"));
        QDir(dir.path()).mkpath(QStringLiteral("proj"));
        project.projectFile.projectFolder = dir.filePath(QStringLiteral("proj"));
        project.projectFile.projectFilePath = dir.filePath(QStringLiteral("proj/Harbour.prj"));
        CorvaneTest::addFile(project);
    }
    void TearDown() override { QSettings().remove(QStringLiteral("DiaReport")); }

    void prepare(DiaReport &dialog)
    {
        dialog.setMessenger([this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
            messages.push_back({ icon, text });
            return answer;
        });
        dialog.setUrlOpener(opener);
    }

    QTemporaryDir dir;
    ProjectData project;
    std::vector<Message> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

TEST_F(ReportDialogTest, AnswerWithAnotherExtensionGivesPdfAndText)
{
    QString pdf;
    QString text;
    DiaReport::pathsFromAnswer(QStringLiteral("C:/reports/cal.old"), pdf, text);
    EXPECT_EQ(pdf, QStringLiteral("C:/reports/cal.pdf"));
    EXPECT_EQ(text, QStringLiteral("C:/reports/cal.txt"));
    DiaReport::pathsFromAnswer(QStringLiteral("/r/cal"), pdf, text);
    EXPECT_EQ(pdf, QStringLiteral("/r/cal.pdf"));
    EXPECT_EQ(text, QStringLiteral("/r/cal.txt"));
}

TEST_F(ReportDialogTest, PdfNotWrittenKeepsTheDialogAndReportsTheTextFailureToo)
{
    QSettings().setValue(QStringLiteral("DiaReport/CustomFileName"), true);
    DiaReport dialog(&project);
    prepare(dialog);
    QString caption;
    dialog.setFileChooser([&](const QString &c, const QString &, const QString &) {
        caption = c;
        return dir.filePath(QStringLiteral("missing/cal.old"));
    });
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("btnCreateReport"))->click();
    EXPECT_EQ(caption, QStringLiteral("Select PDF File Name"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].text, QStringLiteral("ASCII report cal.txt could not be written."));
    EXPECT_EQ(messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(messages[1].text, QStringLiteral("Report Creation Failed, reason unknown."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Nothing was saved.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("DiaReport/PrintChartView")));
}

TEST_F(ReportDialogTest, CancelledFileNameWritesNothing)
{
    QSettings().setValue(QStringLiteral("DiaReport/CustomFileName"), true);
    DiaReport dialog(&project);
    prepare(dialog);
    dialog.setFileChooser([](const QString &, const QString &, const QString &) { return QString(); });
    dialog.findChild<QPushButton *>(QStringLiteral("btnCreateReport"))->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QDir(project.projectFile.projectFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportDialogTest, ReportInTheProjectFolderClosesSavesAndOpens)
{
    QSettings().setValue(QStringLiteral("DiaReport/LastVessel"), QStringLiteral("Saved vessel"));
    QSettings().setValue(QStringLiteral("DiaReport/LastProject"), QStringLiteral("Saved project"));
    DiaReport dialog(&project);
    prepare(dialog);
    // Without the header saved as on, the project name replaces the saved text.
    EXPECT_FALSE(dialog.findChild<QGroupBox *>(QStringLiteral("gbAdditionalInfo"))->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("edtProject"))->text(), QStringLiteral("Harbour"));
    EXPECT_EQ(dialog.reportOptions().project, QString());
    dialog.findChild<QGroupBox *>(QStringLiteral("gbAdditionalInfo"))->setChecked(true);
    dialog.findChild<QLineEdit *>(QStringLiteral("edtSurveyor"))->setText(QStringLiteral("Ann"));
    dialog.findChild<QCheckBox *>(QStringLiteral("cbChartView"))->setChecked(false);
    EXPECT_EQ(dialog.reportOptions().surveyor, QStringLiteral("Ann"));
    EXPECT_FALSE(dialog.reportOptions().printChartView);
    EXPECT_TRUE(dialog.reportOptions().printRollSlice);
    answer = QMessageBox::Open;
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("btnCreateReport"))->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("PDF file Report_")));
    EXPECT_TRUE(messages[0].text.endsWith(
        QStringLiteral("_Harbour.pdf was created successfully.\nPress Open to view file in the default PDF Viewer.")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QStringList written = QDir(project.projectFile.projectFolder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[0].endsWith(QStringLiteral("_Harbour.pdf")));
    EXPECT_TRUE(written[1].endsWith(QStringLiteral("_Harbour.txt")));
    QFile pdf(QDir(project.projectFile.projectFolder).filePath(written[0]));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == QByteArray("%PDF-"));
    ASSERT_EQ(opener->urls.size(), 1);
    EXPECT_EQ(opener->urls[0].toLocalFile(), pdf.fileName());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Corvane (V")));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Surveyor\tAnn\n")));
    EXPECT_FALSE(QSettings().value(QStringLiteral("DiaReport/PrintChartView")).toBool());
    EXPECT_TRUE(QSettings().value(QStringLiteral("DiaReport/AdditionInfo")).toBool());
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaReport/LastSurveyor")).toString(), QStringLiteral("Ann"));
}

TEST_F(ReportDialogTest, HistoryOpensOnTheFolderAboveTheProject)
{
    DiaReport dialog(&project);
    QString folder;
    dialog.setHistoryRunner([&](const QString &f) { folder = f; });
    dialog.findChild<QPushButton *>(QStringLiteral("btnViewHistory"))->click();
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
}

} // namespace
