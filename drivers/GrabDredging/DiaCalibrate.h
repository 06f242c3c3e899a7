#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Asks for a closed calibration of the grab on a known reference surface and, for cranes
// with an open/close wire, for an open calibration of the grab hanging fully opened.
class DiaCalibrate : public QDialog
{
    Q_OBJECT

public:
    // An empty location name lets the operator type the reference height.
    DiaCalibrate(const QString &locationName, double lastRefHeight, double lastClosedTime,
        double lastOpenTime, bool openAvailable, QWidget *parent = nullptr);
    ~DiaCalibrate() override;

    double referenceHeight() const;

public slots:
    // The height the worker reports for the calibration location.
    void setReferenceHeight(double height);

signals:
    void requestCalibrationClosed(double dRefHeight);
    void requestCalibrationOpen();

protected:
    // Yes or No; a question box unless a test answers.
    virtual bool askYesNo(const QString &title, const QString &question);

private:
    void calibrateOpen();

    double m_lastClosedTime = 0.0; // kept, not shown
    double m_lastOpenTime = 0.0;
    QGroupBox *m_closedGroup = nullptr;
    QGroupBox *m_openGroup = nullptr;
    QDoubleSpinBox *m_refHeight = nullptr;
    QLabel *m_remark = nullptr;
    QPushButton *m_calibrateClosed = nullptr;
    QPushButton *m_calibrateOpen = nullptr;
};
