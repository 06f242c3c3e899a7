#pragma once

#include "SbeAppSettings.h"
#include "SbeChannelMap.h"
#include "SbeFixMark.h"
#include "sSbeViewProperties.h"

#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "util/RecordingLock.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QMessageBox>
#include <QString>

#include <cfloat>
#include <functional>

class QAction;
class QMenu;

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::AppWidgets {
class SliceViewToolBar;
class ZoomToolBar;
}
namespace Tvl::GL {
class GLCollectionWrapper;
}
namespace Tvl::Plugin {
class ApplicationInterface;
}
namespace Tvl::View {
class TvlProfilePlot;
}
namespace Tvl::Widgets {
class QDropDownToolButton;
}

namespace Tvl::Drelm {

class SbePlot;
class StatusBar;

// The single-beam editor's window: one line of the host's project at a time, its channels in
// the plot, the guard against losing unsaved edits, saving every ping back to the host as one
// undoable edit, stepping through the host's lines and the window's settings.
class DrelmWidget : public QMainWindow
{
    Q_OBJECT

public:
    // What the user answered to the unsaved-edits question: Save, Discard or Cancel.
    using EditsQuestion = std::function<QMessageBox::StandardButton(const QString &caption)>;

    // The host is not owned.
    explicit DrelmWidget(Plugin::ApplicationInterface *application, QWidget *parent = nullptr);
    ~DrelmWidget() override;

    void openLine(int lineId, const QString &resultFilePath, int navigationFlags, bool force);
    // The host's geo-locator service for the plot's labels (not owned).
    void setGeoLocatorAccess(GL::GLCollectionWrapper *service);
    QImage grabPlotImage();
    // True when the caller may go on.
    bool confirmUnsavedEdits(bool fromClose);
    // The host renamed its project; edits made in previousFolder (as Util::onDiskSpelling gave
    // it) go with it to folder.
    void followProjectRename(const QString &previousFolder, const QString &folder);
    void loadSettings();
    void saveSettings();

    int lineId() const { return m_lineId; }
    QString resultFilePath() const { return m_resultFilePath; }
    QString rawFilePath() const { return m_rawFilePath; }
    const SbeChannelMap &channels() const { return m_channels; }
    SbePlot *plot() const { return m_plot; }
    const SbeAppSettings &appSettings() const { return m_appSettings; }
    const Math::PolyLine3D &gridReferenceLine() const { return m_gridReferenceLine; }
    QAction *action(const QString &objectName) const;

    // For tests and embedding: the unsaved-edits question, the missing-folder notice and the
    // settings dialog that follows it.
    void setEditsQuestion(EditsQuestion question) { m_editsQuestion = std::move(question); }
    void setNotice(std::function<void(const QString &)> notice) { m_notice = std::move(notice); }
    void setZoomWarning(std::function<void(const QString &)> warning) { m_zoomWarning = std::move(warning); }
    void setSettingsDialogRunner(std::function<void()> runner) { m_settingsDialog = std::move(runner); }
    // Runs the settings dialog in place of its modal loop; true for accepted.
    void setDialogRunner(std::function<bool(QDialog &)> runner) { m_dialogRunner = std::move(runner); }

    // Menu entries of the mode button before the first digitize entry (three modes, a separator).
    static constexpr int fixedModeEntries = 4;
    Widgets::QDropDownToolButton *modeButton() const { return m_modeButton; }
    Widgets::QDropDownToolButton *filterButton() const { return m_filterButton; }
    sSbeViewProperties collectViewProperties() const;
    // Draws the sounding's echo trace into the trace plot; false without trace or channel.
    bool drawTrace(const SbeSounding &sounding, const QColor &colour);
    // "Cursor X:x, Z:z": x as local "hh:mm:ss.zzz" on the time axis, else with 2 decimals.
    static QString cursorText(double x, double z, int axisKind);
    StatusBar *sbeStatusBar() const { return m_statusBar; }
    View::TvlProfilePlot *tracePlot() const { return m_tracePlot; }
    const Math::Point3D &lastCursorPosition() const { return m_lastCursorPosition; }
    // Null until the menu was first wanted.
    QMenu *contextMenu() const { return m_contextMenu; }
    void buildContextMenu();

public slots:
    // False when the edits stayed: the host not taking them at the session's end, or their
    // project no longer open.
    bool saveEdits(bool activate);
    void stepLine();
    void updateSaveActions();
    void applyEditMode();
    void onChannelActionsToggled();
    void showSettingsDialog();
    void previewChannelSettings(const Tvl::Sbe::sChannelVP &channel);
    void filterChannels();
    void zoomAll();
    void zoomAllHorizontally();
    void zoomAllVertically();
    // Keeps the vertical centre; nothing when the size is already that.
    void setVerticalRange(double range);
    // Direction 0/1: the lower bound becomes value, 2/3: the upper bound; the width stays.
    void panHorizontally(int direction, double value);
    // The plot's cursor: a beam near it or null, and plot coordinates (DBL_MAX: off the data).
    void onCursorMoved(const Tvl::Data::PingBeam *footprint, double x, double z);
    // Built on first use; the plot position goes to "actionAddGeoLocator" as "CursorPos".
    void showContextMenu(QPointF position, QPoint screenCoordinates);
    // A new geo-locator at the footprint the cursor last passed, else at the menu's place,
    // through the shared edit dialog into the host's collection.
    void addGeoLocator();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The host still has the project open that the line's edits came from.
    bool editsProjectOpen() const;
    void discardEdits();
    void buildForm();
    void applyViewProperties(const sSbeViewProperties &properties);
    void buildEditButtons();
    void updateZoomRange();
    bool hasVisibleChannelData() const;

    Plugin::ApplicationInterface *m_application = nullptr;
    // How long the raw files that other computers' locks name stayed unchanged, load to load.
    Util::ChangeWatch m_recordingWatch;
    int m_lineId = -1;
    int m_navigationFlags = 0;
    QString m_resultFilePath;
    QString m_rawFilePath;
    SbeChannelMap m_channels;
    Math::PolyLine3D m_gridReferenceLine;
    SbeFixMap m_fixes;
    double m_intensityLow = 0.0;
    double m_intensityHigh = 5.0;
    SbeAppSettings m_appSettings;
    // Discarded edits are still in the soundings: the line is read again when next opened.
    bool m_reloadNeeded = false;

    Math::Point3D m_lastCursorPosition { 0.0, 0.0, DBL_MAX };
    SbePlot *m_plot = nullptr;
    StatusBar *m_statusBar = nullptr;
    View::TvlProfilePlot *m_tracePlot = nullptr;
    AppWidgets::SliceViewToolBar *m_editToolBar = nullptr;
    AppWidgets::ZoomToolBar *m_zoomToolBar = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_settings = nullptr;
    QAction *m_save = nullptr;
    Widgets::QDropDownToolButton *m_modeButton = nullptr;
    Widgets::QDropDownToolButton *m_filterButton = nullptr;
    QMenu *m_modeMenu = nullptr;
    QMenu *m_filterMenu = nullptr;
    QMenu *m_contextMenu = nullptr;

    // The host's project whose points the open line's edits change: its folder in its one
    // spelling on disk, and its id, which tells it from a project made later in that folder.
    QString m_editsProject;
    quint64 m_editsProjectId = 0;
    EditsQuestion m_editsQuestion;
    std::function<void(const QString &)> m_notice;
    std::function<void(const QString &)> m_zoomWarning;
    std::function<void()> m_settingsDialog;
    std::function<bool(QDialog &)> m_dialogRunner;
};

} // namespace Tvl::Drelm
