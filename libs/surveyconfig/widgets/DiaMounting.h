#pragma once

#include <QDialog>

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The three mounting angles of a vehicle link, in degrees. An angle the user leaves alone
// comes back exactly as passed in, also outside the fields' range.
class DiaMounting : public QDialog
{
    Q_OBJECT

public:
    DiaMounting(double pitch, double roll, double heading, QWidget *parent = nullptr);

    double pitch() const;
    double roll() const;
    double heading() const;

public slots:
    void accept() override;
    void reject() override;

private:
    void storeGeometry();

    Widgets::QDoubleSpinBoxEx *m_spPitch = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spRoll = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spHeading = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
