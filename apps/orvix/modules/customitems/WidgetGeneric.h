#pragma once

#include "modules/customitems/WidgetBase.h"

#include <memory>

namespace Ui {
class WidgetGeneric;
}

class QComboBox;
class QSpinBox;

namespace CustomItems {

// Editor page of the generic item: inputs A to C with their data modes and buffers, and the
// formula with its test.
class WidgetGeneric : public WidgetBase
{
    Q_OBJECT

public:
    explicit WidgetGeneric(QWidget *parent = nullptr);
    ~WidgetGeneric() override;

    void loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    QVariantMap saveSettings() const override;
    QString infoText() const override { return QString(); }

    // The text the formula test shows; a formula that does not compile is
    // named with the parser's message.
    QString formulaTestText() const;
    // Runs the formula test and shows its outcome.
    void testFormula();
    // The operators and functions a formula may use, as a rich-text table.
    static QString syntaxHelpText();
    void showSyntaxHelp();
    void updateEnabledStates();


private:
    QComboBox *itemCombo(int input) const;
    QComboBox *modeCombo(int input) const;
    QSpinBox *bufferSpin(int input) const;
    bool inUse(int input) const;

    std::unique_ptr<Ui::WidgetGeneric> m_ui;
};

} // namespace CustomItems
