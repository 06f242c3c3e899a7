/*
 * Drives the raw packet export dialog without opening native dialogs or touching the user's
 * settings. The fixture writes small raw files into a temporary folder and hands the dialog a
 * scripted file chooser and a recording prompt. A test first sets the chooser's answers, then
 * calls a dialog method or clicks a button, and finally checks the widgets, the returned settings
 * or the recorded messages. Chooser and prompt are shared with the dialog, so an answer can be
 * changed between two steps on the same dialog.
 */
#include "ExportTestSupport.h"
#include "testing/BytesNamedFiles.h"
#include "testing/RecordingPrompt.h"

#include "export/DiaExportRawPackets.h"
#include "export/ExportFormats.h"
#include "export/IExportFileDialogs.h"

#include "surveyconfig/Creator.h"
#include "widgets/combos/QCheckComboBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using namespace GenericExport;

namespace {

// Answers each request at once from its public fields and ignores the arguments passed in. A field
// the test leaves unset gives an empty string or list.
class AnsweringFileDialogs : public IExportFileDialogs
{
public:
    QString chooseFolder(const QString &, const QString &) override { return folder; }
    QStringList openFiles(const QString &, const QString &, const QString &) override { return files; }
    QString saveFile(const QString &, const QString &, const QString &, QString &selected) override
    {
        // The filter goes back through the reference parameter, which is how a test plays the user
        // picking a file type along with the name.
        selected = filter;
        return file;
    }
    QString folder;
    QStringList files;
    QString file;
    QString filter;
};

// Finds a widget at any depth by object name and type, so a renamed widget or a changed class
// shows up as a failure here. The check does not stop the test: a null pointer is still returned,
// and a caller that dereferences it crashes after the message is logged.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class DiaExportRawPacketsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The names, the format and the path must be set before the first default-constructed
        // QSettings, which takes its storage from them. In another order, the clear() below could
        // wipe settings outside the temporary folder.
        QCoreApplication::setOrganizationName("TarvelinTest");
        QCoreApplication::setApplicationName("DiaExportRawPacketsTest");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
        configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
        for (int id : { 1, 2 }) {
            Tvl::SurveyConfig::Devices::Device device;
            device.setId(id);
            device.setName(QStringLiteral("Dev%1").arg(id));
            // Device 1 gets state 1 and device 2 state 0, so every file written from this
            // configuration offers one device of each kind.
            device.setState(id == 1 ? 1 : 0);
            configuration.devices.insertOrReplace(device);
        }
        out = folder.filePath("out");
        QDir().mkpath(out);
    }

    // Writes the configuration as it stands at the moment of the call, so a test can change the
    // member between calls to get files with different devices. The name may include a subfolder,
    // as in "raw/line_b.tvlraw". The path is returned even if writing failed.
    QString rawFile(const QString &name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(ExportTest::writeRawFile(path, 1700000000.0, configuration, {}));
        return path;
    }

    std::unique_ptr<DiaExportRawPackets> dialog()
    {
        return std::make_unique<DiaExportRawPackets>(folder.path(), nullptr, prompt, files);
    }

    QTemporaryDir folder;
    QString out;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>();
    std::shared_ptr<AnsweringFileDialogs> files = std::make_shared<AnsweringFileDialogs>();
};

} // namespace

TEST_F(DiaExportRawPacketsTest, FormatTableHelpers)
{
    EXPECT_EQ(exportFormatExtension(5), "xtf");
    // An id without an entry gives an empty extension rather than an error.
    EXPECT_EQ(exportFormatExtension(9), "");
    EXPECT_EQ(exportFormatFilter(1), "Seabat7K (*.s7k)");
    EXPECT_EQ(exportFormatOfFilter("Triton XTF (*.xtf)"), 5);
    // The lookup needs the whole filter text. Without the "(*.xtf)" part nothing matches and the
    // result is 0, while the full text above gives 5.
    EXPECT_EQ(exportFormatOfFilter("Triton XTF"), 0);
    EXPECT_EQ(exportFileFilters(), "Seabat7K (*.s7k);;Raw Record Dump (*.bin);;Generic ASCII (*.txt);;"
                                   "Odom Echotrac DSO (*.dso);;Triton XTF (*.xtf)");
}

TEST_F(DiaExportRawPacketsTest, PathsDifferingInCaseGiveOneLowerCaseEntry)
{
    const QString upper = rawFile("LINE_B.tvlraw");
    const QString other = rawFile("line_a.tvlraw");
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), "Export Tvl Raw/Result Data");
    // The second path is the first in lower case with LINE_B put back, so the file name is the
    // same and only the folder's case or the separators can differ. The last path was never
    // written.
    files->files = QStringList { upper, QDir::toNativeSeparators(upper).toLower().replace("line_b", "LINE_B"), other,
        folder.filePath("missing.tvlraw") };
    d->addFiles();
    auto *list = child<QListWidget>(*d, "listFiles");
    // Of the four paths offered, the repeated one and the missing one are dropped.
    ASSERT_EQ(list->count(), 2);
    // line_a was handed over after LINE_B but is listed first, so the order comes from the names
    // and not from the chooser.
    EXPECT_EQ(list->item(0)->text(), QDir::toNativeSeparators(other).toLower());
    EXPECT_EQ(list->item(1)->text(), QDir::toNativeSeparators(upper).toLower());
    // The file itself stays reachable under its own spelling.
    EXPECT_TRUE(QFile::exists(d->exportSettings().InputFiles.at(1)));
}

// Add Folder lists the raw files in name order and names those it cannot take by their names.
TEST_F(DiaExportRawPacketsTest, AddFolderNamesTheFilesWhoseNamesAreNotUtf8)
{
    const Tvl::Testing::Utf8FileNames utf8;
    const QString raw = folder.filePath("raw");
    QDir().mkpath(raw);
    const Tvl::Testing::UndecodableCleanup cleanup(raw);
    ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(raw, ".tvlraw"));
    // Written in reverse name order and with differing case, so that creation order cannot produce
    // the expected list by chance.
    const QString second = rawFile("raw/line_b.tvlraw");
    const QString first = rawFile("raw/Line_a.tvlraw");
    auto d = dialog();
    files->folder = raw;
    child<QPushButton>(*d, "butAddFolder")->click();
    EXPECT_EQ(d->exportSettings().InputFiles,
        (QStringList { QDir::toNativeSeparators(first), QDir::toNativeSeparators(second) }));
    // One message covers the whole folder, however many names could not be taken.
    ASSERT_EQ(prompt->shown.size(), 1);
    EXPECT_EQ(prompt->shown[0],
        Tvl::Testing::undecodableMessage(QDir::toNativeSeparators(raw), ".tvlraw"));
}

TEST_F(DiaExportRawPacketsTest, ControlRulesFollowFormatAndOutput)
{
    auto d = dialog();
    auto *ok = child<QDialogButtonBox>(*d, "buttonBox")->button(QDialogButtonBox::Ok);
    EXPECT_EQ(ok->text(), "Export");
    EXPECT_FALSE(ok->isEnabled());
    files->files = QStringList { rawFile("a.tvlraw") };
    d->addFiles();
    // Export needs both inputs and an output: a file alone leaves the button off, and choosing the
    // existing output folder below turns it on.
    EXPECT_FALSE(ok->isEnabled());
    files->folder = out;
    d->chooseOutput();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(child<QLabel>(*d, "lbPath")->text(), "Folder:");

    auto *format = child<QComboBox>(*d, "cmbOutputFormat");
    auto *devices = child<QGroupBox>(*d, "gbDeviceSelection");
    auto *settingsButton = child<QPushButton>(*d, "btnAdvancedSettings");
    const struct
    {
        const char *text;
        bool devicesShown;
        bool hasSettings;
    } cases[] = { { "Generic ASCII", false, true }, { "Teledyne Reson Seabat 7K(S7K)", true, true },
        { "Triton XTF", false, true }, { "Teledyne Odom Echotrac DSO", true, false },
        { "Raw Record Dump", true, true } };
    for (const auto &c : cases) {
        format->setCurrentText(c.text);
        // The dialog is never shown here, so isVisible() would be false for every format.
        // isHidden() reports only whether the group itself was explicitly hidden.
        EXPECT_EQ(!devices->isHidden(), c.devicesShown) << c.text;
        EXPECT_EQ(settingsButton->isEnabled(), c.hasSettings) << c.text;
    }
    // A single file may not name a folder.
    child<QRadioButton>(*d, "rbExportSingleFile")->click();
    EXPECT_EQ(child<QLabel>(*d, "lbPath")->text(), "File:");
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(DiaExportRawPacketsTest, SwitchingFormatInSingleFileModeChangesTheExtension)
{
    auto d = dialog();
    files->files = QStringList { rawFile("a.tvlraw") };
    d->addFiles();
    child<QRadioButton>(*d, "rbExportSingleFile")->click();
    files->file = out + "/all.txt";
    files->filter = "Generic ASCII (*.txt)";
    d->chooseOutput();
    auto *format = child<QComboBox>(*d, "cmbOutputFormat");
    // The format follows the filter text the chooser returned, without the combo box being
    // touched.
    EXPECT_EQ(format->currentText(), "Generic ASCII");
    format->setCurrentText("Triton XTF");
    // Changing the format in the combo box swaps the extension and keeps the rest of the path:
    // all.txt becomes all.xtf.
    EXPECT_EQ(child<QLineEdit>(*d, "edtOutputPath")->text(), out + "/all.xtf");
    // The filter picked in the save dialog chooses the format, the name stays.
    files->file = out + "/other.dat";
    files->filter = "Seabat7K (*.s7k)";
    d->chooseOutput();
    EXPECT_EQ(format->currentText(), "Teledyne Reson Seabat 7K(S7K)");
    // Here the format changed through the save dialog, so even an extension that does not belong
    // to it is kept, unlike after a change in the combo box.
    EXPECT_EQ(child<QLineEdit>(*d, "edtOutputPath")->text(), out + "/other.dat");
}

TEST_F(DiaExportRawPacketsTest, DevicesComeFromTheFirstFileAndGoWithTheSettings)
{
    auto d = dialog();
    files->files = QStringList { rawFile("a.tvlraw") };
    d->addFiles();
    auto *devices = child<Tvl::Widgets::QCheckComboBox>(*d, "cmbDevices");
    EXPECT_TRUE(devices->isEnabled());
    // Both devices start out checked, including the inactive one, whose state shows only in its
    // label.
    EXPECT_EQ(devices->checkedItemIdSet(), (std::set<int> { 1, 2 }));
    EXPECT_GE(devices->findText("Dev2[Not Active]"), 0);
    auto *format = child<QComboBox>(*d, "cmbOutputFormat");
    format->setCurrentText("Raw Record Dump");
    EXPECT_EQ(d->exportSettings().SelectedDevices, (std::set<int> { 1, 2 }));
    format->setCurrentText("Triton XTF");
    // XTF hides the device group, and the settings then carry no devices even though both were
    // checked for the previous format.
    EXPECT_TRUE(d->exportSettings().SelectedDevices.empty());
}

TEST_F(DiaExportRawPacketsTest, ExistingOutputsAreAskedAboutAndAcceptedSettingsRemembered)
{
    const QString a = rawFile("a.tvlraw");
    const QString b = rawFile("b.tvlraw");
    // The outputs take their base names from a.tvlraw and b.tvlraw, with S7K in upper case. Empty
    // files are enough, since only their existence matters.
    for (const char *name : { "a.S7K", "b.S7K" }) {
        QFile file(out + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        auto d = dialog();
        files->files = QStringList { a, b };
        d->addFiles();
        files->folder = out;
        d->chooseOutput();
        child<QComboBox>(*d, "cmbOutputFormat")->setCurrentText("Teledyne Reson Seabat 7K(S7K)");
        prompt->answer = QMessageBox::No;
        d->accept();
        // Both clashes are reported in a single question that gives the count and the first name.
        EXPECT_EQ(prompt->shown, QStringList { "Found 2 export files that already exist on disk. For "
                                               "example 'a.S7K'.\nOverwite and continue?" });
        EXPECT_EQ(prompt->titles, QStringList { "Export Raw Packets" });
        // Rejected is also the result of a dialog that has not finished, so this shows that
        // accept() stopped at the question. The same dialog can then be accepted again.
        EXPECT_EQ(d->result(), QDialog::Rejected);
        // Declining must leave nothing stored; the settings group may appear only once the export
        // is accepted.
        EXPECT_FALSE(QSettings().childGroups().contains("DiaExportRawPackets"));
        prompt->answer = QMessageBox::Yes;
        d->accept();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    // The first dialog is already destroyed, so these values can only come from the stored
    // settings.
    auto again = dialog();
    const ExportSettings shown = again->exportSettings();
    EXPECT_EQ(shown.InputFiles.size(), 2);
    EXPECT_EQ(shown.ExportFormatID, ExportSettings::FormatS7K);
    EXPECT_EQ(shown.ExportPath, out);
}

TEST_F(DiaExportRawPacketsTest, SettingsNeedAnExistingInputFile)
{
    auto d = dialog();
    // No input was added, so the call ends in the message instead of opening the format's
    // settings.
    d->openFormatSettings();
    EXPECT_EQ(prompt->shown, QStringList { "Select an existing input file first, this is required to "
                                           "determine the exportable items." });
}

// Remove File(s) takes every selected entry out and then applies the control rules once: the
// devices follow the new first file from the devices checked before, never from a file that was
// first only part-way through the removal.
TEST_F(DiaExportRawPacketsTest, RemoveFilesTakesAllSelectedEntriesThenRunsTheRulesOnce)
{
    const QString a = rawFile("a.tvlraw");
    Tvl::SurveyConfig::SurveyConfiguration kept = configuration;
    // Only b.tvlraw is written with Dev3 as its sole device. The usual configuration is put back
    // before c, d and e are written.
    configuration.devices = Tvl::SurveyConfig::Devices::DeviceCollection();
    Tvl::SurveyConfig::Devices::Device other;
    other.setId(3);
    other.setName(QStringLiteral("Dev3"));
    other.setState(1);
    configuration.devices.insertOrReplace(other);
    const QString b = rawFile("b.tvlraw");
    configuration = kept;
    const QString c = rawFile("c.tvlraw");
    const QString d2 = rawFile("d.tvlraw");
    const QString e = rawFile("e.tvlraw");

    auto d = dialog();
    files->files = QStringList { a, b, c, d2, e };
    d->addFiles();
    auto *list = child<QListWidget>(*d, "listFiles");
    auto *devices = child<Tvl::Widgets::QCheckComboBox>(*d, "cmbDevices");
    ASSERT_EQ(list->count(), 5);
    // Loading checks both devices, so narrowing the choice to device 1 makes it possible to tell a
    // kept choice from a fresh default.
    devices->setCheckedItemIdSet({ 1 });
    ASSERT_EQ(devices->checkedItemIdSet(), (std::set<int> { 1 }));

    // Selects rows 0, 1 and 3, which are a, b and d. If the rules ran after each removal, b would
    // be first for a moment and its Dev3 would replace the list, losing the check on device 1.
    list->selectionModel()->select(
        QItemSelection(list->model()->index(0, 0), list->model()->index(1, 0)),
        QItemSelectionModel::Select);
    list->selectionModel()->select(list->model()->index(3, 0), QItemSelectionModel::Select);
    child<QPushButton>(*d, "butRemoveFile")->click();

    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QDir::toNativeSeparators(c).toLower());
    EXPECT_EQ(list->item(1)->text(), QDir::toNativeSeparators(e).toLower());
    // The visible text is in lower case; the path in its own spelling is kept under the user role.
    EXPECT_EQ(QDir::fromNativeSeparators(list->item(0)->data(Qt::UserRole).toString()), c);
    EXPECT_EQ(QDir::fromNativeSeparators(list->item(1)->data(Qt::UserRole).toString()), e);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_FALSE(child<QPushButton>(*d, "butRemoveFile")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*d, "butRemoveAll")->isEnabled());
    EXPECT_EQ(devices->checkedItemIdSet(), (std::set<int> { 1 }));
    EXPECT_EQ(devices->findText("Dev3"), -1);
}

// Remove File(s) leaves the keyboard's place in the list where it was: an entry that stays keeps
// being the current one; a removed current entry gives way to the nearest entry before it that
// stays, or the first entry left.
TEST_F(DiaExportRawPacketsTest, RemoveFilesKeepsTheCurrentEntryOrTheOneBeforeIt)
{
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths << rawFile(QStringLiteral("f%1.tvlraw").arg(i));
    struct Case
    {
        const char *name;
        std::vector<int> selected;
        int current;
        int expected; // row of the current entry among those left; -1: none
    };
    // For the scattered case, rows 0, 2 and 4 go while 2 is current. The nearest earlier entry
    // that stays is 1, which becomes row 0 of the remaining 1, 3 and 5. With row 0 alone removed
    // nothing lies before it, so the old row 1 takes over as row 0.
    const Case cases[] = {
        { "current stays", { 1, 2 }, 4, 2 },
        { "current removed in the middle", { 2, 3 }, 3, 1 },
        { "first removed while current", { 0 }, 0, 0 },
        { "last removed while current", { 5 }, 5, 4 },
        { "scattered, current removed", { 0, 2, 4 }, 2, 0 },
        { "everything removed", { 0, 1, 2, 3, 4, 5 }, 3, -1 },
    };
    for (const Case &c : cases) {
        // Each case loads the same six paths into a new dialog, which works because removing
        // entries leaves the files on disk.
        auto d = dialog();
        files->files = paths;
        d->addFiles();
        auto *list = child<QListWidget>(*d, "listFiles");
        ASSERT_EQ(list->count(), 6) << c.name;
        // NoUpdate moves the current row without selecting it. Otherwise row 4 of the first case
        // would be selected too and be removed with the others.
        list->setCurrentRow(c.current, QItemSelectionModel::NoUpdate);
        for (const int row : c.selected)
            list->item(row)->setSelected(true);
        // The expected text is worked out before the click, while all six items still exist.
        // Comparing it as well as the row catches a right row number that holds the wrong entry.
        const QString expected = c.expected < 0 ? QString() : [&] {
            QStringList left;
            for (int row = 0; row < 6; ++row)
                if (std::find(c.selected.begin(), c.selected.end(), row) == c.selected.end())
                    left << list->item(row)->text();
            return left.at(c.expected);
        }();
        child<QPushButton>(*d, "butRemoveFile")->click();
        EXPECT_EQ(list->count(), 6 - int(c.selected.size())) << c.name;
        EXPECT_EQ(list->currentRow(), c.expected) << c.name;
        // With everything removed there is no current item, and the empty string stands for that
        // on both sides.
        EXPECT_EQ(list->currentItem() ? list->currentItem()->text() : QString(), expected) << c.name;
        EXPECT_TRUE(list->selectedItems().isEmpty()) << c.name;
    }
}
