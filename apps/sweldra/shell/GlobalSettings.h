#pragma once

#include "appwidgets/SliceViewSettings.h"
#include "grid/view/ViewProperties.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/view/View3DProperties.h"
#include "viewdialog/IGlobalSettingsEvaluator.h"
#include "viewsettings/GlobalColorProperties.h"

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QStringList>

class QSettings;

// The processing program's display settings that more than one view needs. Every change is
// announced once through SettingsChanged, after the lock is released, so that slots may read.
class GlobalSettings : public QObject
{
    Q_OBJECT

public:
    enum Change : unsigned
    {
        Changed3D = 1,
        ChangedGridView = 2,
        ChangedAttribute = 4,
        ChangedAreaRect = 8,
        ChangedAreaSlice = 16,
        ChangedAreaReset = 32,
        ChangedSliceView = 64,
        ChangedColors = 128,
        ChangedVisibility = 256,
        ChangedAreaLimits = 512,
        ChangedForced = 1024,
        ChangedAll = 4095,
        // Everything but the reset of the inspection area.
        RefreshAll = 4063
    };

    // The process-wide object, created on first use.
    static GlobalSettings &instance();
    static void setEvaluator(IGlobalSettingsEvaluator *evaluator);
    // For an evaluator that goes: no evaluator from then on, unless another has replaced it.
    static void releaseEvaluator(const IGlobalSettingsEvaluator *evaluator);

    // Tests and the process-wide object: the defaults, no evaluator.
    explicit GlobalSettings(QObject *parent = nullptr);

    void setOwnEvaluator(IGlobalSettingsEvaluator *evaluator);

    void loadSettings(QSettings &settings);
    void saveSettings(QSettings &settings) const;
    int loadColorMaps(bool reload);
    static QString colorScaleFolder();
    void notifyRefresh();
    void applyAll(const Tvl::VTKWidgets::View3DProperties &view3d,
        const Tvl::Grid::ViewProperties &grid, const Tvl::AppWidgets::SliceViewSettings &slice,
        const Tvl::Sweldra::GlobalColorProperties &colors,
        const Tvl::View::GlobalPointVisibility &visibility, const Tvl::Util::InspectionArea &area,
        bool force);

    void setView3DProperties(const Tvl::VTKWidgets::View3DProperties &properties);
    Tvl::VTKWidgets::View3DProperties getView3DProperties() const;
    void setPointSize3D(int size);
    void setVerticalScale3D(double scale);
    void setColorMode3D(int mode);

    void setViewProperties(const Tvl::Grid::ViewProperties &properties, bool notify);
    Tvl::Grid::ViewProperties getViewProperties() const;
    int getActiveAttribute() const;
    void setActiveAttribute(int attribute);

    bool setInspectionArea(const Tvl::Util::InspectionArea &area);
    void resetInspectionArea();
    Tvl::Util::InspectionArea getInspectionArea() const;

    bool setSliceViewSettings(const Tvl::AppWidgets::SliceViewSettings &settings);
    Tvl::AppWidgets::SliceViewSettings getSliceViewSettings() const;

    void setColorProperties(const Tvl::Sweldra::GlobalColorProperties &colors);
    Tvl::Sweldra::GlobalColorProperties getColorProperties() const;

    void setPointVisibility(const Tvl::View::GlobalPointVisibility &visibility);
    Tvl::View::GlobalPointVisibility getPointVisibility() const;

    // Black when the table is empty.
    QColor getDistinctColor(int n) const;
    // The views' colour of a point file: its id's distinct colour.
    static QColor fileColor(int fileId) { return instance().getDistinctColor(fileId); }
    QColor getSliceDistinctColor(int n) const;
    Tvl::Colors::ColorTable getDistinctColors() const;
    Tvl::View::ColorMapCollection getColorMaps() const;
    QStringList getColorMapNames() const;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

    // The keys of the two records kept here and nowhere else.
    static void readSliceViewSettings(
        QSettings &settings, Tvl::AppWidgets::SliceViewSettings &slice);
    static void writeSliceViewSettings(
        QSettings &settings, const Tvl::AppWidgets::SliceViewSettings &slice);
    static void readView3DProperties(
        QSettings &settings, Tvl::VTKWidgets::View3DProperties &view3d);
    static void writeView3DProperties(
        QSettings &settings, const Tvl::VTKWidgets::View3DProperties &view3d);

signals:
    void SettingsChanged(unsigned int nChanges, int nErrorCode, int nErrorInfo);

private:
    // The slice view's own colours follow the view colours.
    static Tvl::AppWidgets::SliceViewSettings derived(
        const Tvl::AppWidgets::SliceViewSettings &slice,
        const Tvl::Sweldra::GlobalColorProperties &colors);
    void rebuildDistinctColors();
    // Under the lock: 8 and 16 for what differs when accepted; false when refused.
    bool submitArea(const Tvl::Util::InspectionArea &area, unsigned &bits, unsigned &count);
    static unsigned rectangleBits(
        const Tvl::Util::InspectionArea &held, const Tvl::Util::InspectionArea &area);

    Tvl::Grid::ViewProperties m_grid;
    Tvl::VTKWidgets::View3DProperties m_view3d;
    Tvl::AppWidgets::SliceViewSettings m_slice;
    Tvl::Sweldra::GlobalColorProperties m_colors;
    Tvl::View::GlobalPointVisibility m_visibility;
    Tvl::Util::InspectionArea m_area;
    Tvl::Colors::ColorTable m_distinct;
    Tvl::Colors::ColorTable m_sliceDistinct;
    Tvl::View::ColorMapCollection m_colorMaps;
    mutable QMutex m_mutex;
    IGlobalSettingsEvaluator *m_evaluator = nullptr;
};
