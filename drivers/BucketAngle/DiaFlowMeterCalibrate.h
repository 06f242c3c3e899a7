#pragma once

#include "BucketAngleSetup.h"
#include "FlowCalibrationPoint.h"

#include "acquisition/widgets/ActivitySpinner.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
namespace Tvl::Widgets {
class GridCtrl;
}

// Averages the flow-meter values at the cylinder's end positions and works out a new local
// offset and, from both ends, a new extra scale factor.
class DiaFlowMeterCalibrate : public QDialog
{
    Q_OBJECT

public:
    DiaFlowMeterCalibrate(const BucketAngleSetup &settings, int shapeIndex, double configuredScale,
        double configuredOffset, int valueCount, QWidget *parent = nullptr);
    ~DiaFlowMeterCalibrate() override;

    double newOffset() const { return m_newOffset; }
    double newScaleFactor() const { return m_newScale; }
    bool useScaleFactor() const { return m_useScale; }
    int valueCount() const;
    const QList<FlowCalibrationPoint> &points() const { return m_points; }

public slots:
    // The flow value of every status while the dialog is open.
    void addFlowValue(double value);
    void startClosed();
    void startOpen();
    void removeSelectedPoints();
    void accept() override;
    void reject() override;

protected:
    // Yes, or No / Cancel; a question box unless a test answers.
    virtual bool askYesNo(const QString &question, bool yesCancel);

private:
    void start(bool open);
    void finishPoint(bool open);
    bool calibrate();
    void refreshTable();
    void updateEnabling();

    BucketAngleSetup m_settings;
    int m_shapeIndex = 0;
    double m_configuredScale = 1.0;
    double m_configuredOffset = 0.0;
    bool m_acquiringClosed = false;
    bool m_acquiringOpen = false;
    double m_closedStart = 0.0;
    double m_openStart = 0.0;
    // The starts on the counter that never steps.
    double m_closedStartSteady = 0.0;
    double m_openStartSteady = 0.0;
    QList<double> m_closedValues;
    QList<double> m_openValues;
    QList<FlowCalibrationPoint> m_points;
    bool m_useScale = false;
    double m_newScale = 1.0;
    double m_newOffset = 0.0;
    Tvl::OrvixShared::ActivitySpinner m_spinner { true };

    QLineEdit *m_actual = nullptr;
    QLabel *m_dash = nullptr;
    QSpinBox *m_count = nullptr;
    QPushButton *m_acquireClosed = nullptr;
    QPushButton *m_acquireOpen = nullptr;
    QLabel *m_status = nullptr;
    Tvl::Widgets::GridCtrl *m_table = nullptr;
    QToolButton *m_remove = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
