/*
 * Declares the calibration dialog together with its two data records. sCalibrationInput is a
 * snapshot of the entry widgets, while two sCalibrationPoint objects gather bus values between
 * start and stop. The dialog applies nothing itself: the outcome leaves through
 * requestObsCalibration, and changed configurations come in through applyConfiguration.
 */
#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "math/Histogram.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QDialog>
#include <QTimer>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tools {

// What the operator entered; also what is kept between runs.
struct sCalibrationInput
{
    // 1 stands for one point, which solves C-O only, and 2 for two points, which solve C-O and
    // scale factor.
    int CalibrationType = 1;
    // 0 means that no observation is selected.
    int ObservationID = 0;
    double CalibrateValue1 = 1.0;
    double CalibrateValue2 = 2.0;
};

// The values of one observation collected at one known true value.
struct sCalibrationPoint
{
    bool collecting = false;
    // Has an effect only while collecting is true; starting a collection resets it.
    bool paused = false;
    double lastValue = 0.0;
    // Both times are taken from the messages, not from the local clock, and only from values that
    // were accepted.
    double firstTime = 0.0;
    double lastTime = 0.0;
    Tvl::Math::Histogram statistics;
};

// Finds an observation's C-O (one point) or C-O and scale factor (two points) from values
// collected on the bus, and asks the main window to apply them.
class DiaCalibrate : public QDialog, public Tvl::OrvixShared::IModuleInterface
{
    Q_OBJECT

public:
    explicit DiaCalibrate(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaCalibrate() override;

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    sCalibrationInput readInput() const;
    void applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void startStop(int point);
    void pause(int point, bool paused);
    void refreshPoints();
    void calibrate();

    // The index must be 0 or 1, as for the other accessors that index an array.
    const sCalibrationPoint &point(int index) const { return m_points[index]; }
    QComboBox *typeBox() const { return m_cmbCalType; }
    QComboBox *observationBox() const { return m_cmbObservation; }
    // Index 0 gives the first value box and every other index the second.
    QDoubleSpinBox *valueBox(int point) const { return point == 0 ? m_spValue1 : m_spValue2; }
    QPushButton *startButton(int point) const { return m_btnStart[point]; }
    QPushButton *pauseButton(int point) const { return m_btnPause[point]; }
    QLineEdit *lastEdit(int point) const { return m_edtLast[point]; }
    QLineEdit *meanEdit(int point) const { return m_edtMean[point]; }
    QLineEdit *periodEdit(int point) const { return m_edtPeriod[point]; }
    QLabel *correctionsLabel() const { return m_lbCorrections; }
    QPushButton *applyButton() const;
    const QTimer &timer() const { return m_timer; }

signals:
    // Emitted by calibrate only after the operator has confirmed the calculated values.
    void requestObsCalibration(int nObsID, double dNewCMO, double dNewSF);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Message boxes; the tests answer them.
    virtual void showCritical(const QString &title, const QString &text);
    virtual bool askYesNo(const QString &title, const QString &text);

private:
    void buildForm();
    void fillTypes();
    void fillObservations();
    bool lookUpObservation();
    void updateControls();
    void restoreSettings();
    void saveSettings();
    void showPoint(int index);

    // A copy, so the caller's configuration need not outlive the dialog.
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    sCalibrationPoint m_points[2];
    QTimer m_timer;
    // Set by lookUpObservation and read for each incoming value; 0 while nothing is selected.
    int m_selectedId = 0;
    // Corrections shown in the label; 0.0 and 1.0 are the neutral values used when no observation
    // is found.
    double m_cMinusO = 0.0;
    double m_scale = 1.0;

    QComboBox *m_cmbCalType = nullptr;
    QComboBox *m_cmbObservation = nullptr;
    QLabel *m_lbCorrections = nullptr;
    QLabel *m_lbCalValue2 = nullptr;
    QDoubleSpinBox *m_spValue1 = nullptr;
    QDoubleSpinBox *m_spValue2 = nullptr;
    QLabel *m_secondLabels[3] = {};
    QLineEdit *m_edtLast[2] = {};
    QLineEdit *m_edtMean[2] = {};
    QLineEdit *m_edtPeriod[2] = {};
    QPushButton *m_btnStart[2] = {};
    QPushButton *m_btnPause[2] = {};
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace Tools
