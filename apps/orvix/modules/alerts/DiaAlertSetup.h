#pragma once

#include "surveyconfig/settings/AlertDef.h"
#include "surveyconfig/settings/AlertSetup.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <vector>

class QCheckBox;
class QPushButton;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::Widgets {
class GridCtrl;
}

// Defines the alerts of a configuration, highest priority on top; returns the new set-up and
// never changes the configuration itself.
class DiaAlertSetup : public QDialog
{
    Q_OBJECT

public:
    explicit DiaAlertSetup(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaAlertSetup() override;

    Tvl::SurveyConfig::AlertSetup alertSetup() const;

    void accept() override;
    void reject() override;

    Tvl::Widgets::GridCtrl *table() const { return m_table; }

protected:
    // Tests answer in place of the operator.
    virtual bool askLoadDefaults();
    virtual void showError(const QString &message);

private:
    void fillTable(const Tvl::SurveyConfig::AlertSetup &setup);
    void fillRow(int row, const Tvl::SurveyConfig::AlertDef &definition);
    void updateButtons();
    void addRow();
    void loadDefaults();
    void onCellEdited(int row, int column, const QVariant &value);
    // The row number (from 1) of the first bad row, 0 when all are good.
    int firstInvalidRow() const;
    void saveGeometrySetting();

    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    QStringList m_typeTexts;
    std::vector<QVariant> m_typeValues;
    Tvl::Widgets::GridCtrl *m_table = nullptr;
    QCheckBox *m_alarmSound = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_defaults = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
};
