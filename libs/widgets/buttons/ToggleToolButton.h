#pragma once

#include <QToolButton>

#include <vector>

namespace Tvl::Widgets {

// A tool-bar button that cycles through its actions, each with a value: a click advances to
// the next, shows and triggers it. The first action's shortcut steps through the cycle, the
// other actions' shortcuts select their own action.
class ToggleToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ToggleToolButton(QWidget *parent = nullptr);

    void addValueAction(QAction *action, int value);
    void setCurrentAction(QAction *action);
    void setCurrentValue(int value);
    int currentValue() const;
    QAction *firstAction() const;
    // 0 outside a toggle button, 2 for its first action, 1 for the others.
    static int toggleRole(QAction *action);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void ActionSelected(int nItemData);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void selectIndex(int index, bool emitSignal);
    void advance();
    void onTriggered();

    int m_currentIndex = -1;
    std::vector<int> m_values;
    bool m_shortcutFlag = false;
};

} // namespace Tvl::Widgets
