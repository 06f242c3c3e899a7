/*
 * A tool bar whose buttons, slots and attached slider all act on one inspection area, held by
 * value. SliceAreaChanged carries no data, so a listener reads the new state through area().
 */
#pragma once

#include "util/InspectionArea.h"

#include <QToolBar>

class QAction;

namespace Tvl::Widgets {
class SliderToolBar;
}

// Owns the program's inspection area and steps, sizes, rotates and expands its slice.
class SliceControlToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit SliceControlToolBar(QWidget *parent = nullptr);
    ~SliceControlToolBar() override;

    // A change made through this reference neither updates the controls nor emits
    // SliceAreaChanged; call EnableControls afterwards to bring the controls in line.
    Tvl::Util::InspectionArea &area() { return m_area; }
    const Tvl::Util::InspectionArea &area() const { return m_area; }
    // Sets its range to 1 .. 10 at 1 and follows its value.
    void setSliderToolBar(Tvl::Widgets::SliderToolBar *slider);

    QAction *rotateAction() const { return m_rotate; }
    QAction *fullyExpandAction() const { return m_fullyExpand; }
    QAction *increaseWidthAction() const { return m_increase; }
    QAction *decreaseWidthAction() const { return m_decrease; }
    QAction *toBeginAction() const { return m_toBegin; }
    QAction *stepBackAction() const { return m_stepBack; }
    QAction *stepForwardAction() const { return m_stepForward; }
    QAction *toEndAction() const { return m_toEnd; }

signals:
    void SliceAreaChanged();

public slots:
    void SetArea(Tvl::Util::InspectionArea area);
    void MoveSliderLeft();
    void MoveSliderRight();
    void EnableControls();
    void DisableControls();

private slots:
    void MoveSliderFarLeft();
    void MoveSliderFarRight();
    void OnSliderChanged(int nNewPos);
    void OnButtonPushed();

private:
    QAction *makeAction(
        const QString &name, const QString &text, const QString &image, bool checkable);
    void updateStepIcons();

    Tvl::Util::InspectionArea m_area;
    // Neither created nor deleted here; null until setSliderToolBar is called.
    Tvl::Widgets::SliderToolBar *m_slider = nullptr;
    // The actions are children of the tool bar, made in the constructor, so they are not null from
    // then on.
    QAction *m_rotate = nullptr;
    QAction *m_fullyExpand = nullptr;
    QAction *m_increase = nullptr;
    QAction *m_decrease = nullptr;
    QAction *m_toBegin = nullptr;
    QAction *m_stepBack = nullptr;
    QAction *m_stepForward = nullptr;
    QAction *m_toEnd = nullptr;
    // The angles worked out are -90, 0 and 90, so 1 matches none of them and the first
    // updateStepIcons always draws.
    int m_iconRotation = 1; // none drawn yet
};
