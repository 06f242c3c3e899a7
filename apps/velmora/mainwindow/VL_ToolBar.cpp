/*
 * Lays out actions that the caller owns and adds two buttons, one for the cursor mode and one for
 * the selection shape. A choice on the selection button updates its text and is passed on as a
 * signal, while syncModes brings both buttons in line with modes set elsewhere.
 */
#include "mainwindow/VL_ToolBar.h"

#include "widgets/buttons/QDropDownToolButton.h"
#include "widgets/buttons/ToggleToolButton.h"

#include <QMenu>

VL_ToolBar::VL_ToolBar(const Actions &a, QWidget *parent)
    : QToolBar(parent)
    , cursorButton_(new Tvl::Widgets::QDropDownToolButton(this))
    , selectionButton_(new Tvl::Widgets::ToggleToolButton(this))
{
    setObjectName(QStringLiteral("VL_ToolBar"));
    addAction(a.zoomAll);
    addAction(a.settings);
    addAction(a.undo);
    addSeparator();
    auto *menu = new QMenu(parent);
    for (QAction *mode : { a.pan, a.interpolate, a.accept, a.reject, a.waterline })
        menu->addAction(mode);
    cursorButton_->setDropDownMenu(menu);
    cursorButton_->setDefaultAction(a.interpolate);
    addWidget(cursorButton_);
    addSeparator();
    // The numbers are the values the button reports and syncModes receives, so they must match
    // those of the menu actions.
    selectionButton_->addValueAction(a.polygon, 2);
    selectionButton_->addValueAction(a.lasso, 1);
    selectionButton_->addValueAction(a.rectangle, 3);
    // The button paints only an icon; without one the mode's name stands in.
    selectionButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addWidget(selectionButton_);
    connect(
        selectionButton_, &Tvl::Widgets::ToggleToolButton::ActionSelected, this, [this](int mode) {
            showSelectionName();
            emit selectionModeChanged(mode);
        });
}

void VL_ToolBar::syncModes(int selectionMode)
{
    // The checked menu action decides what the button shows, so the check marks must be set before
    // this call; with none checked the button stays as it is.
    if (QMenu *menu = cursorButton_->menu()) {
        for (QAction *action : menu->actions()) {
            if (action->isChecked()) {
                cursorButton_->setDefaultAction(action);
                break;
            }
        }
    }
    selectionButton_->setCurrentValue(selectionMode);
    showSelectionName();
}

void VL_ToolBar::showSelectionName()
{
    for (QAction *action : selectionButton_->actions()) {
        if (action->isChecked())
            selectionButton_->setText(action->text());
    }
}
