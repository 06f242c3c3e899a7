/*
 * Builds the slice view's row of actions and reports the chosen selection shape as a number. The
 * constructor makes the actions first, then adds them in display order, and last groups the three
 * shape actions in one toggle button. That button holds the current shape, and its ActionSelected
 * signal is passed on as selectionModeChanged. Clip mode lives in the checked state of its action,
 * which also picks the icon.
 */
#include "appwidgets/SliceViewToolBar.h"

#include "widgets/buttons/ToggleToolButton.h"

#include <QAction>
#include <QIcon>

// Outside any namespace: the resource's init function is a global symbol.
static void registerResources()
{
    // Has to run before the first action is made, since the icons come from ":/Resources/" paths.
    Q_INIT_RESOURCE(AppWidgetResources);
}

namespace Tvl::AppWidgets {

SliceViewToolBar::SliceViewToolBar(const QString &nameSuffix, QWidget *parent)
    : QToolBar(parent)
    , m_suffix(nameSuffix)
{
    registerResources();
    m_zoomAll = makeAction(QStringLiteral("actionZoomAllslice"), tr("Zoom All"),
        tr("Zoom All (Slice)"), QStringLiteral(":/Resources/zoom-fit-best-3.png"), false, false);
    m_clipMode = makeAction(QStringLiteral("actionClipModeSlice"), tr("Toggle Clip Mode"),
        tr("Toggle Clip Mode (Slice)"), QStringLiteral(":/Resources/dialog-close.png"), true, true);
    m_showRejected = makeAction(QStringLiteral("actionShowRejectedPointsSlice"),
        tr("Show Rejected Points"), tr("Show Rejected Points (Slice)"),
        QStringLiteral(":/Resources/ShowRejectedPoints.png"), true, true);
    m_undo = makeAction(QStringLiteral("actionUndoEditSlice"), tr("Undo Edit"),
        tr("Undo Edit (Slice)"), QStringLiteral(":/Resources/edit-undo-7.png"), false, false);
    // With the suffix "Sbe" this action is not created, and the null test before addAction then
    // relies on the member starting out null.
    if (nameSuffix != QLatin1String("Sbe"))
        m_clipSelected = makeAction(QStringLiteral("actionClipSelected"),
            tr("Only Clip Selected Track"), tr("Clip Selected Track (Slice)"),
            QStringLiteral(":/Resources/Track.png"), true, false);
    m_lasso = makeAction(QStringLiteral("actionSelectLassoSlice"), tr("Select by Lasso"),
        tr("Select by Lasso (Slice)"), QStringLiteral(":/Resources/Lasso.png"), true, false);
    m_polygon = makeAction(QStringLiteral("actionSelectPolygonSlice"), tr("Select by Polygon"),
        tr("Select by Polygon (Slice)"), QStringLiteral(":/Resources/Polygon.png"), true, false);
    m_rectangle = makeAction(QStringLiteral("actionSelectRectangleSlice"),
        tr("Select by Rectangle"), tr("Select by Rectangle (Slice)"),
        QStringLiteral(":/Resources/square.png"), true, false);

    addAction(m_zoomAll);
    addAction(m_clipMode);
    addAction(m_showRejected);
    addAction(m_undo);
    if (m_clipSelected)
        addAction(m_clipSelected);

    m_selection = new Tvl::Widgets::ToggleToolButton(this);
    // These values are the mode numbers that setSelectionMode takes and selectionMode returns: 1
    // lasso, 2 polygon, 3 rectangle.
    m_selection->addValueAction(m_lasso, 1);
    m_selection->addValueAction(m_polygon, 2);
    m_selection->addValueAction(m_rectangle, 3);
    // Inserted before the clip action, which must already be on the bar, so the button sits
    // between zoom and clip.
    insertWidget(m_clipMode, m_selection);
    connect(m_selection, &Tvl::Widgets::ToggleToolButton::ActionSelected, this,
        &SliceViewToolBar::selectionModeChanged);
    // Connected after the action was checked, so the first state sends no update; the icon given
    // at creation already matches it.
    connect(m_clipMode, &QAction::toggled, this, &SliceViewToolBar::updateClipModeIcon);
}

SliceViewToolBar::~SliceViewToolBar() = default;

QAction *SliceViewToolBar::makeAction(const QString &name, const QString &tip, const QString &text,
    const QString &image, bool checkable, bool checked)
{
    auto *action = new QAction(QIcon(image), text, this);
    // The suffix keeps object names apart between toolbars: "Sbe" turns "actionUndoEditSlice" into
    // "actionUndoEditSliceSbe".
    action->setObjectName(name + m_suffix);
    action->setToolTip(tip);
    action->setCheckable(checkable);
    // For an action that is not checkable, the checked argument is ignored.
    if (checkable)
        action->setChecked(checked);
    return action;
}

void SliceViewToolBar::updateClipModeIcon()
{
    m_clipMode->setIcon(
        QIcon(m_clipMode->isChecked() ? QStringLiteral(":/Resources/dialog-close.png")
                                      : QStringLiteral(":/Resources/dialog-apply.png")));
}

void SliceViewToolBar::setSelectionMode(int mode)
{
    m_selection->setCurrentValue(mode);
}

int SliceViewToolBar::selectionMode() const
{
    return m_selection->currentValue();
}

void SliceViewToolBar::setSelectionEnabled(bool enabled)
{
    m_selection->setEnabled(enabled);
}

bool SliceViewToolBar::isClipMode() const
{
    return m_clipMode->isChecked();
}

} // namespace Tvl::AppWidgets
