#pragma once

#include "gridtools/HoleInterpolator.h"
#include "math/OrientedBox2D.h"
#include "planning/geolocators/GeoLocCollection.h"

#include <QObject>

#include <functional>
#include <optional>
#include <memory>

class ISpatialOperation;
class ProjectManagement;
class QDialog;
class QWidget;
class SpatialOperationRunner;

// The processing program's grid-tool commands: the height corrections (each one undo step
// through the operation runner), hole finding and interpolation and the reference fill. Shows
// the dialogs and messages over the parent window.
class GridToolCommands : public QObject
{
    Q_OBJECT

public:
    // The runner is the project's one (its undo executer); neither is owned.
    GridToolCommands(ProjectManagement &project, SpatialOperationRunner &runner, QWidget *window);
    ~GridToolCommands() override;

    // Tests answer the dialogs here (set the values, then accept or reject); none: exec.
    void setDialogHook(std::function<void(QDialog &)> hook) { m_dialogHook = std::move(hook); }
    // Tests read the messages here; none: message boxes.
    void setMessageHook(std::function<void(const QString &caption, const QString &text)> hook)
    {
        m_messageHook = std::move(hook);
    }

    // The project's areas for the interpolation and the views' state, set by the window.
    HoleInterpolationAreas areas;
    int32_t selectedTrack = 0;
    // The inspection area's rectangle; none while there is no inspection area.
    std::optional<Tvl::Math::OrientedBox2D> inspectionBox;
    Tvl::GL::GeoLocCollection geoLocators;
    Tvl::Math::OrientedBox2D visibleArea;
    // The project's last hole search (the hole display).
    Tvl::Grid::HoleList &holes;

public slots:
    void OnHeightShift();
    void OnHeightShiftDelayedHeave();
    void OnHeightShiftByFile();
    void OnHeightShiftByGridReference();
    void OnManualHeightShift();
    void OnManualHeightShiftAll();
    void OnManualHeightShiftInspectionArea();
    void OnInterpolation();
    void OnShowHoles();
    void OnFillGridReference();
    // Contours of a grid attribute into a vector file, over the area the dialog names.
    void OnExportContours();

signals:
    void settingsChanged();
    // Points went into the grid's holes: the holes display is due again.
    void holesChanged();

private:
    bool run(QDialog &dialog);
    void runOperation(ISpatialOperation &operation);
    void showMessage(const QString &caption, const QString &text, bool isWarning);

    ProjectManagement &m_project;
    QWidget *m_window = nullptr;
    SpatialOperationRunner &m_runner;
    std::function<void(QDialog &)> m_dialogHook;
    std::function<void(const QString &, const QString &)> m_messageHook;
};
