#pragma once

#include "surveyconfig/vehicle/ShapeTransform.h"

#include <QDialog>

class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

namespace Tvl::SurveyConfigWidgets {

// Gathers a translation, a scale factor and a vertex reduction for the outline editor's
// lines, and whether only the selected line is changed.
class DiaTransformShape : public QDialog
{
    Q_OBJECT

public:
    DiaTransformShape(bool polylineSelected, QWidget *parent = nullptr);

    SurveyConfig::ShapeTransform parameters() const;
    bool onlySelected() const;

    void accept() override;
    void reject() override;

private:
    void buildForm();
    void readSettings(bool polylineSelected);
    void writeSettings();

    QRadioButton *m_rbSelected = nullptr;
    QRadioButton *m_rbAll = nullptr;
    QGroupBox *m_gbTranslate = nullptr;
    QGroupBox *m_gbScale = nullptr;
    QGroupBox *m_gbReduction = nullptr;
    QDoubleSpinBox *m_spMoveStb = nullptr;
    QDoubleSpinBox *m_spMoveFwd = nullptr;
    QDoubleSpinBox *m_spMoveUp = nullptr;
    QDoubleSpinBox *m_spScale = nullptr;
    QSpinBox *m_spReduction = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
