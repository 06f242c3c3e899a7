#pragma once

#include <QComboBox>

namespace Tvl::Widgets {

// A combo box for a tool bar: its font and icon size follow the height it is given.
class QToolBarComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QToolBarComboBox(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace Tvl::Widgets
