#pragma once

#include "BucketAngleOnlineState.h"
#include "BucketAngleSetup.h"
#include "BucketAngleStatus.h"

#include "acquisition/widgets/ActivitySpinner.h"
#include "acquisition/widgets/OnlineWidget.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class DiaFlowMeterCalibrate;

// The operator's panel of a flow-meter bucket or grab: shape in use, flow counter, cylinder
// length and angle, the last flow-meter calibration, and the shape choice of a grab.
class BucketAngleOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    explicit BucketAngleOnlineWidget(QWidget *parent = nullptr);
    ~BucketAngleOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    QVariantMap getOnlineSettings() const override;

public slots:
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void openCalibrationDialog();

signals:
    void flowDataReceived(double dRawFlowValue);

protected:
    // Runs the dialog; true when it ended with OK.
    virtual bool runDialog(DiaFlowMeterCalibrate &dialog);

private:
    void showStatus(const BucketAngleStatus &status);
    void sendShapeSelection();
    bool shapeChoiceInForce() const;

    int m_deviceId = 0;
    Tvl::OrvixShared::ActivitySpinner m_spinner { true };
    BucketAngleSetup m_settings;
    BucketAngleStatus m_lastStatus;
    BucketAngleOnlineState m_state;

    QGroupBox *m_dataGroup = nullptr;
    QLabel *m_shapeLabel = nullptr;
    QLineEdit *m_shape = nullptr;
    QLineEdit *m_flowCounter = nullptr;
    QLineEdit *m_cylinderLength = nullptr;
    QLineEdit *m_angle = nullptr;
    QGroupBox *m_calibrationGroup = nullptr;
    QLineEdit *m_calibrationTime = nullptr;
    QLineEdit *m_calibrationCmO = nullptr;
    QPushButton *m_calibrate = nullptr;
    QGroupBox *m_shapeGroup = nullptr;
    QComboBox *m_shapeSelection = nullptr;
};
