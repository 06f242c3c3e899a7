/*
 * Changes one inspection area by button, slider or slot and keeps the controls in line with it. A
 * move edits m_area, has EnableControls set every control from it and then emits SliceAreaChanged,
 * in that order, so that listeners find both up to date. SetArea refreshes the controls but emits
 * nothing, so whoever hands in an area is not told of it again. The slider counts slices from 1,
 * the area from 0.
 */
#include "sliceview/SliceControlToolBar.h"

#include "widgets/bars/SliderToolBar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QSlider>
#include <QTransform>

#include <cmath>

// Q_INIT_RESOURCE may not be used inside a namespace, so this function stands outside the unnamed
// one below.
static void registerSliceViewImages()
{
    Q_INIT_RESOURCE(SliceViewImages);
}

namespace {

const char *const ToBeginImage = ":/images/media-seek-backward-7.png";
const char *const StepBackImage = ":/images/media-playback-start-7REVERSED.png";
const char *const StepForwardImage = ":/images/media-playback-start-7.png";
const char *const ToEndImage = ":/images/media-seek-forward-7.png";

// The image turned by the angle; a turned image wider than the original is cut to a square.
QIcon rotatedIcon(const char *image, int degrees)
{
    const QPixmap original(QString::fromLatin1(image));
    // An image that cannot be loaded gives a null pixmap and so an empty icon, without an attempt
    // to turn it.
    if (degrees == 0 || original.isNull())
        return QIcon(original);
    const QPixmap turned = original.transformed(QTransform().rotate(degrees));
    const int w = original.width();
    // A quarter turn widens only an image taller than it is wide; a square one keeps its size and
    // is not cut. For a width of 32 the cut starts at column 16 * 0.75 = 12 and takes 32 columns
    // from there.
    if (turned.width() > w)
        return QIcon(turned.copy(int((w / 2) * 0.75), 0, w, w));
    return QIcon(turned);
}

} // namespace

SliceControlToolBar::SliceControlToolBar(QWidget *parent)
    : QToolBar(parent)
{
    // The icons below are found by resource path, so the images must be registered before the
    // first action is made.
    registerSliceViewImages();
    setWindowTitle(tr("Slice control"));
    setObjectName(QStringLiteral("SliceControlToolBar"));
    m_rotate = makeAction(QStringLiteral("actionRotate"), tr("Rotate"),
        QStringLiteral(":/images/object-rotate-right-3.png"), true);
    m_rotate->setToolTip(tr("Rotated slice direction"));
    m_rotate->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    m_rotate->setShortcutContext(Qt::ApplicationShortcut);
    m_fullyExpand = makeAction(QStringLiteral("actionFully_Expand"), tr("Fully Expand"),
        QStringLiteral(":/images/view-fullscreen-4.png"), true);
    m_fullyExpand->setToolTip(tr("Expand slice to cover entire Inspection Area"));
    m_increase = makeAction(QStringLiteral("actionIncrease_Slice_Width"),
        tr("Increase Slice Width"), QStringLiteral(":/images/Grow slider box.png"), false);
    m_increase->setShortcut(QKeySequence(QStringLiteral("+")));
    m_increase->setShortcutContext(Qt::ApplicationShortcut);
    m_decrease = makeAction(QStringLiteral("actionDecrease_Slice_Width"),
        tr("Decrease Slice Width"), QStringLiteral(":/images/Shrink slider box.png"), false);
    m_decrease->setShortcut(QKeySequence(QStringLiteral("-")));
    m_decrease->setShortcutContext(Qt::ApplicationShortcut);
    addSeparator();
    m_toBegin = makeAction(QStringLiteral("actionToBegin"), tr("Slice to max S/W"),
        QString::fromLatin1(ToBeginImage), false);
    m_toBegin->setShortcut(QKeySequence(Qt::Key_Up));
    // Up and Down work only while this tool bar's window is the active one, whereas Left and Right
    // work from every window of the application.
    m_toBegin->setShortcutContext(Qt::WindowShortcut);
    m_stepBack = makeAction(QStringLiteral("actionStepBack"), tr("Step Slice S/W"),
        QString::fromLatin1(StepBackImage), false);
    m_stepBack->setShortcut(QKeySequence(Qt::Key_Left));
    m_stepBack->setShortcutContext(Qt::ApplicationShortcut);
    m_stepForward = makeAction(QStringLiteral("actionStepForward"), tr("Step Slice N/E"),
        QString::fromLatin1(StepForwardImage), false);
    m_stepForward->setShortcut(QKeySequence(Qt::Key_Right));
    m_stepForward->setShortcutContext(Qt::ApplicationShortcut);
    m_toEnd = makeAction(QStringLiteral("actionToEnd"), tr("Slice to Max N/E"),
        QString::fromLatin1(ToEndImage), false);
    m_toEnd->setShortcut(QKeySequence(Qt::Key_Down));
    m_toEnd->setShortcutContext(Qt::WindowShortcut);
    // The slider is still null here; EnableControls leaves it out until setSliderToolBar supplies
    // one.
    EnableControls();
}

SliceControlToolBar::~SliceControlToolBar() = default;

QAction *SliceControlToolBar::makeAction(
    const QString &name, const QString &text, const QString &image, bool checkable)
{
    auto *action = new QAction(QIcon(image), text, this);
    action->setObjectName(name);
    action->setCheckable(checkable);
    addAction(action);
    // A click or a shortcut emits triggered but setChecked does not, so EnableControls can set the
    // check marks without running OnButtonPushed again.
    connect(action, &QAction::triggered, this, &SliceControlToolBar::OnButtonPushed);
    return action;
}

void SliceControlToolBar::setSliderToolBar(Tvl::Widgets::SliderToolBar *slider)
{
    m_slider = slider;
    if (!m_slider)
        return;
    // Set before the connection, so that this first range cannot move the slice. It holds only
    // until EnableControls below puts in the real slice count.
    m_slider->setRange(1, 10, 1);
    connect(m_slider, &Tvl::Widgets::SliderToolBar::valueChanged, this,
        &SliceControlToolBar::OnSliderChanged);
    EnableControls();
}

void SliceControlToolBar::SetArea(Tvl::Util::InspectionArea area)
{
    m_area = area;
    EnableControls();
}

void SliceControlToolBar::MoveSliderLeft()
{
    // A step the area refuses, such as one beyond the last slice, changes nothing and is not
    // announced. The far moves have no such test and always emit.
    if (m_area.moveSliceLeft()) {
        EnableControls();
        emit SliceAreaChanged();
    }
}

void SliceControlToolBar::MoveSliderRight()
{
    if (m_area.moveSliceRight()) {
        EnableControls();
        emit SliceAreaChanged();
    }
}

void SliceControlToolBar::MoveSliderFarLeft()
{
    m_area.moveSliceFarLeft();
    EnableControls();
    emit SliceAreaChanged();
}

void SliceControlToolBar::MoveSliderFarRight()
{
    m_area.moveSliceFarRight();
    EnableControls();
    emit SliceAreaChanged();
}

void SliceControlToolBar::OnSliderChanged(int nNewPos)
{
    const int index = nNewPos - 1;
    // With 8 slices the positions 1 to 8 become the indexes 0 to 7; a position of 9, left from a
    // longer range, is ignored.
    if (index < 0 || index >= m_area.sliceCount())
        return;
    m_area.setSliceIndex(index);
    EnableControls();
    emit SliceAreaChanged();
}

void SliceControlToolBar::OnButtonPushed()
{
    // sender() names the action only while one of its signals runs this slot. A checkable action
    // has already changed its mark when triggered arrives, so isChecked() below gives the new
    // state.
    QObject *action = sender();
    if (action == m_stepForward)
        m_area.moveSliceRight();
    else if (action == m_stepBack)
        m_area.moveSliceLeft();
    else if (action == m_toEnd)
        m_area.moveSliceFarRight();
    else if (action == m_toBegin)
        m_area.moveSliceFarLeft();
    else if (action == m_rotate)
        m_area.setSliceOrientation(m_rotate->isChecked() ? 1 : 0);
    else if (action == m_fullyExpand)
        m_area.setExpandFull(m_fullyExpand->isChecked());
    else if (action == m_increase)
        m_area.doubleSliceSpan();
    else if (action == m_decrease)
        m_area.halveSliceSpan();
    EnableControls();
    emit SliceAreaChanged();
}

void SliceControlToolBar::DisableControls()
{
    // A disabled action also ignores its shortcut. The slider lies in a tool bar of its own and is
    // not touched. The next EnableControls, which SetArea runs too, decides the states anew.
    for (QAction *action : actions())
        action->setEnabled(false);
}

void SliceControlToolBar::EnableControls()
{
    const bool full = m_area.expandFull();
    const int count = m_area.sliceCount();
    m_rotate->setEnabled(true);
    m_fullyExpand->setEnabled(true);
    m_rotate->setChecked(m_area.sliceOrientation() == 1);
    m_fullyExpand->setChecked(full);
    const QString span = QString::number(m_area.sliceSpan(), 'f', 1);
    if (m_slider) {
        // The range follows the slice count, which changes with the slice width, and the position
        // is the index plus one.
        m_slider->setRange(1, count, m_area.sliceIndex() + 1);
        m_slider->slider()->setEnabled(!full);
        m_slider->setInvertedAppearance(!m_area.isSliceDirectionEastward());
        // Index 2 of 8 slices with a width of 5 reads "3/8 [5.0]".
        m_slider->setText(full
                ? tr("ALL")
                : QStringLiteral("%1/%2 [%3]").arg(m_area.sliceIndex() + 1).arg(count).arg(span));
    }
    // A fully expanded slice covers the whole area, so there is nothing to step to and no width to
    // change; otherwise each direction is off at its own end.
    m_toBegin->setEnabled(!full && !m_area.isSliceAtFarLeft());
    m_stepBack->setEnabled(!full && !m_area.isSliceAtFarLeft());
    m_toEnd->setEnabled(!full && !m_area.isSliceAtFarRight());
    m_stepForward->setEnabled(!full && !m_area.isSliceAtFarRight());
    m_increase->setEnabled(!full && m_area.canIncreaseSliceSpan());
    m_decrease->setEnabled(!full && m_area.canDecreaseSliceSpan());
    m_increase->setToolTip(tr("Enlarge Slice Width, current width:") + span);
    m_decrease->setToolTip(tr("Shrink Slice Width, current width:") + span);
    updateStepIcons();

    const double p = m_area.sliceHeading();
    // Opposite headings share their names: 30 and 210 both give N/E and S/W, 120 and 300 give S/E
    // and N/W. Exactly 90 belongs to the second pair.
    const bool northEast = (p >= 0.0 && p < 90.0) || (p >= 180.0 && p < 270.0);
    m_toBegin->setToolTip(northEast ? tr("Slice to Max S/W") : tr("Slice to Max N/W"));
    m_toEnd->setToolTip(northEast ? tr("Slice to Max N/E") : tr("Slice to Max S/E"));
    m_stepForward->setToolTip(northEast ? tr("Step Slice N/E") : tr("Step Slice S/E"));
    m_stepBack->setToolTip(northEast ? tr("Step Slice S/W") : tr("Step Slice N/W"));
}

void SliceControlToolBar::updateStepIcons()
{
    // A slice turned by half a circle lies along the same line, so 200 counts as 20. Examples: 20
    // turns the icons by -90, 100 leaves them and 150 turns them by 90; exactly 45 and 135 leave
    // them too.
    const double m = std::fmod(m_area.sliceHeading(), 180.0);
    const int r = m < 45.0 ? -90 : (m > 135.0 ? 90 : 0);
    // EnableControls runs after every step, while the angle changes only when the heading crosses
    // one of the limits, so the four images are mostly left alone.
    if (r == m_iconRotation)
        return;
    m_iconRotation = r;
    m_toBegin->setIcon(rotatedIcon(ToBeginImage, r));
    m_stepBack->setIcon(rotatedIcon(StepBackImage, r));
    m_stepForward->setIcon(rotatedIcon(StepForwardImage, r));
    m_toEnd->setIcon(rotatedIcon(ToEndImage, r));
}
