/*
 * Declares the online panel, which talks to its worker through messages and to the calibration
 * dialog through a signal. The widgets are created once in the constructor and belong to their Qt
 * parents, so the raw pointers need no delete.
 */
#pragma once

#include "GrabCalibrationCollection.h"
#include "GrabDredgingSettings.h"

#include "acquisition/widgets/ActivitySpinner.h"
#include "acquisition/widgets/OnlineWidget.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tvl::Decode {
struct GrabDredgingRecord;
}

// The operator's panel of a grab: the active grab and how its shells open, the computed
// values, the last calibration times and the way into a calibration.
class GrabDredgingOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    explicit GrabDredgingOnlineWidget(QWidget *parent = nullptr);
    ~GrabDredgingOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    QVariantMap getOnlineSettings() const override;

public slots:
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void openCalibrationDialog();

signals:
    // Relays a height reported by the worker to the calibration dialog, which is connected only
    // while it is open.
    void calibrationHeightRefreshed(double dCalHeight);

protected:
    // An information box unless a test watches.
    virtual void showInformation(const QString &text);

private:
    QString activeGrabName() const;
    // The angle held as data of the selected item: 0 for Fore/Aft, 90 for Port/Starboard.
    int activeOrientation() const;
    void sendGrabSelection();
    void sendToWorker(int code, const QVariantMap &payload);
    void showGrabData(const Tvl::Decode::GrabDredgingRecord &values);

    int m_deviceId = 0;
    // The height last typed in the calibration dialog; saved with the online settings and
    // unchanged by the dialog when a calibration location is configured.
    double m_lastRefHeight = 0.0;
    // Looked up by grab name; replenished from the stored online settings and from the worker's
    // calibration messages.
    GrabCalibrationCollection m_calibrations;
    GrabDredgingSettings m_settings;
    Tvl::OrvixShared::ActivitySpinner m_spinner { true };
    // Name of the calibration location for the dialog; empty when none is configured or found.
    QString m_locationName;

    QGroupBox *m_setupGroup = nullptr;
    QLabel *m_grabLabel = nullptr;
    QComboBox *m_grabType = nullptr;
    QLabel *m_orientationLabel = nullptr;
    QComboBox *m_orientation = nullptr;
    QGroupBox *m_dataGroup = nullptr;
    QLineEdit *m_pitchAngle = nullptr;
    QLineEdit *m_grabAngle = nullptr;
    QLineEdit *m_wireFront = nullptr;
    QLineEdit *m_wireBack = nullptr;
    QLineEdit *m_wireCorrection = nullptr;
    QLineEdit *m_usbz = nullptr;
    QLineEdit *m_lsbz = nullptr;
    QLineEdit *m_tipsZ = nullptr;
    QLineEdit *m_grabStatus = nullptr;
    QGroupBox *m_calibrationGroup = nullptr;
    QLabel *m_closedTime = nullptr;
    QLabel *m_openTime = nullptr;
    QPushButton *m_calibrate = nullptr;
};
