#pragma once

#include "project/CalibrationResult.h"
#include "project/LinePair.h"

#include "math/RotationDef.h"

#include <QDateTime>
#include <QWidget>

#include <cstdint>
#include <vector>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

// One transducer's mounting angles, its "Run Calibration" button and the results per line
// combination with the advised average; applying only emits, the project is not changed here.
class AlignPane : public QWidget
{
    Q_OBJECT
public:
    AlignPane(const std::vector<sLinePair> &pairs, const std::vector<CalCombi> &combinations,
        int nTransducerID, QWidget *parent = nullptr);
    ~AlignPane() override;

    void applyIfModified();
    int transducerId() const { return m_transducerId; }
    QTableWidget *table() const { return m_table; }

signals:
    void onApplyClicked(int nTransducerID, Tvl::Math::sRotationDef rota);
    void onAlignClicked(int nTransducerID);

public slots:
    void redrawTables();
    void setMountingAngles(Tvl::Math::sRotationDef angles, QDateTime time);
    void setPresetMountingAngles(Tvl::Math::sRotationDef angles);
    void clearCombiTableResults();
    void updateCombiTableResults(sCalibrationResult update, bool bSetMountingAngles);
    void enableControls(bool bEnableCalButton, bool bEnableApplyButton, bool bEnableAngleSpins);
    bool isTableFilled() const;
    void onApply();
    void onAlign();
    void onControlsModified();
    void onApplyCombi();
    void showContextMenu(const QPoint &position);

private:
    QString angleText(double value, int decimals) const;
    int combinationCount() const { return static_cast<int>(m_combinations.size()); }

    int m_transducerId = 0;
    std::vector<CalCombi> m_combinations;
    QPushButton *m_run = nullptr;
    QPushButton *m_apply = nullptr;
    QDoubleSpinBox *m_roll = nullptr;
    QDoubleSpinBox *m_pitch = nullptr;
    QDoubleSpinBox *m_heading = nullptr;
    QLabel *m_presetRoll = nullptr;
    QLabel *m_presetPitch = nullptr;
    QLabel *m_presetHeading = nullptr;
    QLabel *m_lastLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QTableWidget *m_table = nullptr;
};
