#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QSpinBox;

// Offers a traced grid outline for keeping: as the survey boundary or not, thinned or not.
class DiaDetectGridOutline : public QDialog
{
    Q_OBJECT

public:
    DiaDetectGridOutline(int pointCount, QWidget *parent = nullptr);

    // 0 when the points are not to be reduced.
    int reductionPercentage() const;
    bool isSetAsSurveyBoundary() const;

public slots:
    void accept() override;
    void reject() override;
    void EnableControls();

private:
    void saveGeometry() const;

    QLabel *m_info = nullptr;
    QCheckBox *m_boundary = nullptr;
    QCheckBox *m_reduce = nullptr;
    QSpinBox *m_reduction = nullptr;
};
