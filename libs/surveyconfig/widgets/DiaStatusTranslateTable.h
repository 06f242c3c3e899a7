#pragma once

#include "surveyconfig/DredgeStatusTranslation.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace Tvl::SurveyConfigWidgets {

// Edits a dredge status translation: one row per dredging status with its input value and
// label, and the label of any other value. The caller reads getTranslation after OK.
class DiaStatusTranslateTable : public QDialog
{
    Q_OBJECT

public:
    DiaStatusTranslateTable(
        const Tvl::SurveyConfig::DredgeStatusTranslation &translation, QWidget *parent);
    ~DiaStatusTranslateTable() override;

    // Built from the form, unchecked; a later row with a taken input value replaces the
    // earlier one.
    Tvl::SurveyConfig::DredgeStatusTranslation getTranslation() const;

public slots:
    void accept() override;
    void reject() override;

private:
    struct Row {
        int status;
        const char *messageName;
        QCheckBox *used = nullptr;
        QSpinBox *input = nullptr;
        QLineEdit *label = nullptr;
    };

    void buildForm();
    void loadTranslation(const Tvl::SurveyConfig::DredgeStatusTranslation &translation);
    void updateRows();
    void copyToClipboard();
    void pasteFromClipboard();
    void offerDefaults();
    // Empty when the form passes.
    QString validationError() const;
    void storeGeometry();

    std::array<Row, 7> m_rows;
    QLineEdit *m_edtUnknown = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
