#pragma once

#include "project/CalibrationResult.h"

#include "math/RotationDef.h"

#include <QDialog>

#include <vector>

class AlignPane;
class ProjectData;
class QGridLayout;
class QTabWidget;

// The non-modal alignment view: one pane per transducer with its results as they arrive, a
// single pane shown as it is, several in tabs. While a run is on every pane stays locked until
// the mean result comes.
class DiaAlignView : public QDialog
{
    Q_OBJECT
public:
    DiaAlignView(ProjectData *project, QWidget *parent = nullptr);
    ~DiaAlignView() override;

    const std::vector<AlignPane *> &panes() const { return m_panes; }
    // Null unless the project has a number of transducers other than one.
    QTabWidget *tabs() const { return m_tabs; }

signals:
    void onAlign(int nTransducerID);
    void onApply(int nTransducerID, Tvl::Math::sRotationDef rotation);

public slots:
    void loadGui(bool bClearColumns = true);
    void onCalibrationStarted(int nTransducerID);
    void onCombiFinished(sCalibrationResult update);

private slots:
    void accept() override;
    void reject() override;
    void onPaneApply(int nTransducerID, Tvl::Math::sRotationDef rotation);

private:
    AlignPane *paneOf(int transducerId) const;
    int positionOf(int transducerId) const;
    void removePanes();
    void fillPane(AlignPane &pane, int position, bool bClearColumns);
    void storeGeometry() const;

    ProjectData *m_project = nullptr;
    QGridLayout *m_layout = nullptr;
    QTabWidget *m_tabs = nullptr;
    std::vector<AlignPane *> m_panes;
};
