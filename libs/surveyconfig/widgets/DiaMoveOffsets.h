#pragma once

#include "math/Point3D.h"

#include <QDialog>

class QDoubleSpinBox;

namespace Tvl::SurveyConfigWidgets {

// Asks for one translation of all offset locations of a vehicle; the last entry is kept
// for the next opening, also when cancelled.
class DiaMoveOffsets : public QDialog
{
    Q_OBJECT

public:
    explicit DiaMoveOffsets(QWidget *parent = nullptr);

    // Forward, starboard, down (the up field negated).
    Math::Point3D getTranslation() const;

public slots:
    // Refuses a zero translation.
    void accept() override;
    void reject() override;

private:
    void storeSettings();

    QDoubleSpinBox *m_spMoveStb = nullptr;
    QDoubleSpinBox *m_spMoveFwd = nullptr;
    QDoubleSpinBox *m_spMoveUp = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
