#pragma once

#include "math/Point3D.h"

#include <QDialog>

#include <climits>

class ProjectData;
class QLabel;
class QTableWidget;

namespace Tvl::View {
class TvlProfilePlot;
} // namespace Tvl::View

// Checks the input before a calibration is trusted: sound velocity at the head, position
// quality, heading against course, heights and the accuracy of every line pair. Computed
// once when built; changes nothing in the project.
class DiaQualityControl : public QDialog
{
    Q_OBJECT
public:
    DiaQualityControl(ProjectData *project, QWidget *parent = nullptr);
    ~DiaQualityControl() override;

    static QString antennaRemarkText(const Tvl::Math::Point3D &antennaMinusTransducer);
    static QString positionQualityText(const QString &systemName, int minimum, int maximum);

private slots:
    void reject() override;

private:
    void plotSoundVelocity();
    void plotPositionQuality();
    void showAntennaOffset();
    void fillHeadingTable();
    void plotHeights();
    void fillPairTable();

    ProjectData *m_project = nullptr;
    QLabel *m_svStatus = nullptr;
    QLabel *m_posQI = nullptr;
    QLabel *m_headingRemark = nullptr;
    QLabel *m_average = nullptr;
    QTableWidget *m_headingTable = nullptr;
    QTableWidget *m_pairTable = nullptr;
    Tvl::View::TvlProfilePlot *m_svPlot = nullptr;
    Tvl::View::TvlProfilePlot *m_posPlot = nullptr;
    Tvl::View::TvlProfilePlot *m_heavePlot = nullptr;
};
