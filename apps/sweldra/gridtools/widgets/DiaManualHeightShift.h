#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QGroupBox;

// Asks for one height shift in metres (positive up) for one file, all enabled files (-1) or one
// file's pings inside the inspection area. Offers the last confirmed value again.
class DiaManualHeightShift : public QDialog
{
    Q_OBJECT

public:
    DiaManualHeightShift(int32_t fileId, bool inspectionAreaOnly, QWidget *parent = nullptr);

    double heightShift() const;
    QString shiftTitle() const;

public slots:
    void accept() override;
    void reject() override;

private:
    QGroupBox *m_group = nullptr;
    QDoubleSpinBox *m_shift = nullptr;
};
