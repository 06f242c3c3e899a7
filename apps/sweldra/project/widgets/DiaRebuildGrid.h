#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The choices before the project grid is rebuilt: cell size and two grid options. The
// dialog starts nothing itself.
class DiaRebuildGrid : public QDialog
{
    Q_OBJECT

public:
    DiaRebuildGrid(double cellSize, bool useSlopeCorrectedConfidence, bool useIntensity,
        QWidget *parent = nullptr);
    ~DiaRebuildGrid() override;

    // The edit field's number with two decimals, half away from zero; 0 for no number.
    double cellSize() const;
    bool useSlopeCorrectedConfidence() const;
    bool useIntensity() const;

private:
    QComboBox *m_cellSize = nullptr;
    QCheckBox *m_intensity = nullptr;
    QCheckBox *m_correctedConfidence = nullptr;
};
