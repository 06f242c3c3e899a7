#pragma once

#include "traject/AnomalyDetection.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;

// Which anomaly checks run and with what limits.
class DiaDetectAnomalies : public QDialog
{
    Q_OBJECT

public:
    DiaDetectAnomalies(const Tvl::Traject::AnomalyDetection &settings, QWidget *parent = nullptr);

    Tvl::Traject::AnomalyDetection settings() const;

public slots:
    void accept() override;
    void reject() override;

private:
    void loadForm(const Tvl::Traject::AnomalyDetection &settings);
    void storeGeometry();

    QGroupBox *gpsQuality_;
    QLineEdit *quality_;
    QGroupBox *xyError_;
    QDoubleSpinBox *maxXyError_;
    QGroupBox *zError_;
    QDoubleSpinBox *maxZError_;
    QGroupBox *timeOut_;
    QDoubleSpinBox *maxTimeOut_;
    QDoubleSpinBox *extendBefore_;
    QDoubleSpinBox *extendAfter_;
    QCheckBox *includeAccepted_;
};
