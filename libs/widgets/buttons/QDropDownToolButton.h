#pragma once

#include <QToolButton>

class QMenu;

namespace Tvl::Widgets {

// A tool button that repeats the action chosen last from its menu.
class QDropDownToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit QDropDownToolButton(QWidget *parent = nullptr);

    void setDropDownMenu(QMenu *menu);
    void setShowText(bool show);
    bool showsText() const;
    // True when the state changed.
    bool setActionEnabled(int index, bool enabled);
    bool setActionVisible(int index, bool visible);
    // False only without menu or for an index outside it.
    bool setActionText(int index, const QString &text);
    bool setActionToolTip(int index, const QString &toolTip);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAction *menuAction(int index) const;
    void chooseNewDefault(int index);
};

} // namespace Tvl::Widgets
