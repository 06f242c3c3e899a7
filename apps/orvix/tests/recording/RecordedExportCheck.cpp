#include "RecordedExportCheck.h"

#include "XtfTestReader.h"

#include "decode/registry/FileUtilities.h"
#include "export/DiaExportRawPackets.h"
#include "export/DiaExportXTFSettings.h"
#include "export/ExportJob.h"
#include "export/ExportRun.h"
#include "export/IExportFileDialogs.h"
#include "util/widgets/IUserPrompt.h"
#include "widgets/combos/QCheckComboBox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

class Answers : public GenericExport::IExportFileDialogs
{
public:
    QString chooseFolder(const QString &, const QString &) override { return folder; }
    QStringList openFiles(const QString &, const QString &, const QString &) override { return files; }
    QString saveFile(const QString &, const QString &, const QString &, QString &) override
    {
        return QString();
    }
    QString folder;
    QStringList files;
};

class SilentPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override { shown << text; }
    QMessageBox::StandardButton ask(
        QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) override
    {
        shown << text;
        return QMessageBox::Yes;
    }
    QStringList shown;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void expectExportsOfRecording(const QString &rawPath, const QString &outFolder, int multibeamDevice,
    const std::vector<QByteArray> &sentRecords,
    const std::vector<std::pair<double, double>> &sentPositions)
{
    auto answers = std::make_shared<Answers>();
    answers->files = QStringList { rawPath };
    answers->folder = outFolder;
    auto prompt = std::make_shared<SilentPrompt>();
    GenericExport::DiaExportRawPackets dialog(outFolder, nullptr, prompt, answers);
    dialog.addFiles();
    dialog.chooseOutput();
    auto *format = dialog.findChild<QComboBox *>(QStringLiteral("cmbOutputFormat"));
    auto *devices = dialog.findChild<Tvl::Widgets::QCheckComboBox *>(QStringLiteral("cmbDevices"));
    ASSERT_NE(format, nullptr);
    ASSERT_NE(devices, nullptr);
    const QString base = QFileInfo(rawPath).completeBaseName();

    format->setCurrentText(QStringLiteral("Teledyne Reson Seabat 7K(S7K)"));
    devices->setCheckedItemIdSet({ multibeamDevice });
    {
        GenericExport::ExportJob job(dialog.exportSettings());
        const GenericExport::ExportResult result = GenericExport::runExport(job, nullptr);
        EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("; ").toStdString();
        EXPECT_EQ(result.exportedRecords, qint64(sentRecords.size()));
    }
    QByteArray expected;
    for (const QByteArray &record : sentRecords)
        expected += record;
    const QByteArray s7k = contentOf(outFolder + "/" + base + ".S7K");
    EXPECT_EQ(s7k.size(), expected.size());
    EXPECT_TRUE(s7k == expected);

    format->setCurrentText(QStringLiteral("Triton XTF"));
    const auto recorded = Tvl::Decode::surveyConfigurationFromRawFile(rawPath, true, false);
    ASSERT_NE(recorded, nullptr);
    {
        // The settings dialog as opened, first positioning system chosen.
        GenericExport::DiaExportXTFSettings xtfDialog(dialog.exportSettings(), *recorded, nullptr, prompt);
        dialog.setExportSettings(xtfDialog.exportSettings());
    }
    {
        GenericExport::ExportJob job(dialog.exportSettings());
        const GenericExport::ExportResult result = GenericExport::runExport(job, nullptr);
        EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("; ").toStdString();
    }
    ExportTest::XtfTestReader reader;
    ASSERT_TRUE(reader.read(contentOf(outFolder + "/" + base + ".XTF"))) << reader.error.toStdString();
    EXPECT_EQ(reader.fileFormat, 123);
    EXPECT_EQ(reader.thisFileName, base);
    ASSERT_GE(reader.positions.size(), sentPositions.size());
    for (const auto &position : reader.positions) {
        bool sent = false;
        for (const auto &s : sentPositions)
            sent = sent
                || (std::abs(position.latitude - s.first) < 1e-9
                    && std::abs(position.longitude - s.second) < 1e-9);
        EXPECT_TRUE(sent) << position.latitude << " " << position.longitude;
    }
}
