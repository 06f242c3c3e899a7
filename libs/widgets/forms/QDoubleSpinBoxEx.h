#pragma once

#include <QDoubleSpinBox>

namespace Tvl::Widgets {

// A double spin box that hands back the value the program set, unrounded and unclamped, for
// as long as the user has not changed the field.
class QDoubleSpinBoxEx : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit QDoubleSpinBoxEx(QWidget *parent = nullptr);

    void setValue(double value);
    double value() const;

private:
    double m_accepted;
    double m_requested;
};

} // namespace Tvl::Widgets
