/*
 * Exercises the bucket angle widgets and the calculations behind them without showing a window:
 * flow calibration, the calibration dialog, the online display, the shape editor, the triangle
 * check and the setup page. Settings go in as the map that BucketAngleSetup writes, and status
 * values arrive as worker messages, so the tests cover the map keys as well as the display.
 * Results are read back from child widgets found by object name, from signal spies, or from the
 * settings that are stored. Two subclasses replace the blocking message boxes by lists of the
 * texts they would have shown.
 */
#include "BucketAngleOnlineWidget.h"
#include "BucketAngleSetupWidget.h"
#include "BucketAngleWorker.h"
#include "DiaFlowMeterCalibrate.h"
#include "FlowCalibration.h"
#include "ShapeTriangleCheck.h"
#include "widgetParams.h"

#include "acquisition/timing/ClockAccess.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/SteppedClock.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::OrvixShared::DriverMessage;

namespace {

// Builds an already averaged calibration point. Only the mean and the open or closed state vary in
// the calculation tests, so the count is fixed at 1.
FlowCalibrationPoint point(double mean, bool open)
{
    FlowCalibrationPoint p;
    p.Mean = mean;
    p.IsOpen = open;
    p.Count = 1;
    return p;
}

// Wraps a setup in the record that the widgets load from. Each call takes a snapshot of the map,
// so a test that changes its setup afterwards has to call this again.
Tvl::SurveyConfig::Devices::sDriverSettings record(const BucketAngleSetup &setup)
{
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.detailedSettings = setup.toMap();
    return settings;
}

// Packs a status the way the worker sends it. The type 1 is the device id that the tests pass to
// applyConfiguration, and the subtype tells the widget how to read the payload.
DriverMessage status(const BucketAngleStatus &s)
{
    DriverMessage message(1);
    message.setSubType(BucketAngleWorker::CodeStatus);
    message.payload() = s.toMap();
    return message;
}

template <class T> T *child(QWidget &widget, const char *name)
{
    T *found = widget.findChild<T *>(QLatin1String(name));
    // An ASSERT is only possible in a function returning void, so this reports the missing name
    // and still returns the null pointer. Callers dereference it at once, so renaming a widget
    // means changing the name here too.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Answers the dialog's yes/no questions from a field instead of opening a modal box, which would
// block the test run.
class AnsweringDialog : public DiaFlowMeterCalibrate
{
public:
    using DiaFlowMeterCalibrate::DiaFlowMeterCalibrate;
    QStringList asked;
    // The reply given to the next question; a test may change it between two calls of accept().
    bool answer = true;

protected:
    bool askYesNo(const QString &question, bool) override
    {
        asked << question;
        return answer;
    }
};

// Collects error texts instead of showing them, so a refusal can be checked word for word and does
// not wait for a click.
class QuietSetupWidget : public BucketAngleSetupWidget
{
public:
    QStringList errors;

protected:
    void showError(const QString &text) override { errors << text; }
};

} // namespace

// By hand: scale = (4.286 - 2.608) / (2000 - 1000), offset = 4.286 / scale - 2000.
TEST(FlowCalibrationTest, FullCalibration)
{
    // Both orders must give the same positive scale: the larger mean is paired with the longer
    // length, whichever bucket state it was acquired in. Check: (1000 + 554.2312) * 0.001678 =
    // 2.608, the minimum length.
    for (bool swapped : { false, true }) {
        const FlowCalibration result = FlowCalibration::compute(
            { point(swapped ? 2000 : 1000, false), point(swapped ? 1000 : 2000, true) }, 2.608,
            4.286, 1.0, 1.0);
        EXPECT_TRUE(result.full);
        EXPECT_NEAR(result.scale, 0.001678, 1e-12);
        EXPECT_NEAR(result.offset, 554.2312, 1e-4);
    }
    // Two equal means leave a difference of 0 to divide by, so the result has to fall back to
    // offset 0 and scale 1.
    const FlowCalibration equal = FlowCalibration::compute(
        { point(1500, false), point(1500, true) }, 2.608, 4.286, 1.0, 1.0);
    EXPECT_EQ(equal.offset, 0.0);
    EXPECT_EQ(equal.scale, 1.0);
}

TEST(FlowCalibrationTest, OffsetOnly)
{
    // Closed points alone are matched with the maximum length. Their mean is (3.0 + 3.2) / 2 = 3.1
    // and the two scale factors multiply to 0.5 * 2.0 = 1.0, which gives the offset 4.2 - 3.1 =
    // 1.1.
    const FlowCalibration closed
        = FlowCalibration::compute({ point(3.0, false), point(3.2, false) }, 2.6, 4.2, 0.5, 2.0);
    EXPECT_FALSE(closed.full);
    EXPECT_TRUE(closed.usedMaximum);
    EXPECT_NEAR(closed.offset, 4.2 / 1.0 - 3.1, 1e-12);
    EXPECT_TRUE(closed.question(0.0, 2.0).contains(QStringLiteral("(Maximum Length)")));
    // Open points alone are matched with the minimum length instead: 2.6 - 3.0 = -0.4, the number
    // the question shows with four decimals.
    const FlowCalibration open = FlowCalibration::compute({ point(3.0, true) }, 2.6, 4.2, 1.0, 1.0);
    EXPECT_FALSE(open.usedMaximum);
    EXPECT_NEAR(open.offset, 2.6 - 3.0, 1e-12);
    EXPECT_TRUE(open.question(0.0, 1.0).endsWith(
        QStringLiteral("Used length: 2.60(Minimum Length).\n The new offset = -0.4000.\n\nApply "
                       "Calibration Now?")));
    // A scale factor of 0 would be a divisor here, so the offset stays 0.
    const FlowCalibration noScale
        = FlowCalibration::compute({ point(3.0, true) }, 2.6, 4.2, 0.0, 1.0);
    EXPECT_EQ(noScale.offset, 0.0);
}

TEST(DiaFlowMeterCalibrateTest, ThreeValuesMakeAPointAndApplyAsks)
{
    BucketAngleSetup setup;
    setup.Type = 2;
    // The last argument is the number of flow values averaged into one point, here 3.
    AnsweringDialog dialog(setup, 0, 1.0, 0.0, 3);
    EXPECT_EQ(child<QPushButton>(dialog, "btnAcquireClosed")->text(),
        QStringLiteral("Calibrate Bucket Closed"));
    EXPECT_TRUE(
        child<QGroupBox>(dialog, "gbAcquisition")->title().endsWith(QStringLiteral(" Bucket")));
    dialog.addFlowValue(5.0); // not acquiring
    EXPECT_TRUE(dialog.points().isEmpty());
    dialog.startClosed();
    // While one bucket state is being acquired the other button is locked, so values of the two
    // states cannot mix in one point.
    EXPECT_FALSE(child<QPushButton>(dialog, "btnAcquireOpen")->isEnabled());
    // The third value completes the point and ends the acquisition. The deviations are 0, 1 and
    // -1, so the standard deviation is sqrt(2 / (3 - 1)) = 1, that is, with n - 1 as divisor.
    for (double v : { 1000.0, 1001.0, 999.0 })
        dialog.addFlowValue(v);
    ASSERT_EQ(dialog.points().size(), 1);
    EXPECT_EQ(dialog.points()[0].Count, 3);
    EXPECT_DOUBLE_EQ(dialog.points()[0].Mean, 1000.0);
    EXPECT_DOUBLE_EQ(dialog.points()[0].StdDev, 1.0);
    EXPECT_EQ(child<QLabel>(dialog, "lbCalibrateStatus")->text(),
        QStringLiteral("Press Button below to start acquiring data"));
    // The field shows the latest single value, not the mean of 1000.
    EXPECT_EQ(child<QLineEdit>(dialog, "edtActual")->text(), QStringLiteral("999.00"));

    // The second state supplies the other mean, 2000, and with it the dialog has what a full
    // calibration needs. The numbers are those of the FullCalibration test, so the same scale and
    // offset are expected.
    dialog.startOpen();
    for (double v : { 2000.0, 2000.0, 2000.0 })
        dialog.addFlowValue(v);
    dialog.answer = false;
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0); // Cancel in the question keeps it open
    ASSERT_EQ(dialog.asked.size(), 1);
    EXPECT_TRUE(dialog.asked[0].startsWith(
        QStringLiteral("There is enough data for a full calibration.\n")));
    dialog.answer = true;
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialog.useScaleFactor());
    EXPECT_NEAR(dialog.newScaleFactor(), 0.001678, 1e-12);
    EXPECT_NEAR(dialog.newOffset(), 554.2312, 1e-4);
}

// The system time steps back an hour, or forward a day, while a point is acquired: its period is
// the time that passed, its start the time it began.
TEST(DiaFlowMeterCalibrateTest, APointsPeriodIsTheTimeThatPassedAcrossAStepOfTheSystemTime)
{
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        Tvl::Testing::SteppedClock clock;
        BucketAngleSetup setup;
        setup.Type = 2;
        AnsweringDialog dialog(setup, 0, 1.0, 0.0, 3);
        const double started = Tvl::OrvixShared::currentClockTime();
        dialog.startClosed();
        // The step falls between the start and the first value. Taken from the system time, the
        // period would come out as -3596 s or 86404 s instead of 4 s.
        clock.stepWall(step);
        clock.pass(4.0);
        for (double v : { 1000.0, 1001.0, 999.0 })
            dialog.addFlowValue(v);
        ASSERT_EQ(dialog.points().size(), 1);
        EXPECT_NEAR(dialog.points()[0].Period, 4.0, 0.5);
        EXPECT_NEAR(dialog.points()[0].StartTime, started, 0.5);
    }
}

TEST(DiaFlowMeterCalibrateTest, CancelWithoutPointsClosesAtOnce)
{
    // With no points there is nothing to apply or to lose, so OK is disabled and cancelling asks
    // no question.
    AnsweringDialog dialog(BucketAngleSetup(), 0, 1.0, 0.0, 10);
    EXPECT_FALSE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog.reject();
    EXPECT_TRUE(dialog.asked.isEmpty());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

TEST(BucketAngleOnlineWidgetTest, StatusDisplay)
{
    BucketAngleSetup setup;
    setup.Type = 2;
    BucketAngleOnlineWidget widget;
    widget.applyConfiguration(1, record(setup), {}, {});
    EXPECT_TRUE(child<QGroupBox>(widget, "gbData")->title().endsWith(QStringLiteral("(\u2013)")));
    EXPECT_EQ(child<QLineEdit>(widget, "edtCylinderLength")->text(), QStringLiteral("0.0000 m"));
    // Before any status the length is 0, which lies outside the cylinder's range, so the field is
    // already marked by a style sheet.
    EXPECT_FALSE(child<QLineEdit>(widget, "edtCylinderLength")->styleSheet().isEmpty());
    EXPECT_EQ(child<QLineEdit>(widget, "edtBucketAngle")->text(), QStringLiteral("0.00\u00b0"));
    // isHidden() tells whether a widget was hidden explicitly. isVisible() would be false for
    // every child here, because the window itself is never shown.
    EXPECT_TRUE(child<QLineEdit>(widget, "edtSelShape")->isHidden());
    EXPECT_EQ(child<QLineEdit>(widget, "edtCalTime")->text(), QStringLiteral("<Unknown>"));
    EXPECT_EQ(child<QGroupBox>(widget, "gbCalibration")->title(),
        QStringLiteral("Calibration [Auto Active]"));

    // The spy is attached before the first status, so it sees the raw value the widget passes on.
    // That value stays 1234.6, while the display rounds it to 1235.
    QSignalSpy flow(&widget, &BucketAngleOnlineWidget::flowDataReceived);
    BucketAngleStatus s;
    s.RawFlowCounterObs = 1234.6;
    s.CylinderLength = 3.2;
    s.BucketAngleAbsolute = 12.5;
    // The displayed offset is the sum of the configured and the local one: 1.0 + 0.25 = 1.2500.
    s.CmOConfig = 1.0;
    s.LastCmOLocal = 0.25;
    widget.receiveWorkerMessage(status(s));
    EXPECT_EQ(child<QLineEdit>(widget, "edtFlowPulseCounter")->text(), QStringLiteral("1235"));
    EXPECT_EQ(child<QLineEdit>(widget, "edtCylinderLength")->text(), QStringLiteral("3.2000 m"));
    EXPECT_TRUE(child<QLineEdit>(widget, "edtCylinderLength")->styleSheet().isEmpty());
    EXPECT_EQ(child<QLineEdit>(widget, "edtBucketAngle")->text(), QStringLiteral("12.50\u00b0"));
    EXPECT_EQ(child<QLineEdit>(widget, "edtCalCmO")->text(), QStringLiteral("1.2500"));
    ASSERT_EQ(flow.count(), 1);
    EXPECT_DOUBLE_EQ(flow.at(0).at(0).toDouble(), 1234.6);
    // 2.6 lies just below the default minimum of 2.608, so the mark comes back; 4.286, tried next,
    // must clear it again.
    s.CylinderLength = 2.6;
    widget.receiveWorkerMessage(status(s));
    EXPECT_FALSE(child<QLineEdit>(widget, "edtCylinderLength")->styleSheet().isEmpty());
    s.CylinderLength = 4.286;
    widget.receiveWorkerMessage(status(s));
    EXPECT_TRUE(child<QLineEdit>(widget, "edtCylinderLength")->styleSheet().isEmpty());
    widget.receiveWorkerMessage(status(s));
    EXPECT_TRUE(child<QGroupBox>(widget, "gbData")->title().endsWith(QStringLiteral("(\u2013)")));
}

TEST(BucketAngleOnlineWidgetTest, ShapesAndReZeroing)
{
    BucketAngleSetup setup;
    setup.Type = 3;
    // A default setup already holds one shape, so Big becomes index 1 and is listed as [2]: the
    // list counts from 1, the index from 0.
    ShapeParameters big;
    big.name = QStringLiteral("Big");
    setup.shapes.append(big);
    setup.shapes.append(ShapeParameters());
    BucketAngleOnlineWidget widget;
    widget.applyConfiguration(1, record(setup), {}, {});
    auto *shapes = child<QComboBox>(widget, "cmbShapeSelection");
    EXPECT_EQ(shapes->itemText(0), QStringLiteral("[1] Grab1"));
    EXPECT_EQ(shapes->itemText(1), QStringLiteral("[2] Big"));
    EXPECT_FALSE(child<QGroupBox>(widget, "gbShapeSelection")->isHidden());
    BucketAngleStatus s;
    s.ShapeIndex = 1;
    widget.receiveWorkerMessage(status(s));
    EXPECT_EQ(child<QLineEdit>(widget, "edtSelShape")->text(), QStringLiteral("Big"));
    // The setup has three shapes, so index 5 has no name. The widget has to report the bad index
    // rather than read past the list.
    s.ShapeIndex = 5;
    widget.receiveWorkerMessage(status(s));
    EXPECT_EQ(child<QLineEdit>(widget, "edtSelShape")->text(),
        QStringLiteral("Invalid Shape Index (5)!!"));

    // Attached only now, so that just the choice made by hand is counted. That choice goes to the
    // worker and is also kept in the online settings, from which a later start can restore it.
    QSignalSpy sent(&widget, &BucketAngleOnlineWidget::sendWorkerMessage);
    shapes->setCurrentIndex(1);
    ASSERT_EQ(sent.count(), 1);
    const auto message = sent.at(0).at(0).value<DriverMessage>();
    EXPECT_EQ(message.type(), 1);
    EXPECT_EQ(message.subType(), BucketAngleWorker::CodeShape);
    EXPECT_EQ(message.payload().value(QStringLiteral("SHAPE_INDEX")).toInt(), 1);
    EXPECT_EQ(widget.getOnlineSettings().value(QStringLiteral("LastShapeIndex")).toInt(), 1);

    BucketAngleOnlineState reZeroed;
    reZeroed.LocalCmO = -0.01;
    reZeroed.LastCalibrationTime = 1000.0;
    // The worker leaves this count at 0 in its own state. The widget must take over the offset and
    // the time but keep its own count of 10.
    reZeroed.CalibrateAcquireCount = 0;
    DriverMessage automatic(1);
    automatic.setSubType(BucketAngleWorker::CodeAutoCalibration);
    automatic.payload() = reZeroed.toMap();
    widget.receiveWorkerMessage(automatic);
    const QVariantMap kept = widget.getOnlineSettings();
    EXPECT_DOUBLE_EQ(kept.value(QStringLiteral("LocalCmO")).toDouble(), -0.01);
    EXPECT_EQ(kept.value(QStringLiteral("CalibrateAcquireCount")).toInt(), 10);
    // The age is the status time minus the calibration time: 1065.5 - 1000 = 65.5 s, shown as
    // 01:05.500.
    s.UpdateTime = 1065.5;
    s.ShapeIndex = 0;
    widget.receiveWorkerMessage(status(s));
    EXPECT_EQ(child<QLineEdit>(widget, "edtCalTime")->text(), QStringLiteral("01:05.500 ago"));

    // When an observation selects the shape, choosing by hand would compete with it. The group is
    // hidden, and even a change of the combo box made in code sends nothing.
    setup.ShapeSelObsID = 7;
    BucketAngleOnlineWidget observed;
    observed.applyConfiguration(1, record(setup), {}, {});
    EXPECT_TRUE(child<QGroupBox>(observed, "gbShapeSelection")->isHidden());
    QSignalSpy none(&observed, &BucketAngleOnlineWidget::sendWorkerMessage);
    child<QComboBox>(observed, "cmbShapeSelection")->setCurrentIndex(1);
    EXPECT_EQ(none.count(), 0);
}

TEST(ShapeEditorTest, ClipboardAndFieldsPerType)
{
    ShapeParameters shape;
    EXPECT_TRUE(shape.toText().startsWith(QStringLiteral("Name\t\nAB\t0.70460\n")));
    shape.name = QStringLiteral("Wide");
    // More decimals than the editor keeps: after copying and pasting, the value reads 4.1235.
    shape.DGMax = 4.1234567;
    widgetParams editor;
    editor.showShape(shape);
    editor.copyShape();
    widgetParams other;
    other.pasteShape();
    EXPECT_EQ(other.readShape().name, QStringLiteral("Wide"));
    EXPECT_DOUBLE_EQ(other.readShape().DGMax, 4.1235);
    // A text that does not describe a complete, valid shape must leave all fields as they were, so
    // the name is still Wide.
    QApplication::clipboard()->setText(QStringLiteral("Name\tA,B\nAB\t1"));
    other.pasteShape();
    EXPECT_EQ(other.readShape().name, QStringLiteral("Wide"));
    ShapeParameters read;
    // Even one extra line break at the end makes the text invalid; the format is read strictly.
    EXPECT_FALSE(read.fromText(shape.toText() + QLatin1Char('\n')));

    // Each sensor type uses its own part of the dimensions, and the editor hides the others. Types
    // 4 and 0 are compared because they differ in nearly all the fields checked here.
    editor.setSensorType(4, false);
    EXPECT_FALSE(editor.findChild<QWidget *>(QStringLiteral("spDGMin"))->isHidden());
    EXPECT_TRUE(editor.findChild<QWidget *>(QStringLiteral("spAB"))->isHidden());
    EXPECT_FALSE(editor.findChild<QWidget *>(QStringLiteral("spScaleFactor"))->isHidden());
    EXPECT_TRUE(editor.findChild<QWidget *>(QStringLiteral("edtDescription"))->isHidden());
    EXPECT_TRUE(editor.findChild<QWidget *>(QStringLiteral("lbNote"))->isHidden());
    editor.setSensorType(0, true);
    EXPECT_FALSE(editor.findChild<QWidget *>(QStringLiteral("lbNote"))->isHidden());
    EXPECT_FALSE(editor.findChild<QWidget *>(QStringLiteral("spEAtoArm"))->isHidden());
    EXPECT_TRUE(editor.findChild<QWidget *>(QStringLiteral("spEG"))->isHidden());
    EXPECT_FALSE(editor.findChild<QWidget *>(QStringLiteral("edtDescription"))->isHidden());
}

TEST(ShapeTriangleTest, Requirements)
{
    ShapeParameters shape;
    shape.ED = 1.0;
    shape.EG = 1.0;
    shape.DGMax = 2.5;
    // The two sides must together exceed the longest cylinder, and 1.0 + 1.0 > 2.5 fails. With 1.9
    // and 0.5 below, 2.0 > 1.9 and 1.5 > 1.0 both hold.
    EXPECT_EQ(failedTriangleRequirement(shape), QStringLiteral("EG + DE > DG Max"));
    shape.DGMax = 1.9;
    shape.DGMin = 0.5;
    EXPECT_TRUE(failedTriangleRequirement(shape).isEmpty());
    // The comparison is strict: 1.0 + 0.0 equals 1.0, a triangle folded flat, and is refused.
    shape.DGMin = 0.0;
    EXPECT_EQ(failedTriangleRequirement(shape), QStringLiteral("EG + DG Min > DE"));
    // Each comparison with NaN is false, so the checks must ask whether a requirement holds, not
    // whether it is broken. The text returned also shows which of the DG Min requirements is
    // tested first.
    shape.DGMin = std::nan("");
    EXPECT_EQ(failedTriangleRequirement(shape), QStringLiteral("EG + DE > DG Min"));
}

TEST(BucketAngleSetupWidgetTest, NewDeviceAndGrabShapes)
{
    QuietSetupWidget widget;
    // Empty settings stand for a newly added device, which has to load with usable defaults.
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    widget.load(1, &settings, {});
    auto *tabs = child<QTabWidget>(widget, "tabWidgetParameters");
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_TRUE(child<QGroupBox>(widget, "gbFlowCal")->isHidden());
    EXPECT_FALSE(child<QLabel>(widget, "lbFlowMeterNotUsed")->isHidden());
    EXPECT_EQ(widget.imagePath(), QStringLiteral(":/Resources/Overview.png"));

    child<QComboBox>(widget, "cmbSensorType")->setCurrentIndex(3);
    EXPECT_EQ(widget.imagePath(), QStringLiteral(":/Resources/grab.png"));
    // The count is set before the box is ticked, so the click has to pick up the 3. Processing
    // events afterwards lets anything the click has posted finish before the tabs are counted.
    child<QSpinBox>(widget, "spShapeCount")->setValue(3);
    child<QCheckBox>(widget, "cbMultipleShapes")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Shape 3"));
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_FALSE(child<QComboBox>(widget, "cmbShapeObs")->isHidden());
    child<QCheckBox>(widget, "cbMultipleShapes")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->count(), 1);
}

TEST(BucketAngleSetupWidgetTest, TriangleRefusalAndStoring)
{
    BucketAngleSetup setup;
    setup.Type = 3;
    setup.shapes[0].ED = 1.0;
    setup.shapes[0].EG = 1.0;
    setup.shapes[0].DGMax = 2.5;
    // Chosen to show how the period is converted: it is edited in whole seconds, and 2.7 is stored
    // as 2.0, cut off rather than rounded.
    setup.SteadyPeriod = 2.7;
    setup.FlowCalMinActive = false;
    setup.FlowCalMaxActive = false;
    Tvl::SurveyConfig::Devices::sDriverSettings settings = record(setup);
    QuietSetupWidget widget;
    widget.load(1, &settings, {});
    bool go = true;
    widget.checkForAccept(&go);
    EXPECT_FALSE(go);
    ASSERT_EQ(widget.errors.size(), 1);
    EXPECT_EQ(widget.errors[0],
        QStringLiteral("Shape 1, triangle Definition is invalid, please fix it.\n"
                       "Failed on requirement:EG + DE > DG Max."));
    // With both automatic calibrations off the steady period has no use, so its field is disabled.
    // Its value is still stored below.
    EXPECT_FALSE(child<QSpinBox>(widget, "spFlowCalSteady")->isEnabled());

    setup.shapes[0].DGMax = 1.9;
    setup.shapes[0].DGMin = 0.5;
    settings = record(setup);
    widget.load(1, &settings, {});
    // go is still false from the refusal, so this also shows that checkForAccept sets it to true
    // itself.
    widget.checkForAccept(&go);
    EXPECT_TRUE(go);
    widget.store(&settings);
    BucketAngleSetup stored;
    ASSERT_TRUE(stored.fromMap(settings.detailedSettings));
    EXPECT_DOUBLE_EQ(stored.SteadyPeriod, 2.0);
    EXPECT_DOUBLE_EQ(stored.shapes[0].DGMax, 1.9);

    // Type 1 has no use for the triangle or for several shapes. The dimensions refused above are
    // accepted, and the three shapes shrink to one, both in the tabs and in the stored settings.
    setup.Type = 1;
    setup.shapes[0].DGMax = 2.5;
    setup.shapes.append(ShapeParameters());
    setup.shapes.append(ShapeParameters());
    settings = record(setup);
    QuietSetupWidget bucket;
    bucket.load(1, &settings, {});
    bucket.checkForAccept(&go);
    EXPECT_TRUE(go);
    EXPECT_TRUE(bucket.errors.isEmpty());
    EXPECT_EQ(child<QTabWidget>(bucket, "tabWidgetParameters")->count(), 1);
    bucket.store(&settings);
    ASSERT_TRUE(stored.fromMap(settings.detailedSettings));
    EXPECT_EQ(stored.shapeCount(), 1);
}
