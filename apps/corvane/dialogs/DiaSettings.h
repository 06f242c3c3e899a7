#pragma once

#include "project/CombiCreatorSettings.h"
#include "project/DisplaySettings.h"
#include "project/RawDataFilterSettings.h"
#include "project/ResultDataFilterSettings.h"

#include "math/StationedLine.h"

#include <QDialog>
#include <QPointF>

class ProjectData;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QFrame;

// Edits the project's pairing, data gates, line cleaning and display settings. Nothing reaches
// the project here: the caller reads the four records back after OK.
class DiaSettings : public QDialog
{
    Q_OBJECT
public:
    DiaSettings(const ProjectData *project, QWidget *parent = nullptr);
    ~DiaSettings() override;

    int exec() override;

    CombiCreatorSettings combiSettings() const;
    RawDataFilterSettings rawDataFilterSettings() const;
    ResultDataFilterSettings resultDataFilterSettings() const;
    DisplaySettings displaySettings() const;

signals:
    void onPreviewForcedRollCalArea(QPointF start, QPointF end, bool bEnabled);

public slots:
    void setPairLabelsForTiltedMode();
    void setGui(const CombiCreatorSettings &combiSettings, const RawDataFilterSettings &raw,
        const ResultDataFilterSettings &res, const DisplaySettings &dsp);
    void handleRollCalAreaControls();
    void enableControls();
    void buttonBoxclicked(QAbstractButton *button);
    void accept() override;
    void reject() override;
    void onAutoRawDataSettings();
    // The prepared state that exec shows, without running the dialog.
    void prepare();

private:
    void buildForm();
    void finish();
    // Depths are shown as heights for laser projects.
    void setDepthBoxes(double minimumDepth, double maximumDepth);

    const ProjectData *m_project = nullptr;
    Tvl::Math::StationedLine m_meanTrack;
    double m_swathWidth = 0.0;

    QTabWidget *m_tabs = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QGroupBox *m_pairingGroup = nullptr;
    QStackedWidget *m_pairingPages = nullptr;
    QLabel *m_minRPLabel = nullptr;
    QLabel *m_maxHdgLabel = nullptr;
    QDoubleSpinBox *m_minRP = nullptr;
    QDoubleSpinBox *m_minHdg = nullptr;
    QDoubleSpinBox *m_maxHdg = nullptr;
    QDoubleSpinBox *m_headingMargin = nullptr;
    QDoubleSpinBox *m_speedMargin = nullptr;
    QDoubleSpinBox *m_centerX = nullptr;
    QDoubleSpinBox *m_centerY = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_length = nullptr;
    QGroupBox *m_rollGroup = nullptr;
    QRadioButton *m_rollAuto = nullptr;
    QRadioButton *m_rollForced = nullptr;
    QSlider *m_rollSlider = nullptr;
    QLabel *m_rollPercentage = nullptr;
    QLabel *m_depthLabel = nullptr;
    QDoubleSpinBox *m_depthMin = nullptr;
    QDoubleSpinBox *m_depthMax = nullptr;
    QDoubleSpinBox *m_sectorMin = nullptr;
    QDoubleSpinBox *m_sectorMax = nullptr;
    QDoubleSpinBox *m_rangeMin = nullptr;
    QDoubleSpinBox *m_rangeMax = nullptr;
    QFrame *m_cleanFrame = nullptr;
    QCheckBox *m_removeOutliers = nullptr;
    QCheckBox *m_removeClusters = nullptr;
    QDoubleSpinBox *m_pointInterval = nullptr;
    QCheckBox *m_useZScale = nullptr;
    QDoubleSpinBox *m_zScale = nullptr;
    QCheckBox *m_clipMeanHeight = nullptr;
    QDoubleSpinBox *m_rejectionGate = nullptr;
    QLabel *m_laserNote = nullptr;
    QRadioButton *m_rbMean = nullptr;
    QRadioButton *m_rbMax = nullptr;
    QRadioButton *m_rbMin = nullptr;
    QRadioButton *m_rbConfLevel = nullptr;
    QRadioButton *m_rbCount = nullptr;
    QRadioButton *m_rbRejectCount = nullptr;
    QRadioButton *m_rbIntensity = nullptr;
    QDoubleSpinBox *m_maxConfLevel = nullptr;
    QSpinBox *m_maxCount = nullptr;
    QDoubleSpinBox *m_cellSize = nullptr;
    QCheckBox *m_showTrack = nullptr;
    QComboBox *m_mapService = nullptr;
};
