/*
 * Declares a dialog that takes its starting rules by const reference and returns the edited ones
 * by value, so the caller decides whether to apply them.
 */
#pragma once

#include "areas/ValidationRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace Tvl::Util {
class TvlGeometryCollection;
}

// "Quality Settings": edits a copy of the validation rules.
class DiaValidationRules : public QDialog
{
    Q_OBJECT

public:
    DiaValidationRules(const ValidationRules &rules, const Tvl::Util::TvlGeometryCollection &areas,
        double projectTransducerHeight, QWidget *parent = nullptr);

    // Reflects the widgets at the moment of the call, whether or not the dialog was accepted.
    ValidationRules getRules() const;

public slots:
    void OnChangeSurveyStandard();
    void EnableControls();
    void FillSurveyBoundaryCombo(int32_t boundaryId);
    void accept() override;
    void reject() override;

private:
    void buildForm();
    int standardId() const;

    // A reference, not a copy: the collection has to outlive the dialog.
    const Tvl::Util::TvlGeometryCollection &m_areas;
    // The user's own A and B, kept apart from the spin boxes because those also display other
    // standards.
    double m_userA = 0.0;
    double m_userB = 0.0;
    // Shown in the height box whenever the overrule is off.
    double m_projectTransducerHeight = 0.0;
    QRadioButton *m_rbUseSurveyStandard = nullptr;
    QComboBox *m_cmbSurveyStandard = nullptr;
    QDoubleSpinBox *m_spStandardA = nullptr;
    QDoubleSpinBox *m_spStandardB = nullptr;
    QCheckBox *m_cbUserDefTD = nullptr;
    QDoubleSpinBox *m_spUserDefTD = nullptr;
    QRadioButton *m_rbConfidenceLevel = nullptr;
    QDoubleSpinBox *m_spConfidenceLevel = nullptr;
    QSpinBox *m_spMinHitCount = nullptr;
    QSpinBox *m_spHoleMinCellCount = nullptr;
    QComboBox *m_cmbSurveyBoundary = nullptr;
    QCheckBox *m_cbUpperTolerance = nullptr;
    QDoubleSpinBox *m_spUpperTol = nullptr;
    QCheckBox *m_cbLowerTolerance = nullptr;
    QDoubleSpinBox *m_spLowerTol = nullptr;
};
