/*
 * Drives the boulder detection dialog through its named widgets and reads the outcome from
 * parameters() and QSettings. Since the dialog restores its last choices from the settings, the
 * fixture empties them before and after each test. Accepting checks the lengths first and reports
 * a bad pair in a modal message box, which BoxAnswers closes from a timer. Both a successful
 * accept and a cancel store the choices.
 */
#include "areas/DiaBoulderDetection.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the message boxes of a dialog, keeping their texts.
class BoxAnswers
{
public:
    BoxAnswers()
    {
        // A modal box runs its own event loop inside accept(), and the timer keeps firing in that
        // loop. That is how the box gets answered while the test itself is blocked.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The cast yields null when no modal widget is active or when it is not a message box,
            // and the tick then does nothing.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // The text is taken before the click, because the click closes the box.
                texts << box->text();
                box->buttons().value(0)->click();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    // Declared after texts, so it is destroyed first and no tick can reach a list that is already
    // gone.
    QTimer m_timer;
};

class DiaBoulderDetectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }

    // Finds a widget by object name and puts that name in the failure message. ASSERT_NE cannot be
    // used here, as it returns void from a function that has a result.
    template <typename T> static T *child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

} // namespace

TEST_F(DiaBoulderDetectionTest, FormAndDefaults)
{
    // The first flag tells that a selected area exists, the second that an inspection area does;
    // each enables its radio button.
    DiaBoulderDetection dialog(false, true);
    EXPECT_EQ(dialog.windowTitle(), "Boulder Detection");
    EXPECT_EQ(dialog.size(), QSize(547, 625));
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEntireSurvey")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbSelectedArea")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbInspectionArea")->isEnabled());
    const BoulderDetect::BoulderSearchParameters p = dialog.parameters();
    EXPECT_DOUBLE_EQ(p.minWidth, 0.2);
    EXPECT_DOUBLE_EQ(p.maxLength, 2.0);
    EXPECT_DOUBLE_EQ(p.minHeightAboveSeabed, 0.3);
    EXPECT_DOUBLE_EQ(p.contourInterval, 0.01);
    EXPECT_TRUE(p.useMaxLengthWidthRatio);
    EXPECT_DOUBLE_EQ(p.maxLengthWidthRatio, 5.0);
    EXPECT_EQ(p.useNonEllipticalTolerance, 1);
    EXPECT_EQ(p.nonEllipticalTolerancePercentage, 30);
    EXPECT_EQ(p.areaSelection, 1);
    // For the entire survey the search area stays empty instead of holding the survey's bounds.
    EXPECT_TRUE(p.searchArea.isEmpty());

    // A check box switches its spin box.
    child<QCheckBox>(dialog, "cbUseMaxRatio")->click();
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spMaxRatio")->isEnabled());
    EXPECT_FALSE(dialog.parameters().useMaxLengthWidthRatio);
    // Saves a picture only when the variable names a directory, so an ordinary run writes no file.
    const QByteArray shots = qgetenv("TVL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        dialog.show();
        dialog.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("DiaBoulderDetection.png"));
    }
}

TEST_F(DiaBoulderDetectionTest, WidthMustStayBelowTheLength)
{
    DiaBoulderDetection dialog(false, false);
    dialog.show();
    // Equal to the default maximum length of 2.0: the check is strict, so equal values are refused
    // as well.
    child<QDoubleSpinBox>(dialog, "spMinWidth")->setValue(2.0);
    // Must exist before accept(), which does not return until its message box is closed.
    BoxAnswers answers;
    dialog.accept();
    EXPECT_EQ(
        answers.texts, QStringList { "The Maximum length must be larger than the minimum width" });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A refused accept stores nothing, so the bad width cannot come back in the next dialog.
    EXPECT_FALSE(QSettings().contains("DiaBoulderDetection/MinWidth"));
    child<QDoubleSpinBox>(dialog, "spMinWidth")->setValue(1.99);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(QSettings().value("DiaBoulderDetection/MinWidth").toDouble(), 1.99);
}

TEST_F(DiaBoulderDetectionTest, StoredChoicesComeBackAndCancelStoresToo)
{
    {
        // The selected area must be offered here, or its stored choice could not be restored
        // below.
        DiaBoulderDetection dialog(true, false);
        child<QRadioButton>(dialog, "rbSelectedArea")->setChecked(true);
        child<QDoubleSpinBox>(dialog, "spMaxLength")->setValue(3.5);
        child<QSpinBox>(dialog, "spShapeTolerance")->setValue(50);
        dialog.reject();
    }
    QSettings settings;
    EXPECT_EQ(settings.value("DiaBoulderDetection/AreaSelection").toInt(), 3);
    {
        DiaBoulderDetection again(true, false);
        EXPECT_EQ(again.parameters().areaSelection, 3);
        EXPECT_DOUBLE_EQ(again.parameters().maxLength, 3.5);
        EXPECT_EQ(again.parameters().nonEllipticalTolerancePercentage, 50);
    }
    // Without a selected area now: the entire survey.
    DiaBoulderDetection without(false, false);
    // The stored 3 needs a selected area; without one the dialog falls back to 1.
    EXPECT_EQ(without.parameters().areaSelection, 1);

    // A stored area selection with the lengths missing: they read as 0, the boxes' minimum.
    QSettings().clear();
    QSettings().setValue("DiaBoulderDetection/AreaSelection", 6);
    // Unlike 3, the stored 6 survives although both area flags are false. The length is raised
    // from 0 to 0.05 by its spin box, while the missing ratio flag and tolerance still get their
    // usual defaults.
    DiaBoulderDetection partial(false, false);
    EXPECT_EQ(partial.parameters().areaSelection, 6);
    EXPECT_DOUBLE_EQ(partial.parameters().maxLength, 0.05);
    EXPECT_TRUE(partial.parameters().useMaxLengthWidthRatio);
    EXPECT_EQ(partial.parameters().nonEllipticalTolerancePercentage, 30);
}
