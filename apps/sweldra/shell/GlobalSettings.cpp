/*
 * Holds the program's view, colour, visibility and inspection-area settings in one shared object
 * and tells listeners which groups changed. A typical setter compares and stores under m_mutex,
 * gathers change bits, and emits SettingsChanged once the lock is gone, so that a directly
 * connected slot can call the getters. Three slice-view colours and two palettes are derived from
 * the colour properties and must be renewed whenever those change. A new inspection area can be
 * refused by a registered evaluator; the signal's second argument is then 1 and the third carries
 * the evaluator's count.
 */
#include "shell/GlobalSettings.h"

#include "util/widgets/AppStartup.h"
#include "widgets/colors/ColorDistance.h"
#include "widgets/colors/ContrastingPalette.h"

#include <QDir>
#include <QMutexLocker>
#include <QSettings>

using Tvl::AppWidgets::SliceViewSettings;
using Tvl::Util::InspectionArea;
using Tvl::VTKWidgets::View3DProperties;

namespace {

// An absent key gives the fallback. A stored value that cannot be converted gives an invalid
// colour, not the fallback.
QColor colorValue(const QSettings &settings, const QString &key, const QColor &fallback)
{
    const QVariant value = settings.value(key, fallback);
    // Whatever is not a colour stays an invalid one.
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

// An absent key leaves the field as it is. A value that is present but cannot be converted to T
// sets the field to a default-constructed T, as QVariant::value does.
template <typename T> void readIfPresent(const QSettings &settings, const QString &key, T &field)
{
    if (settings.contains(key))
        field = settings.value(key).value<T>();
}

void readColorIfPresent(const QSettings &settings, const QString &key, QColor &field)
{
    if (settings.contains(key))
        field = colorValue(settings, key, field);
}

} // namespace

// Built on first use, with defaults that the constructor has already made consistent, so it can be
// used before loadSettings().
GlobalSettings &GlobalSettings::instance()
{
    static GlobalSettings settings;
    return settings;
}

void GlobalSettings::setEvaluator(IGlobalSettingsEvaluator *evaluator)
{
    instance().setOwnEvaluator(evaluator);
}

// Clears the pointer only if it is still this evaluator's. If B has replaced A, a late release by
// A leaves B in place. Taking the mutex also makes the call wait for an evaluation running in
// another thread, as that happens under the same lock.
void GlobalSettings::releaseEvaluator(const IGlobalSettingsEvaluator *evaluator)
{
    GlobalSettings &settings = instance();
    QMutexLocker locker(&settings.m_mutex);
    if (settings.m_evaluator == evaluator)
        settings.m_evaluator = nullptr;
}

// Applies the derived colours and fills both palettes from the defaults, so the rules hold even if
// no settings are ever loaded.
GlobalSettings::GlobalSettings(QObject *parent)
    : QObject(parent)
{
    m_slice = derived(m_slice, m_colors);
    rebuildDistinctColors();
}

// The pointer is only borrowed: nothing here deletes it, so the evaluator must be released before
// it is destroyed.
void GlobalSettings::setOwnEvaluator(IGlobalSettingsEvaluator *evaluator)
{
    QMutexLocker locker(&m_mutex);
    m_evaluator = evaluator;
}

// Each field's present value serves as the default, so an absent key changes nothing. The keys
// must match those in writeSliceViewSettings(). The background, rejection and measure cursor
// colours read here are replaced in loadSettings() by the derived ones.
void GlobalSettings::readSliceViewSettings(QSettings &settings, SliceViewSettings &slice)
{
    const auto flag = [&settings](const char *key, bool &field) {
        field = settings.value(QLatin1String(key), field).toBool();
    };
    const auto number = [&settings](const char *key, int &field) {
        field = settings.value(QLatin1String(key), field).toInt();
    };
    const auto color = [&settings](const char *key, QColor &field) {
        field = colorValue(settings, QLatin1String(key), field);
    };
    flag("Sliceview/UseDistinctColors", slice.UseDistinctColors);
    flag("Sliceview/ShowRejectedPoints", slice.ShowRejectedPoints);
    flag("Sliceview/ShowGridMean", slice.ShowGridMean);
    color("Sliceview/GridMeanColor", slice.GridMeanColor);
    number("Sliceview/GridMeanLineWidth", slice.GridMeanLineWidth);
    flag("Sliceview/ShowGridRef", slice.ShowGridRef);
    color("Sliceview/GridRefColor", slice.GridRefColor);
    number("Sliceview/GridRefLineWidth", slice.GridRefLineWidth);
    flag("Sliceview/AutoZoom", slice.AutoZoom);
    number("Sliceview/PointSize", slice.PointSize);
    color("Sliceview/BackgroundColor", slice.BackgroundColor);
    color("Sliceview/RejectionColor", slice.RejectionColor);
    color("Sliceview/MeasureCursorColor", slice.MeasureCursorColor);
    color("Sliceview/HeightChangeColor", slice.HeightChangeColor);
}

void GlobalSettings::writeSliceViewSettings(QSettings &settings, const SliceViewSettings &slice)
{
    settings.setValue(QStringLiteral("Sliceview/UseDistinctColors"), slice.UseDistinctColors);
    settings.setValue(QStringLiteral("Sliceview/ShowRejectedPoints"), slice.ShowRejectedPoints);
    settings.setValue(QStringLiteral("Sliceview/ShowGridMean"), slice.ShowGridMean);
    settings.setValue(QStringLiteral("Sliceview/GridMeanColor"), slice.GridMeanColor);
    settings.setValue(QStringLiteral("Sliceview/GridMeanLineWidth"), slice.GridMeanLineWidth);
    settings.setValue(QStringLiteral("Sliceview/ShowGridRef"), slice.ShowGridRef);
    settings.setValue(QStringLiteral("Sliceview/GridRefColor"), slice.GridRefColor);
    settings.setValue(QStringLiteral("Sliceview/GridRefLineWidth"), slice.GridRefLineWidth);
    settings.setValue(QStringLiteral("Sliceview/AutoZoom"), slice.AutoZoom);
    settings.setValue(QStringLiteral("Sliceview/PointSize"), slice.PointSize);
    settings.setValue(QStringLiteral("Sliceview/BackgroundColor"), slice.BackgroundColor);
    settings.setValue(QStringLiteral("Sliceview/RejectionColor"), slice.RejectionColor);
    settings.setValue(QStringLiteral("Sliceview/MeasureCursorColor"), slice.MeasureCursorColor);
    settings.setValue(QStringLiteral("Sliceview/HeightChangeColor"), slice.HeightChangeColor);
}

// Reads only the keys that exist, so settings that lack some of them leave the matching properties
// at their present values. The key texts must stay the same as in writeView3DProperties().
void GlobalSettings::readView3DProperties(QSettings &settings, View3DProperties &view3d)
{
    readIfPresent(settings, QStringLiteral("view3D/VerticalScale"), view3d.VerticalScale);
    readIfPresent(settings, QStringLiteral("view3D/PointSize"), view3d.PointSize);
    readIfPresent(settings, QStringLiteral("view3D/AutoscaleColors"), view3d.AutoscaleColors);
    readIfPresent(
        settings, QStringLiteral("view3D/ShowPointSizeWidget"), view3d.ShowPointSizeWidget);
    readIfPresent(settings, QStringLiteral("view3D/ShowZScaleWidget"), view3d.ShowZScaleWidget);
    readIfPresent(settings, QStringLiteral("view3D/ShowDisabledPoints"), view3d.ShowDisabledPoints);
    readIfPresent(settings, QStringLiteral("view3D/UsePointShading"), view3d.UsePointShading);
    readColorIfPresent(settings, QStringLiteral("view3D/BackgroundColor"), view3d.BackgroundColor);
    readColorIfPresent(settings, QStringLiteral("view3D/RejectionColor"), view3d.RejectionColor);
    readColorIfPresent(
        settings, QStringLiteral("view3D/FilterSelectColor"), view3d.FilterSelectColor);
    readIfPresent(settings, QStringLiteral("view3D/ColorMode"), view3d.ColorMode);
    readIfPresent(settings, QStringLiteral("view3D/ShadingMode"), view3d.ShadingMode);
}

void GlobalSettings::writeView3DProperties(QSettings &settings, const View3DProperties &view3d)
{
    settings.setValue(QStringLiteral("view3D/VerticalScale"), view3d.VerticalScale);
    settings.setValue(QStringLiteral("view3D/PointSize"), view3d.PointSize);
    settings.setValue(QStringLiteral("view3D/AutoscaleColors"), view3d.AutoscaleColors);
    settings.setValue(QStringLiteral("view3D/ShowPointSizeWidget"), view3d.ShowPointSizeWidget);
    settings.setValue(QStringLiteral("view3D/ShowZScaleWidget"), view3d.ShowZScaleWidget);
    settings.setValue(QStringLiteral("view3D/ShowDisabledPoints"), view3d.ShowDisabledPoints);
    settings.setValue(QStringLiteral("view3D/UsePointShading"), view3d.UsePointShading);
    settings.setValue(QStringLiteral("view3D/BackgroundColor"), view3d.BackgroundColor);
    settings.setValue(QStringLiteral("view3D/RejectionColor"), view3d.RejectionColor);
    settings.setValue(QStringLiteral("view3D/FilterSelectColor"), view3d.FilterSelectColor);
    settings.setValue(QStringLiteral("view3D/ColorMode"), view3d.ColorMode);
    settings.setValue(QStringLiteral("view3D/ShadingMode"), view3d.ShadingMode);
}

void GlobalSettings::loadSettings(QSettings &settings)
{
    readView3DProperties(settings, m_view3d);
    m_grid.readSettings(settings);
    readSliceViewSettings(settings, m_slice);
    m_colors.load(settings);
    // Has to follow both reads: it takes the slice settings just read and overwrites three of
    // their colours from the colour properties just loaded.
    m_slice = derived(m_slice, m_colors);
    m_visibility.readSettings(settings);
    m_area.loadSettings(settings);
    // Needs the loaded background and rejection colours, and comes before the signal so that
    // listeners find the new palettes.
    rebuildDistinctColors();
    emit SettingsChanged(ChangedAll, 0, 0);
}

void GlobalSettings::saveSettings(QSettings &settings) const
{
    writeView3DProperties(settings, m_view3d);
    m_grid.writeSettings(settings);
    writeSliceViewSettings(settings, m_slice);
    m_colors.save(settings);
    m_visibility.writeSettings(settings);
    m_area.saveSettings(settings);
}

// Reloads the maps already held only when asked to and when there are some; a reload of an empty
// collection falls through to the folder. If the folder yields none, the built-in maps are added.
// The result is the number of maps held afterwards.
int GlobalSettings::loadColorMaps(bool reload)
{
    if (reload && !m_colorMaps.isEmpty()) {
        m_colorMaps.reload(false);
    } else {
        m_colorMaps.loadFolder(colorScaleFolder(), false);
        if (m_colorMaps.isEmpty())
            m_colorMaps.addBuiltInColorMaps();
    }
    return m_colorMaps.count();
}

QString GlobalSettings::colorScaleFolder()
{
    return QDir(Tvl::AppUtil::appSettingsFolder(false)).filePath(QStringLiteral("ColorScales"));
}

void GlobalSettings::notifyRefresh()
{
    emit SettingsChanged(RefreshAll, 0, 0);
}

// Compares the held area with a new one. Showing or hiding counts as a change of the rectangle,
// even when the geometry is equal; the slice is judged separately, so both bits can be set.
unsigned GlobalSettings::rectangleBits(const InspectionArea &held, const InspectionArea &area)
{
    unsigned bits = 0;
    if (!held.areaEquals(area) || held.isShown() != area.isShown())
        bits |= ChangedAreaRect;
    if (!held.sliceEquals(area))
        bits |= ChangedAreaSlice;
    return bits;
}

// Asks the evaluator and adds the change bits, but leaves storing to the caller. It must run under
// m_mutex and before m_area is replaced, since the bits come from comparing the two. Without an
// evaluator every area is accepted; on refusal bits stays untouched and count holds what the
// evaluator wrote, or 0.
bool GlobalSettings::submitArea(const InspectionArea &area, unsigned &bits, unsigned &count)
{
    count = 0;
    if (m_evaluator && !m_evaluator->evaluateInspectionArea(area, &count))
        return false;
    bits |= rectangleBits(m_area, area);
    return true;
}

// Takes over all groups in one step and emits at most one signal for them. Each group is compared
// before it is overwritten. A refused area does not undo the rest: the other groups are stored,
// m_area keeps its old value, and the signal carries their bits together with the refusal.
void GlobalSettings::applyAll(const View3DProperties &view3d, const Tvl::Grid::ViewProperties &grid,
    const SliceViewSettings &slice, const Tvl::Sweldra::GlobalColorProperties &colors,
    const Tvl::View::GlobalPointVisibility &visibility, const InspectionArea &area, bool force)
{
    unsigned bits = 0;
    unsigned count = 0;
    bool refused = false;
    {
        QMutexLocker locker(&m_mutex);
        // Derived from the new colours and not from m_colors, which still holds the old ones here.
        // Comparing the raw slice would report changes in colours that are replaced anyway.
        const SliceViewSettings derivedSlice = derived(slice, colors);
        if (view3d != m_view3d)
            bits |= Changed3D;
        // Makes the bits non-zero, so a signal goes out even when nothing differs.
        if (force)
            bits |= ChangedForced;
        if (grid != m_grid)
            bits |= ChangedGridView;
        if (derivedSlice != m_slice)
            bits |= ChangedSliceView;
        if (colors != m_colors)
            bits |= ChangedColors;
        if (visibility != m_visibility)
            bits |= ChangedVisibility;
        // Must be worked out before m_colors is assigned below. Only these two colours feed the
        // palettes, so other colour changes do not rebuild them.
        const bool paletteChanged = colors.BackgroundColor != m_colors.BackgroundColor
            || colors.RejectionColor != m_colors.RejectionColor;
        m_view3d = view3d;
        m_grid = grid;
        m_slice = derivedSlice;
        m_colors = colors;
        m_visibility = visibility;
        unsigned areaBits = 0;
        if (submitArea(area, areaBits, count)) {
            bits |= areaBits;
            if (area.maxPointCount() != m_area.maxPointCount()
                || area.autoAzimuth() != m_area.autoAzimuth())
                bits |= ChangedAreaLimits;
            m_area = area;
        } else {
            refused = true;
        }
        // Runs after m_colors has been replaced, because the rebuild reads its colours from there,
        // and still under the lock that guards the palettes.
        if (paletteChanged)
            rebuildDistinctColors();
    }
    if (refused)
        emit SettingsChanged(bits, 1, int(count));
    else if (bits != 0)
        emit SettingsChanged(bits, 0, 0);
}

// Emits without comparing, so setting equal properties also notifies; the setters for single
// fields below stay silent when nothing changes.
void GlobalSettings::setView3DProperties(const View3DProperties &properties)
{
    {
        QMutexLocker locker(&m_mutex);
        m_view3d = properties;
    }
    emit SettingsChanged(Changed3D, 0, 0);
}

View3DProperties GlobalSettings::getView3DProperties() const
{
    QMutexLocker locker(&m_mutex);
    return m_view3d;
}

// Stores a differing value under the lock and tells whether it did. The lock ends with the return,
// so the callers emit without holding it. T is deduced from both the field and the value, so their
// types must match exactly.
template <typename T> static bool changeField(QMutex &mutex, T &field, const T &value)
{
    QMutexLocker locker(&mutex);
    if (field == value)
        return false;
    field = value;
    return true;
}

void GlobalSettings::setPointSize3D(int size)
{
    if (changeField(m_mutex, m_view3d.PointSize, size))
        emit SettingsChanged(Changed3D, 0, 0);
}

void GlobalSettings::setVerticalScale3D(double scale)
{
    if (changeField(m_mutex, m_view3d.VerticalScale, scale))
        emit SettingsChanged(Changed3D, 0, 0);
}

void GlobalSettings::setColorMode3D(int mode)
{
    if (changeField(m_mutex, m_view3d.ColorMode, mode))
        emit SettingsChanged(Changed3D, 0, 0);
}

// With notify false the properties are stored silently and the caller has to see to any refresh. A
// changed attribute gets a bit of its own, beside the one for the view as a whole.
void GlobalSettings::setViewProperties(const Tvl::Grid::ViewProperties &properties, bool notify)
{
    unsigned bits = 0;
    {
        QMutexLocker locker(&m_mutex);
        if (properties.activeAttribute == m_grid.activeAttribute && properties == m_grid)
            return;
        if (properties.activeAttribute != m_grid.activeAttribute)
            bits |= ChangedAttribute;
        if (properties != m_grid)
            bits |= ChangedGridView;
        m_grid = properties;
    }
    if (notify)
        emit SettingsChanged(bits, 0, 0);
}

Tvl::Grid::ViewProperties GlobalSettings::getViewProperties() const
{
    QMutexLocker locker(&m_mutex);
    return m_grid;
}

int GlobalSettings::getActiveAttribute() const
{
    QMutexLocker locker(&m_mutex);
    return m_grid.activeAttribute;
}

void GlobalSettings::setActiveAttribute(int attribute)
{
    // The cast gives both arguments the field's type, as the deduction of T in changeField()
    // requires.
    if (changeField(m_mutex, m_grid.activeAttribute, int32_t(attribute)))
        emit SettingsChanged(ChangedAttribute, 0, 0);
}

// Stores the area only if the evaluator agrees, and returns its verdict. A refusal emits no change
// bits, just the 1 and the count. An accepted area without change bits is stored with no signal.
bool GlobalSettings::setInspectionArea(const InspectionArea &area)
{
    unsigned bits = 0;
    unsigned count = 0;
    bool accepted = false;
    {
        QMutexLocker locker(&m_mutex);
        accepted = submitArea(area, bits, count);
        if (accepted)
            m_area = area;
    }
    if (!accepted)
        emit SettingsChanged(0, 1, int(count));
    else if (bits != 0)
        emit SettingsChanged(bits, 0, 0);
    return accepted;
}

// Goes round the evaluator, so a reset cannot be refused, and it notifies even if the area was
// already in its reset state.
void GlobalSettings::resetInspectionArea()
{
    {
        QMutexLocker locker(&m_mutex);
        m_area.reset();
    }
    emit SettingsChanged(ChangedAreaReset, 0, 0);
}

InspectionArea GlobalSettings::getInspectionArea() const
{
    QMutexLocker locker(&m_mutex);
    return m_area;
}

// The background, rejection and measure cursor colours passed in have no effect, as derived()
// replaces them before the comparison. Settings that differ from the held ones in these alone
// therefore return false and emit nothing; to change them, use setColorProperties().
bool GlobalSettings::setSliceViewSettings(const SliceViewSettings &settings)
{
    {
        QMutexLocker locker(&m_mutex);
        const SliceViewSettings slice = derived(settings, m_colors);
        if (slice == m_slice)
            return false;
        m_slice = slice;
    }
    emit SettingsChanged(ChangedSliceView, 0, 0);
    return true;
}

SliceViewSettings GlobalSettings::getSliceViewSettings() const
{
    QMutexLocker locker(&m_mutex);
    return m_slice;
}

void GlobalSettings::setColorProperties(const Tvl::Sweldra::GlobalColorProperties &colors)
{
    unsigned bits = 0;
    {
        QMutexLocker locker(&m_mutex);
        // Taken while m_colors still holds the old colours.
        const bool paletteChanged = colors.BackgroundColor != m_colors.BackgroundColor
            || colors.RejectionColor != m_colors.RejectionColor;
        if (colors != m_colors) {
            m_colors = colors;
            bits |= ChangedColors;
        }
        // Uses the colours as they now stand. A new background, for example, sets both the colour
        // bit and the slice bit, whereas a colour that the slice view does not take over sets only
        // the first.
        const SliceViewSettings slice = derived(m_slice, m_colors);
        if (slice != m_slice) {
            m_slice = slice;
            bits |= ChangedSliceView;
        }
        if (paletteChanged)
            rebuildDistinctColors();
    }
    if (bits != 0)
        emit SettingsChanged(bits, 0, 0);
}

Tvl::Sweldra::GlobalColorProperties GlobalSettings::getColorProperties() const
{
    QMutexLocker locker(&m_mutex);
    return m_colors;
}

// Stores and notifies without a comparison, as setView3DProperties() does.
void GlobalSettings::setPointVisibility(const Tvl::View::GlobalPointVisibility &visibility)
{
    {
        QMutexLocker locker(&m_mutex);
        m_visibility = visibility;
    }
    emit SettingsChanged(ChangedVisibility, 0, 0);
}

Tvl::View::GlobalPointVisibility GlobalSettings::getPointVisibility() const
{
    QMutexLocker locker(&m_mutex);
    return m_visibility;
}

// Wraps the index round the table in both directions. With 5 colours, 7 gives entry 2; -1 leaves a
// remainder of -1 in C++, and adding 5 makes it entry 4. An empty table gives black, which also
// avoids a division by zero.
static QColor entryOf(const Tvl::Colors::ColorTable &table, int n)
{
    const int size = int(table.colors.size());
    if (size == 0)
        return QColor(Qt::black);
    const int index = n % size;
    return table.colors[size_t(index < 0 ? index + size : index)];
}

QColor GlobalSettings::getDistinctColor(int n) const
{
    QMutexLocker locker(&m_mutex);
    return entryOf(m_distinct, n);
}

QColor GlobalSettings::getSliceDistinctColor(int n) const
{
    QMutexLocker locker(&m_mutex);
    return entryOf(m_sliceDistinct, n);
}

// Returns a copy taken under the lock, so a later rebuild does not alter the caller's table.
Tvl::Colors::ColorTable GlobalSettings::getDistinctColors() const
{
    QMutexLocker locker(&m_mutex);
    return m_distinct;
}

Tvl::View::ColorMapCollection GlobalSettings::getColorMaps() const
{
    return m_colorMaps;
}

QStringList GlobalSettings::getColorMapNames() const
{
    return m_colorMaps.names();
}

// The one place that says which slice-view colours follow the colour properties. It works on a
// copy and touches no members, so callers can compare the result with m_slice before storing it.
SliceViewSettings GlobalSettings::derived(
    const SliceViewSettings &slice, const Tvl::Sweldra::GlobalColorProperties &colors)
{
    SliceViewSettings result = slice;
    result.BackgroundColor = colors.BackgroundColor;
    result.MeasureCursorColor = colors.InspectionAreaColor;
    result.RejectionColor = colors.RejectionColor;
    return result;
}

// Refills both palettes from the contrasting colours for the background, leaving out those too
// close to the rejection colour, so that data is not mistaken for rejected points. The number of
// entries therefore varies and can drop to 0, which entryOf() allows for. It takes no lock itself,
// because applyAll() and setColorProperties() call it with m_mutex held.
void GlobalSettings::rebuildDistinctColors()
{
    const auto fill = [this](Tvl::Colors::ColorTable &table, bool variant) {
        table.clear();
        for (const QColor &color :
            Tvl::Colors::contrastingPalette(m_colors.BackgroundColor, variant))
            if (!Tvl::Colors::isColorTooClose(m_colors.RejectionColor, color))
                table.addColor(color);
    };
    fill(m_distinct, false);
    fill(m_sliceDistinct, true);
}
