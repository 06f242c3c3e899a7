/*
 * Builds the export settings dialogs and checks what they list, what they refuse and which keys
 * they give back. The fixture writes a raw file that holds just a vessel configuration; recorded()
 * reads it back, and the S7K and XTF dialogs fill their lists from it. The tests put stored values
 * into AdvancedSettings, build a dialog, change widgets found by object name where needed, and
 * read exportSettings() again. Refusals go to a RecordingPrompt, whose texts are then compared, so
 * accept() does not wait for a user.
 */
#include "ExportTestSupport.h"
#include "testing/RecordingPrompt.h"

#include "export/DiaExportASCIISettings.h"
#include "export/DiaExportRecordDumpSettings.h"
#include "export/DiaExportS7kSettings.h"
#include "export/DiaExportXTFSettings.h"
#include "export/ExporterBinaryDumpSettings.h"
#include "export/ExporterXTFSettings.h"

#include "decode/formats/StreamDef.h"
#include "decode/registry/FileUtilities.h"
#include "decode/widgets/streams/SetupStreamDefsWidget.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace GenericExport;

namespace {

template <typename System> std::shared_ptr<System> system(int id, const QString &name)
{
    auto s = std::make_shared<System>();
    s->setId(id);
    s->setName(name);
    return s;
}

// Finds a widget by object name and type, both of which have to match. A widget renamed in a
// dialog is reported here with the name that was looked for.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QStringList texts(const QComboBox &combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

class ExportSettingsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName("TarvelinTest");
        QCoreApplication::setApplicationName("ExportSettingsDialogsTest");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Keeps what is stored through a default QSettings in the temporary folder, so a test
        // neither reads nor changes the user's own settings. It has to come before a dialog is
        // built.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());

        configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
        Tvl::SurveyConfig::Vehicle &vehicle = configuration.vehicles.first();
        vehicle.getSystems().append(system<Tvl::SurveyConfig::SystemPositioning>(1, "GPS"));
        auto gyro = system<Tvl::SurveyConfig::SystemMotion>(2, "Gyro");
        // The flags decide which list a motion system appears in: Gyro has just the third one and
        // shows up for heading, MRU has the other three and shows up for motion.
        gyro->setObservationsEnabled(false, false, true, false);
        vehicle.getSystems().append(gyro);
        auto mru = system<Tvl::SurveyConfig::SystemMotion>(3, "MRU");
        mru->setObservationsEnabled(true, true, false, true);
        // With state 0 the dialog lists it as "MRU[NOT ACTIVE]", but it can still be chosen.
        mru->setState(0);
        vehicle.getSystems().append(mru);
        // One system with two heads, which recorded() splits into "Sonar[1]" and "Sonar[2]".
        auto dual = std::make_shared<Tvl::SurveyConfig::SystemMultibeam>(
            Tvl::SurveyConfig::MbeManufacturerGeneric, Tvl::SurveyConfig::MbeModelSeparateDual);
        dual->setId(4);
        dual->setName("Sonar");
        vehicle.getSystems().append(dual);
        auto sbe = system<Tvl::SurveyConfig::SystemSbe>(5, "Echo");
        // Gives the label "Echo[No Raw Samples]" and, since this is the one single-beam system, a
        // disabled sub-bottom box in the XTF dialog.
        sbe->setTraceEnabled(false);
        vehicle.getSystems().append(sbe);
        settings.InputFiles << folder.filePath("line.tvlraw");
        ASSERT_TRUE(ExportTest::writeRawFile(settings.InputFiles.first(), 1700000000.0, configuration, {}));
    }

    // As the export dialog opens it: multibeam heads split.
    Tvl::SurveyConfig::SurveyConfiguration recorded() const
    {
        const auto loaded = Tvl::Decode::surveyConfigurationFromRawFile(settings.InputFiles.first(), true, false);
        EXPECT_NE(loaded, nullptr);
        // A failed load yields an empty configuration, so the test fails on its checks and not on
        // a null pointer.
        return loaded != nullptr ? *loaded : Tvl::SurveyConfig::SurveyConfiguration();
    }

    QTemporaryDir folder;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    ExportSettings settings;
    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>();
};

} // namespace

TEST_F(ExportSettingsDialogsTest, SevenKDialogLeavesOnlyItsOwnKeys)
{
    // A key of another export format, which has to be gone from the result.
    settings.AdvancedSettings.insert("AddHeader", true);
    settings.AdvancedSettings.insert("PosSysID", 77); // no longer configured
    settings.AdvancedSettings.insert("MruSystemID", 3);
    DiaExportS7kSettings dialog(settings, recorded());
    EXPECT_EQ(dialog.windowTitle(), "Export Reson 7K");
    // A stored system that is gone selects the first, and the created records stay chosen.
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbPos")->isChecked());
    EXPECT_TRUE(child<QComboBox>(dialog, "cmbPos")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbHeadingRaw")->isChecked());
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbHeading")->isEnabled());
    EXPECT_EQ(texts(*child<QComboBox>(dialog, "cmbHeading")), QStringList { "Gyro" });
    EXPECT_EQ(texts(*child<QComboBox>(dialog, "cmbMru")), QStringList { "MRU[NOT ACTIVE]" });
    const ExportSettings result = dialog.exportSettings();
    EXPECT_EQ(result.AdvancedSettings.keys(), (QStringList { "GyroSystemID", "MruSystemID", "PosSysID" }));
    // The stored 77 has given way to the first positioning system, GPS with ID 1. A GyroSystemID
    // of 0 means that no heading system is chosen, which matches the raw heading button above,
    // while the inactive MRU keeps its stored 3.
    EXPECT_EQ(result.AdvancedSettings.value("PosSysID").toInt(), 1);
    EXPECT_EQ(result.AdvancedSettings.value("GyroSystemID").toInt(), 0);
    EXPECT_EQ(result.AdvancedSettings.value("MruSystemID").toInt(), 3);
}

TEST_F(ExportSettingsDialogsTest, XtfDialogListsHeadsAndRefusesTheSameHeadTwice)
{
    ExporterXTFSettings xtf;
    xtf.ExportSbp = true;
    xtf.ExportSbe = true;
    settings.AdvancedSettings = xtf.toMap();
    DiaExportXTFSettings dialog(settings, recorded(), nullptr, prompt);
    auto *head1 = child<QComboBox>(dialog, "cmbMbe1");
    auto *head2 = child<QComboBox>(dialog, "cmbMbe2");
    EXPECT_EQ(texts(*head1), (QStringList { "Sonar[1]", "Sonar[2]" }));
    EXPECT_EQ(texts(*head2), (QStringList { "<Not Exported>", "Sonar[1]", "Sonar[2]" }));
    EXPECT_EQ(texts(*child<QComboBox>(dialog, "cmbSbe1")), QStringList { "Echo[No Raw Samples]" });
    // No single-beam system records traces: sub-bottom export is off whatever was stored.
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbStoreSbp")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbStoreSbp")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(dialog, "cbStoreSbe")->isChecked());

    // Index 0 of the second list is "<Not Exported>", so index 1 is "Sonar[1]", the head that the
    // first list has selected.
    head2->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(prompt->shown,
        QStringList { "The same multibeam system is selected for both heads. This is not allowed." });
    EXPECT_EQ(prompt->titles, QStringList { "Export XTF" });
    // Rejected is also the result of a dialog that was not closed yet, so it takes the prompt's
    // text as well to show that accept() was turned down.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    head2->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QVariantMap map = dialog.exportSettings().AdvancedSettings;
    EXPECT_EQ(map.size(), 11);
    EXPECT_FALSE(map.value("ExportSbp").toBool());
    EXPECT_TRUE(map.value("ExportSbe").toBool());
    // 0 stands for a head that is not exported, so the first head needs an ID other than 0.
    EXPECT_EQ(map.value("MbeSystemID2").toInt(), 0);
    EXPECT_NE(map.value("MbeSystemID1").toInt(), 0);
}

TEST_F(ExportSettingsDialogsTest, AsciiDialogNeedsItemTriggeredStreams)
{
    DiaExportASCIISettings empty(settings, nullptr, prompt);
    empty.accept();
    EXPECT_EQ(prompt->shown, QStringList { "Please define at least one format." });
    EXPECT_EQ(empty.result(), QDialog::Rejected);

    Tvl::Decode::Fmt::StreamDef timed;
    timed.trigger().flags = Tvl::Decode::Fmt::StreamTrigger::Timed;
    // An active stream passes once OnItem is among its flags, even next to Timed; an inactive one
    // passes with Timed alone.
    const struct
    {
        bool active;
        quint64 flags;
        bool accepted;
    } cases[] = { { true, Tvl::Decode::Fmt::StreamTrigger::Timed, false },
        { false, Tvl::Decode::Fmt::StreamTrigger::Timed, true },
        { true, Tvl::Decode::Fmt::StreamTrigger::Timed | Tvl::Decode::Fmt::StreamTrigger::OnItem, true } };
    for (const auto &c : cases) {
        Tvl::Decode::Fmt::StreamDef stream;
        stream.setActive(c.active);
        stream.trigger().flags = c.flags;
        ExportSettings withStream = settings;
        withStream.AdvancedSettings = Tvl::Decode::Fmt::writeStreamDefs({ stream });
        // The dialogs of this test share one prompt, so the messages of the previous one have to
        // go first.
        prompt->shown.clear();
        DiaExportASCIISettings dialog(withStream, nullptr, prompt);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(prompt->shown.isEmpty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(prompt->shown.first(),
                "Sorry, Currently only triggering on update of a data item is supported.");
        }
        // The stream is given back whether or not it is active, and even when accept() was
        // refused.
        EXPECT_EQ(dialog.exportSettings().AdvancedSettings.value("StreamDef_Count").toInt(), 1);
    }
}

TEST_F(ExportSettingsDialogsTest, RecordDumpDialogStoresFieldsInWritingOrder)
{
    ExporterBinaryDumpSettings dump;
    dump.Separator = "#"; // not offered
    settings.AdvancedSettings = dump.toMap();
    settings.AdvancedSettings.insert("PosSysID", 1);
    DiaExportRecordDumpSettings dialog(settings);
    auto *separator = child<QComboBox>(dialog, "cmbSep");
    // A stored separator that the list does not offer falls back to the comma, so "," replaces "#"
    // in the map read below.
    EXPECT_EQ(separator->currentText(), "COMMA");
    // Cleared first, so that the two ticks set afterwards decide the field list, whatever the
    // defaults are.
    for (const char *name : { "cbArrDate", "cbArrTime", "dbDeviceName", "cbPortName", "cbByteCount" })
        child<QCheckBox>(dialog, name)->setChecked(false);
    child<QCheckBox>(dialog, "cbPortName")->setChecked(true);
    child<QCheckBox>(dialog, "cbByteCount")->setChecked(true);
    EXPECT_FALSE(child<QGroupBox>(dialog, "gbHeader")->isChecked());
    const QVariantMap map = dialog.exportSettings().AdvancedSettings;
    ExporterBinaryDumpSettings read;
    ASSERT_TRUE(read.fromMap(map));
    // 5 stands before 4, so the fields must not be sorted by number on the way into or out of the
    // map.
    EXPECT_EQ(read.Fields, (std::vector<int> { 5, 4 }));
    EXPECT_FALSE(read.AddHeader);
    EXPECT_EQ(read.Separator, ",");
    // The dialog builds its map from its own keys, so the foreign one put in above does not come
    // back.
    EXPECT_FALSE(map.contains("PosSysID"));
}
