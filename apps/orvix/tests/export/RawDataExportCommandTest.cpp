/*
 * Feeds made-up export results to the command's report method and checks the text shown and the
 * folder opened. The fixture replaces the user with a recording prompt and the URL opener with a
 * lambda that only stores the address, so no window or file manager is needed. Errors,
 * cancellation and success each get their own message, and only success is checked for opening a
 * folder.
 */
#include "testing/RecordingPrompt.h"

#include "export/ExportRun.h"
#include "export/ExportSettings.h"
#include "export/RawDataExportCommand.h"

#include <gtest/gtest.h>

using namespace GenericExport;

namespace {

class RawDataExportCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        command.setUrlOpener([this](const QUrl &url) { opened << url; });
    }

    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>();
    // Members are initialised in declaration order, so prompt must stay above command, which takes
    // it as an argument.
    RawDataExportCommand command { nullptr, prompt, [](QDialog &) { return 0; } };
    QList<QUrl> opened;
};

} // namespace

TEST_F(RawDataExportCommandTest, ErrorsAreCountedWithTheFirstAsExample)
{
    ExportResult result;
    result.exportedRecords = 12;
    result.errors = QStringList { "Failed to open a.tvlraw", "Failed to open b.tvlraw", "Failed to open c.tvlraw" };
    command.report(result, ExportSettings());
    EXPECT_EQ(prompt->titles, QStringList { "Export Data" });
    EXPECT_EQ(prompt->shown,
        QStringList { "3 Error(s) detected during export.\nfor example: Failed to open a.tvlraw." });
}

TEST_F(RawDataExportCommandTest, CancellingIsSaidAsSuch)
{
    ExportResult result;
    result.cancelled = true;
    // An error is present as well, so this also shows that cancellation wins over the error count.
    result.errors << "ignored";
    command.report(result, ExportSettings());
    EXPECT_EQ(prompt->shown, QStringList { "Export was cancelled by user." });
}

TEST_F(RawDataExportCommandTest, SuccessOffersToOpenTheOutputFolder)
{
    ExportResult result;
    result.exportedRecords = 42;
    ExportSettings settings;
    settings.ExportToSingleFile = true;
    settings.ExportPath = "/data/out/all.xtf";
    prompt->answer = QMessageBox::Ok;
    command.report(result, settings);
    EXPECT_EQ(prompt->shown,
        QStringList { "Export OK, exported 42 records.\nPress Open to view file in Explorer." });
    EXPECT_TRUE(opened.isEmpty());
    prompt->answer = QMessageBox::Open;
    command.report(result, settings);
    ASSERT_EQ(opened.size(), 1);
    // For a single file the folder that holds it is opened: /data/out/all.xtf gives /data/out.
    // Otherwise ExportPath itself is the folder.
    EXPECT_EQ(opened.first().toString(), "file:///data/out");
    settings.ExportToSingleFile = false;
    settings.ExportPath = "/data/folder";
    command.report(result, settings);
    EXPECT_EQ(opened.last().toString(), "file:///data/folder");
}
