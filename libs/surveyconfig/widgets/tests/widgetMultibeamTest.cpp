/*
 * Drives the multibeam settings page through its child widgets and checks what it writes back to a
 * SystemMultibeam. A test prepares the system first, loads it into a page, edits or clicks, and
 * then reads a stored copy, so a change made to the system after loading needs another load. The
 * main rule is that a value nobody edited comes back exactly, even where its widget shows it
 * rounded, shows something else or is hidden. Message boxes are answered by a catcher that also
 * records their texts.
 */
#include "MessageBoxCatcher.h"
#include "SystemPageFixture.h"

#include "surveyconfig/widgets/widgetMultibeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class MultibeamPage : public SystemPageFixture<widgetMultibeam, SystemMultibeam>
{
protected:
    // The clipboard belongs to the whole process, so it is emptied here. Otherwise a head copied
    // by one test would still be there for the paste button of the next.
    MultibeamPage()
    {
        // The latency is given in seconds and shown in milliseconds, so 0.25 is what
        // LatencyAndAngleRanges reads as 250.0.
        addSystem(40, QStringLiteral("MBES"), 0.25);
        QApplication::clipboard()->clear();
    }
    // The order is pitch, roll, heading. A roll edit therefore shows up in the middle argument of
    // an expected value.
    static sMountingAngles angles(double pitch, double roll, double heading)
    {
        sMountingAngles mounting;
        mounting.pitch = pitch;
        mounting.roll = roll;
        mounting.heading = heading;
        return mounting;
    }
    // Writes through a reference into the fixture's system, so it has to run before load(). Tests
    // that reach for index 1 set a dual or triple model first, because the model decides how many
    // heads there are.
    void setHead(int index, const sMountingAngles &tx, const sMountingAngles &rx, int txOffset, int rxOffset)
    {
        TransducerSetup &head = system->getTransducer(index);
        head.setTxMounting(tx);
        head.setRxMounting(rx);
        head.setTxOffsetId(txOffset);
        head.setRxOffsetId(rxOffset);
    }
};

TEST_F(MultibeamPage, UntouchedValuesComeBackExactly)
{
    // Angles beyond three decimals, a combined head whose receiver differs, an unlisted
    // location, a source of the system's own and a latency of many digits.
    system->setManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    // The offset ids 99 and 98 belong to no listed location, so the location boxes have no entry
    // for them. They can only survive if the page keeps the loaded id until the user picks
    // another.
    setHead(0, angles(1.234567, -2.345678, 359.9876), angles(0.5, 0.25, 180.125), 99, offsetId("GPS"));
    setHead(1, angles(-0.0001, 0.0002, 12.3456789), angles(0.0, 0.0, 0.0), offsetId("COG"), 98);
    system->getTransducer(0).setSlotId(3);
    system->getTransducer(1).setSlotId(4);
    BackscatterSource snippets;
    snippets.type = 2;
    snippets.recordIds = { 7028, 7058 };
    snippets.description = QStringLiteral("Snippets");
    system->setBackscatterSource(snippets);
    system->setLatency(0.012345);
    // Each pass builds the page anew. A failure prints the flags in decimal: 200 is 0xC8 and 216
    // is 0xD8.
    for (int flags : { 0xC8, 0xD8 }) {
        load(flags);
        const SystemMultibeam result = stored();
        EXPECT_TRUE(result.equals(*system)) << flags;
        // Head 0 is combined, yet its receiver angles differ from the transmitter's. Loading and
        // storing alone must not level them; only an edit does, as the next test shows.
        EXPECT_EQ(result.getTransducer(0).getRxMounting(), system->getTransducer(0).getRxMounting()) << flags;
        EXPECT_EQ(result.getTransducer(0).getTxOffsetId(), 99) << flags;
        EXPECT_EQ(result.getBackscatterSource(), snippets) << flags;
        EXPECT_EQ(result.getLatency(), 0.012345) << flags;
    }
    // Without a driver the device mode's backscatter list is empty and hidden.
    EXPECT_TRUE(child<QComboBox>("cmbBackscatter")->isHidden());
    EXPECT_TRUE(child<QLabel>("lbBackscatter")->isHidden());
}

TEST_F(MultibeamPage, CombinedHeadGivesTheReceiverTheTransmitter)
{
    // No model is set here, so the system keeps its initial one, which ModelInformation reads as
    // the generic combined model.
    setHead(0, angles(1.0, 2.0, 3.0), angles(4.0, 5.0, 6.0), offsetId("Echosounder"), offsetId("GPS"));
    load();
    // isHidden() reports a widget that was hidden itself, so the check does not depend on the
    // whole page being on screen.
    for (const char *name : { "cbAlignedTxRx", "lbLocationRx", "cmbLocationRx", "spRollRx", "lbRxRoll",
             "lbRxHeadingUnit", "lbTransducer", "rbHead1", "rbHead2", "rbHead3" })
        EXPECT_TRUE(child<QWidget>(name)->isHidden()) << name;
    // With one set of values for both directions the labels drop their TX prefix. The aligned
    // model below keeps it for the location only, since there the receiver still has a location of
    // its own.
    EXPECT_EQ(child<QLabel>("lbTxOffsetLocation")->text(), "Offset Location:");
    EXPECT_EQ(child<QLabel>("lbTxRoll")->text(), "Roll Offset:");
    EXPECT_EQ(child<QLabel>("lbTxPitch")->text(), "Pitch Offset:");
    EXPECT_EQ(child<QLabel>("lbTxHeading")->text(), "Heading Offset:");
    // One edit is enough to copy the whole transmitter. The receiver goes from (4, 5, 6) to (1,
    // 2.5, 3) and its location from GPS to Echosounder.
    type("spRollTx", QStringLiteral("2.5"));
    const TransducerSetup head = stored().getTransducer(0);
    EXPECT_EQ(head.getTxMounting(), angles(1.0, 2.5, 3.0));
    EXPECT_EQ(head.getRxMounting(), angles(1.0, 2.5, 3.0));
    EXPECT_EQ(head.getRxOffsetId(), offsetId("Echosounder"));
}

TEST_F(MultibeamPage, AlignedModelIsKeptUntilAnotherIsPicked)
{
    system->setManufacturerModel(MbeManufacturerGeneric, MbeModelSeparateAligned);
    setHead(0, angles(1.0, 2.0, 3.0), angles(1.0, 2.0, 3.0), offsetId("COG"), offsetId("GPS"));
    load();
    auto *model = child<QComboBox>("cmbModel");
    EXPECT_EQ(model->currentText(), "Separate TX/RX");
    // The aligned model has no entry of its own. It appears as the separate model with the check
    // box ticked, so storing has to combine both widgets to get the loaded model back.
    EXPECT_EQ(model->findData(MbeModelSeparateAligned), -1);
    EXPECT_TRUE(child<QCheckBox>("cbAlignedTxRx")->isChecked());
    EXPECT_FALSE(child<QWidget>("cmbLocationRx")->isHidden());
    EXPECT_TRUE(child<QWidget>("spRollRx")->isHidden());
    EXPECT_EQ(child<QLabel>("lbTxOffsetLocation")->text(), "TX Offset Location:");
    EXPECT_EQ(child<QLabel>("lbTxRoll")->text(), "Roll Offset:");
    // Pitch goes from 1 to 7 and the receiver follows to (7, 2, 3). Its location stays GPS,
    // because alignment joins the angles but not the locations.
    type("spPitchTx", QStringLiteral("7"));
    SystemMultibeam result = stored();
    EXPECT_EQ(result.getModel(), MbeModelSeparateAligned);
    EXPECT_EQ(result.getTransducer(0).getRxMounting(), angles(7.0, 2.0, 3.0));
    EXPECT_EQ(result.getTransducer(0).getRxOffsetId(), offsetId("GPS"));
    // Device mode lists single heads only; the first other model is picked.
    EXPECT_EQ(model->findData(MbeModelSeparateDual), -1);
    model->setCurrentIndex(model->findData(MbeModelGenericCombined));
    result = stored();
    EXPECT_EQ(result.getModel(), MbeModelGenericCombined);
    EXPECT_EQ(result.getTransducer(0).getConfiguration(), CombinedTxRx);
}

TEST_F(MultibeamPage, HeadsFollowTheModelAndKeepTheirSlots)
{
    system->setManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedTriple);
    // The slots become 11, 12 and 13, distinct values that show which head each one ended up with.
    for (int i = 0; i < 3; ++i)
        system->getTransducer(i).setSlotId(11 + i);
    // The test picks dual models from the list, so it needs flags that offer them. The aligned
    // test above, with the default flags, finds no dual model there.
    load(0xC8);
    auto *head3 = child<QRadioButton>("rbHead3");
    EXPECT_FALSE(head3->isHidden());
    head3->click();
    auto *model = child<QComboBox>("cmbModel");
    // Head 3 is selected when the model shrinks to two heads. The selection has to move to head 2,
    // or the page would go on editing a head that is gone.
    model->setCurrentIndex(model->findData(MbeModelGenericCombinedDual));
    EXPECT_TRUE(head3->isHidden());
    EXPECT_TRUE(child<QRadioButton>("rbHead2")->isChecked());
    // The detour over a single head is the hard case. The second head disappears and returns, and
    // must still have slot 12 rather than a fresh one.
    model->setCurrentIndex(model->findData(MbeModelGenericCombined));
    EXPECT_TRUE(child<QRadioButton>("rbHead1")->isHidden());
    model->setCurrentIndex(model->findData(MbeModelGenericCombinedDual));
    const SystemMultibeam result = stored();
    // Fatal on purpose, since the lines below read the head at index 1.
    ASSERT_EQ(result.getTransducerCount(), 2);
    EXPECT_EQ(result.getTransducer(0).getSlotId(), 11);
    EXPECT_EQ(result.getTransducer(1).getSlotId(), 12);
}

TEST_F(MultibeamPage, AlignedCheckSpreadsToEveryHead)
{
    system->setManufacturerModel(MbeManufacturerGeneric, MbeModelSeparateDual);
    setHead(0, angles(1.0, 2.0, 3.0), angles(4.0, 5.0, 6.0), offsetId("COG"), offsetId("GPS"));
    setHead(1, angles(7.0, 8.0, 9.0), angles(10.0, 11.0, 12.0), offsetId("COG"), offsetId("GPS"));
    load(0xC8);
    auto *aligned = child<QCheckBox>("cbAlignedTxRx");
    EXPECT_FALSE(aligned->isChecked());
    // The tick is made once for the page but changes both heads. For the second, transmitter (7,
    // 8, 9) and receiver (10, 11, 12) merge into (7, 11, 9) for both.
    aligned->click();
    SystemMultibeam result = stored();
    EXPECT_EQ(result.getTransducer(0).getConfiguration(), SeparateTxRxAligned);
    EXPECT_EQ(result.getTransducer(1).getConfiguration(), SeparateTxRxAligned);
    // The other head: its transmitter's pitch and heading, its receiver's roll.
    EXPECT_EQ(result.getTransducer(1).getTxMounting(), angles(7.0, 11.0, 9.0));
    EXPECT_EQ(result.getTransducer(1).getRxMounting(), angles(7.0, 11.0, 9.0));
    // Unticking only changes the configuration. The merged angles stay, because the earlier
    // separate values are not brought back.
    aligned->click();
    result = stored();
    EXPECT_EQ(result.getTransducer(1).getConfiguration(), SeparateTxRx);
    EXPECT_EQ(result.getTransducer(1).getTxMounting(), angles(7.0, 11.0, 9.0));
}

TEST_F(MultibeamPage, ModelInformation)
{
    load();
    // The catcher has to exist before the click, as a message box with nobody to answer it would
    // hold up the test.
    MessageBoxCatcher catcher(QMessageBox::Ok);
    child<QToolButton>("btnInfo")->click();
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_EQ(catcher.texts.first(),
        "Manufacturer: Generic\nModel: Combined TX/RX\nThis system uses 1 transducer(s)\nNo internal offsets defined");
    // A Kongsberg EM2040C lists its array offsets.
    auto *manufacturer = child<QComboBox>("cmbManufacturer");
    // Changing the manufacturer also replaces the model. EM2040C is current afterwards without
    // being picked.
    manufacturer->setCurrentIndex(manufacturer->findData(MbeManufacturerKongsberg));
    EXPECT_EQ(child<QComboBox>("cmbModel")->currentText(), "EM2040C");
    child<QToolButton>("btnInfo")->click();
    ASSERT_EQ(catcher.texts.size(), 2);
    // Only the beginning is compared, up to the first forward offset, so the test does not fix the
    // offset figures themselves.
    EXPECT_TRUE(catcher.texts.last().startsWith(
        "Manufacturer: Kongsberg\nModel: EM2040C\nThis system uses 1 transducer(s)\nWith internal offsets:\nTX1: Fwd = "))
        << catcher.texts.last().toStdString();
}

TEST_F(MultibeamPage, CopiedHeadPastesIntoTheSelectedHeadOnly)
{
    system->setManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedTriple);
    setHead(1, angles(1.5, 2.5, 3.5), angles(1.5, 2.5, 3.5), offsetId("COG"), offsetId("COG"));
    load(0xC8);
    child<QRadioButton>("rbHead2")->click();
    // The system has three heads, but the copy holds just the selected one, at index 1. That is
    // why a single TransducerSetup element is expected.
    child<QToolButton>("btnCopyMountingAngles")->click();
    const QString text = QApplication::clipboard()->text();
    EXPECT_EQ(text.count(QStringLiteral("<TransducerSetup")), 1) << text.toStdString();
    // The text is an XML fragment without the declaration at its head.
    EXPECT_FALSE(text.startsWith(QStringLiteral("<?xml")));

    // Another system of two heads, head 1 selected.
    SystemMultibeam other;
    other.setManufacturerModel(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    other.getTransducer(0).setTxOffsetId(offsetId("GPS"));
    other.getTransducer(1).setTxMounting(angles(9.0, 9.0, 9.0));
    // A second page is built by hand because the fixture's page shows the system copied from. The
    // system it edits is declared before it and so outlives it.
    widgetMultibeam target(&config, 0xC8, nullptr);
    target.setItem(&other);
    target.show();
    auto *paste = target.findChild<QToolButton *>(QStringLiteral("btnPasteMountingAngles"));
    // The copied head was on the clipboard before this page was made, so the button must look at
    // the clipboard at the start and not only when it changes.
    EXPECT_TRUE(paste->isEnabled());
    MessageBoxCatcher catcher(QMessageBox::Ok);
    paste->click();
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_EQ(catcher.texts.first(),
        "Loaded mounting angles from clipboard.\n[Note that for multiple transducers you must repeat this for each transducer.]");
    SystemMultibeam result = other;
    target.storeItem(&result);
    EXPECT_EQ(result.getTransducer(0).getTxMounting(), angles(1.5, 2.5, 3.5));
    // Pasting takes over the angles only. The copied head was at COG, but the target keeps GPS.
    EXPECT_EQ(result.getTransducer(0).getTxOffsetId(), offsetId("GPS"));
    EXPECT_EQ(result.getTransducer(1).getTxMounting(), angles(9.0, 9.0, 9.0));

    // Text that holds no system disables the button; pasting anyway changes nothing.
    QApplication::clipboard()->setText(QStringLiteral("roll 1 pitch 2"));
    // Nothing but the clipboard was touched, so the page has to follow clipboard changes by
    // itself.
    EXPECT_FALSE(paste->isEnabled());
    // A click on a disabled button does nothing, so the slot is called by name to reach the branch
    // that rejects the text.
    QMetaObject::invokeMethod(&target, "onMountingAnglesPaste");
    ASSERT_EQ(catcher.texts.size(), 2);
    EXPECT_EQ(catcher.texts.last(), "Mounting angles failed to read from clipboard, did you copy the correct info?");
}

TEST_F(MultibeamPage, DeviceModeListsTheDriversSources)
{
    // A device of the fake driver, which offers the plain per-beam intensities only.
    Devices::Device device;
    device.setId(3);
    device.setName(QStringLiteral("Fake"));
    device.setDllName(QStringLiteral("OrvixDrv_FakeFull.dll"));
    config.devices.insertOrReplace(device);
    // The id ties the system to the device inserted above. Both must be in place before load(),
    // since the page takes its source list from that device's driver.
    system->setDeviceId(3);
    load(0xD8);
    auto *backscatter = child<QComboBox>("cmbBackscatter");
    EXPECT_FALSE(backscatter->isHidden());
    ASSERT_EQ(backscatter->count(), 1);
    EXPECT_EQ(backscatter->currentText(), "Per Beam Intensity");
    // With a single entry there is nothing to choose, so the box is shown but locked.
    EXPECT_FALSE(backscatter->isEnabled());
    EXPECT_EQ(stored().getBackscatterSource(), BackscatterSource());
    // A stored source the driver does not offer stays as loaded.
    BackscatterSource snippets;
    snippets.type = 2;
    snippets.recordIds = { 7028 };
    snippets.description = QStringLiteral("Snippets");
    system->setBackscatterSource(snippets);
    load(0xD8);
    // The box shows the only entry it has, although the system holds another source. The display
    // must not be taken for a choice when storing.
    EXPECT_EQ(child<QComboBox>("cmbBackscatter")->currentText(), "Per Beam Intensity");
    EXPECT_EQ(stored().getBackscatterSource(), snippets);
}

TEST_F(MultibeamPage, LatencyAndAngleRanges)
{
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->text(), "250.0");
    // The receiver's heading box ends at 359.99, the other five at 359.999.
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("spHeadingRx")->maximum(), 359.99);
    for (const char *name : { "spHeadingTx", "spPitchTx", "spRollTx", "spPitchRx", "spRollRx" })
        EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(name)->maximum(), 359.999) << name;
    // 12.5 ms divided by 1000 is stored as 0.0125 s.
    type("spLatency", QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(stored().getLatency(), 0.0125);
}

} // namespace

namespace {

TEST_F(MultibeamPage, RestrictedEditorKeepsTheState)
{
    expectRestrictedEditorKeepsTheState();
}

} // namespace
