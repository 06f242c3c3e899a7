#include "modules/customitems/WidgetGeneric.h"

#include "grid/widgets/ImageIcons.h"
#include "modules/customitems/EditorCombos.h"
#include "modules/customitems/FormulaEvaluatorHandle.h"
#include "modules/customitems/OperationGeneric.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"

#include "ui_WidgetGeneric.h"

#include <QLabel>
#include <QMessageBox>

#include <cmath>

namespace CustomItems {

namespace {

QString fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

WidgetGeneric::WidgetGeneric(QWidget *parent)
    : WidgetBase(parent)
    , m_ui(std::make_unique<Ui::WidgetGeneric>())
{
    m_ui->setupUi(this);
    m_ui->btnTest->setIcon(Tvl::Grid::layerKindIconByName(QStringLiteral("CalculatorBrown.png")));
    // Display order differs from the stored numbers: Median (3) before Oldest (2).
    const std::vector<ComboEntry> modes { { tr("Actual"), 0 }, { QString(), QVariant(), true },
        { tr("Mean"), 1 }, { tr("Median"), 3 }, { tr("Oldest"), 2 }, { tr("Smallest"), 4 },
        { tr("Largest"), 5 }, { tr("BufferTime"), 6 } };
    for (int input = 0; input < 3; ++input)
        fillCombo(*modeCombo(input), modes);

    connect(m_ui->btnTest, &QToolButton::clicked, this, &WidgetGeneric::testFormula);
    connect(m_ui->lbMoreInfo, &QLabel::linkActivated, this, &WidgetGeneric::showSyntaxHelp);
    for (QComboBox *combo : { m_ui->cmbA, m_ui->cmbB, m_ui->cmbC, m_ui->cmbModeA, m_ui->cmbModeB,
             m_ui->cmbModeC })
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WidgetGeneric::updateEnabledStates);
}

WidgetGeneric::~WidgetGeneric() = default;

QComboBox *WidgetGeneric::itemCombo(int input) const
{
    return input == 0 ? m_ui->cmbA : input == 1 ? m_ui->cmbB : m_ui->cmbC;
}

QComboBox *WidgetGeneric::modeCombo(int input) const
{
    return input == 0 ? m_ui->cmbModeA : input == 1 ? m_ui->cmbModeB : m_ui->cmbModeC;
}

QSpinBox *WidgetGeneric::bufferSpin(int input) const
{
    return input == 0 ? m_ui->spFilterA : input == 1 ? m_ui->spFilterB : m_ui->spFilterC;
}

bool WidgetGeneric::inUse(int input) const
{
    return !itemCombo(input)->currentData().toString().isEmpty();
}

void WidgetGeneric::updateEnabledStates()
{
    const int used = 1 + (inUse(1) ? 1 : 0) + (inUse(2) ? 1 : 0);
    // With one input the formula is optional; with more it always applies.
    m_ui->gbFormula->setCheckable(used == 1);
    if (m_ui->gbFormula->isCheckable())
        m_ui->gbFormula->setChecked(false);
    for (int input = 0; input < 3; ++input) {
        const bool active = inUse(input);
        modeCombo(input)->setEnabled(active);
        bufferSpin(input)->setEnabled(active && modeCombo(input)->currentData().toInt() != 0);
    }
}

void WidgetGeneric::loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    OperationGeneric operation;
    operation.configure(0, settings, configuration);
    const std::vector<ComboEntry> offered = offeredItems(configuration);
    std::vector<ComboEntry> optional { { QStringLiteral("<Not Used>"), QString() } };
    optional.insert(optional.end(), offered.begin(), offered.end());
    for (int input = 0; input < 3; ++input) {
        const OperationGeneric::InputSettings &in = operation.inputSettings[std::size_t(input)];
        fillCombo(*itemCombo(input), input == 0 ? offered : optional);
        selectComboData(*itemCombo(input), in.itemKey);
        selectComboData(*modeCombo(input), in.dataMode);
        const double period = std::isfinite(in.period) ? std::trunc(in.period) : 1.0;
        bufferSpin(input)->setValue(int(std::max(-1e9, std::min(1e9, period))));
    }
    m_ui->edtFormula->setText(operation.formula);
    updateEnabledStates();
    m_ui->gbFormula->setChecked(operation.useFormula);
}

QVariantMap WidgetGeneric::saveSettings() const
{
    OperationGeneric operation;
    for (int input = 0; input < 3; ++input) {
        OperationGeneric::InputSettings &in = operation.inputSettings[std::size_t(input)];
        in.itemKey = itemCombo(input)->currentData().toString();
        in.period = double(bufferSpin(input)->value());
        in.dataMode = modeCombo(input)->currentData().toInt();
    }
    operation.applyCorrections = false;
    operation.useFormula = m_ui->gbFormula->isCheckable() ? m_ui->gbFormula->isChecked() : true;
    operation.formula = m_ui->edtFormula->text();
    Tvl::SurveyConfig::CustomItemSettings record;
    operation.toSettings(record);
    return record.details;
}

QString WidgetGeneric::formulaTestText() const
{
    double a = 10.0;
    double b = 20.0;
    double c = 30.0;
    FormulaEvaluatorHandle evaluator;
    evaluator.setFormula(m_ui->edtFormula->text());
    const bool useB = inUse(1);
    const bool useC = inUse(2);
    const bool compiled = evaluator.compile(&a, useB ? &b : nullptr, useC ? &c : nullptr);
    const double value = evaluator.value();
    QString text = QStringLiteral("Input Variables:\n");
    text += QStringLiteral("A=") + fixed2(a) + QLatin1Char('\n');
    if (useB)
        text += QStringLiteral("B=") + fixed2(b) + QLatin1Char('\n');
    if (useC)
        text += QStringLiteral("C=") + fixed2(c) + QLatin1Char('\n');
    if (compiled) {
        text += tr("Result = ") + fixed2(value);
    } else {
        text += tr("Evaluation Failed, check variables or formula.");
        text += QLatin1Char('\n') + tr("Formula: ") + m_ui->edtFormula->text();
        text += QLatin1Char('\n') + evaluator.errorText();
    }
    return text;
}

void WidgetGeneric::testFormula()
{
    QMessageBox::information(this, tr("Formula evaluation"), formulaTestText(), QMessageBox::Ok);
}

QString WidgetGeneric::syntaxHelpText()
{
    // A table, so that each form stays on its line beside its meaning.
    QString table = QStringLiteral("<p>") + tr("Variables: A, B, C (the inputs in use)")
        + QStringLiteral("</p><table cellspacing=\"2\">");
    for (const FormulaEvaluator::SyntaxEntry &entry : FormulaEvaluator::offeredSyntax()) {
        table += QStringLiteral("<tr><td style=\"white-space:pre\"><code>")
            + QString::fromLatin1(entry.forms).toHtmlEscaped()
            + QStringLiteral("</code></td><td style=\"white-space:pre\">&nbsp;&nbsp;")
            + QString::fromLatin1(entry.meaning).toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    return table + QStringLiteral("</table>");
}

void WidgetGeneric::showSyntaxHelp()
{
    QMessageBox box(QMessageBox::Information, tr("Math Formatting Tips"), syntaxHelpText(),
        QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

} // namespace CustomItems
