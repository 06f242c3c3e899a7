#pragma once

#include "calibration/CalibrationResult.h"

#include "math/RotationDef.h"

#include <QDialog>

#include <vector>

class AlignPane;
class ProjectData;
class QTabWidget;

// The non-modal alignment view: one pane per transducer with its results as they arrive.
// While a run is on every pane stays locked until the mean result comes.
class DiaAlignView : public QDialog
{
    Q_OBJECT
public:
    DiaAlignView(ProjectData *project, QWidget *parent = nullptr);
    ~DiaAlignView() override;

    const std::vector<AlignPane *> &panes() const { return m_panes; }

signals:
    void onAlign(int nTransducerID);
    void onApply(int nTransducerID, Tvl::Math::sRotationDef rotation);

public slots:
    void loadGui(bool bClearColumns);
    void onCalibrationStarted(int nTransducerID, int nCombiCount, int nIterationCount);
    void onCombiFinished(sCalibrationResult result);

private:
    AlignPane *paneOf(int transducerId) const;
    void unlock();

    ProjectData *m_project = nullptr;
    QTabWidget *m_tabs = nullptr;
    std::vector<AlignPane *> m_panes;
};
