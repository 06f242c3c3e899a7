/*
 * Loads a ValidationRules value into widgets, keeps their enabled state in step with the choices
 * made, and builds a new value from them in getRules. The constructor creates the form, fills it
 * and calls EnableControls once; afterwards clicks on the radio buttons and check boxes call
 * EnableControls directly, while a change of survey standard arrives through
 * OnChangeSurveyStandard. The A and B boxes serve two purposes: they show the coefficients of the
 * selected standard, or the user's own, which are held in m_userA and m_userB. QSettings receives
 * only the window geometry; the rules themselves go back to the caller through getRules.
 */
#include "areas/DiaValidationRules.h"

#include "math/SurveyStandards.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString GeometryKey = QStringLiteral("DiaValidationRules/geometry");

// A QDoubleSpinBox rounds its limits and values to its decimals, so the 0.0001 minimum of
// spStandardA depends on the four decimals requested for that box.
QDoubleSpinBox *doubleSpin(QWidget *parent, const char *name, int decimals, double min, double max, double step)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(min, max);
    box->setSingleStep(step);
    return box;
}

// Counts start at 1, so a rule that holds 0 is shown as 1 and comes back from getRules as 1 even
// when nobody edits it.
QSpinBox *intSpin(QWidget *parent, const char *name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 99999);
    return box;
}

} // namespace

DiaValidationRules::DiaValidationRules(const ValidationRules &rules, const Tvl::Util::TvlGeometryCollection &areas,
    double projectTransducerHeight, QWidget *parent)
    : QDialog(parent)
    , m_areas(areas)
    , m_projectTransducerHeight(projectTransducerHeight)
{
    // Has to come first, since it creates the widgets that the rest of the constructor writes to.
    buildForm();
    for (unsigned int id : Tvl::Math::surveyStandardIds(true))
        m_cmbSurveyStandard->addItem(QString::fromStdString(Tvl::Math::surveyStandardName(id)), int(id));
    // A standard id that is not in the list falls back to the first entry, and getRules then
    // returns that entry's id instead of the one passed in.
    const int standard = m_cmbSurveyStandard->findData(rules.SurveyStandard);
    m_cmbSurveyStandard->setCurrentIndex(standard >= 0 ? standard : 0);
    // Mode 2 selects the fixed confidence level; any other number is treated as the survey
    // standard and comes back as 1.
    if (rules.AccuracyMode == 2)
        m_rbConfidenceLevel->setChecked(true);
    else
        m_rbUseSurveyStandard->setChecked(true);
    m_spConfidenceLevel->setValue(rules.MaxConfLevelInterval);
    // Source 2 means the height is overruled. For any other source the box shows the project
    // height, whatever UserDefinedTransducerHeight holds.
    const bool overrule = rules.TransducerHeightSource == 2;
    m_spUserDefTD->setValue(overrule ? rules.UserDefinedTransducerHeight : projectTransducerHeight);
    m_cbUserDefTD->setChecked(overrule);
    m_spHoleMinCellCount->setValue(rules.HoleMinimumHitCount);
    m_spMinHitCount->setValue(rules.ExcludeHitCount);
    // Set before EnableControls runs, because that call copies these two into the A and B boxes
    // when the user-defined standard is selected.
    m_userA = rules.UserDefinedA;
    m_userB = rules.UserDefinedB;
    m_cbUpperTolerance->setChecked(rules.UseUpperTolerance);
    m_spUpperTol->setValue(rules.UpperTolerance);
    m_cbLowerTolerance->setChecked(rules.UseLowerTolerance);
    m_spLowerTol->setValue(rules.LowerTolerance);
    FillSurveyBoundaryCombo(rules.SurveyBoundaryID);
    // setChecked does not emit clicked, so the initial enabled states and coefficients need this
    // explicit call.
    EnableControls();
    // Connected last on purpose of order: filling the combo or setting its index earlier would
    // call the slot, which can overwrite m_userA and m_userB with whatever the boxes hold at that
    // moment.
    connect(m_cmbSurveyStandard, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaValidationRules::OnChangeSurveyStandard);
    QSettings settings;
    if (settings.contains(GeometryKey))
        restoreGeometry(settings.value(GeometryKey).toByteArray());
}

void DiaValidationRules::buildForm()
{
    setObjectName(QStringLiteral("DiaValidationRules"));
    setWindowTitle(tr("Quality Settings"));
    setAccessibleDescription(tr("Quality Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/images/vacu cleaner.ico")));
    resize(466, 602);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto *accuracy = new QGroupBox(tr("Survey Accuracy"), this);
    accuracy->setObjectName(QStringLiteral("gbSurveyAccuracy"));
    auto *a = new QGridLayout(accuracy);
    a->setSpacing(6);
    a->setContentsMargins(11, 11, 11, 11);
    a->setVerticalSpacing(15);
    m_rbUseSurveyStandard = new QRadioButton(tr("Use Survey Standard"), accuracy);
    m_rbUseSurveyStandard->setObjectName(QStringLiteral("rbUseSurveyStandard"));
    m_rbUseSurveyStandard->setToolTip(tr("Use a survey standard to determine the accuracy"));
    m_cmbSurveyStandard = new QComboBox(accuracy);
    m_cmbSurveyStandard->setObjectName(QStringLiteral("cmbSurveyStandard"));
    m_cmbSurveyStandard->setToolTip(tr("Select Standard for the accuracy"));
    m_spStandardA = doubleSpin(accuracy, "spStandardA", 4, 0.0001, 99.99, 0.1);
    m_spStandardA->setToolTip(tr("Constant A for Standard"));
    m_spStandardB = doubleSpin(accuracy, "spStandardB", 4, 0.0, 99.99, 0.01);
    m_spStandardB->setToolTip(tr("Constant B for Standard"));
    m_cbUserDefTD = new QCheckBox(tr("Overrule Transducer Height:"), accuracy);
    m_cbUserDefTD->setObjectName(QStringLiteral("cbUserDefTD"));
    m_cbUserDefTD->setToolTip(tr("Use overrule when project transducer height is not correct"));
    m_spUserDefTD = doubleSpin(accuracy, "spUserDefTD", 2, -999999.0, 10000000.0, 0.05);
    m_rbConfidenceLevel = new QRadioButton(tr("Fixed Confidence Level (95%)"), accuracy);
    m_rbConfidenceLevel->setObjectName(QStringLiteral("rbConfidenceLevel"));
    m_rbConfidenceLevel->setToolTip(tr("Survey Accuracy with a fixed confidence level"));
    m_spConfidenceLevel = doubleSpin(accuracy, "spConfidenceLevel", 2, 0.0, 99.99, 0.05);
    m_spConfidenceLevel->setToolTip(tr("Maximum Confidence Level"));
    auto *smaller = new QLabel(tr("Smaller or equal"), accuracy);
    smaller->setWordWrap(true);
    a->addWidget(m_rbUseSurveyStandard, 0, 0, 1, 4);
    a->addWidget(m_cmbSurveyStandard, 1, 1, 1, 3);
    a->addWidget(new QLabel(QStringLiteral("a:"), accuracy), 2, 1);
    a->addWidget(m_spStandardA, 2, 2);
    a->addWidget(new QLabel(QStringLiteral("b:"), accuracy), 3, 1);
    a->addWidget(m_spStandardB, 3, 2);
    a->addWidget(m_cbUserDefTD, 4, 1);
    a->addWidget(m_spUserDefTD, 4, 2);
    a->addWidget(m_rbConfidenceLevel, 5, 0, 1, 4);
    a->addWidget(smaller, 6, 1);
    a->addWidget(m_spConfidenceLevel, 6, 2);
    // The radio buttons start in column 0 and span the row, while their dependent fields start in
    // column 1; this width makes the indent.
    a->setColumnMinimumWidth(0, 25);
    grid->addWidget(accuracy, 0, 0);

    auto *statistics = new QGroupBox(tr("Statistics and Hole Calculation"), this);
    statistics->setObjectName(QStringLiteral("groupBox_2"));
    auto *s = new QGridLayout(statistics);
    m_spMinHitCount = intSpin(statistics, "spMinHitCount");
    m_spHoleMinCellCount = intSpin(statistics, "spHoleMinCellCount");
    m_cmbSurveyBoundary = new QComboBox(statistics);
    m_cmbSurveyBoundary->setObjectName(QStringLiteral("cmbSurveyBoundary"));
    m_cmbSurveyBoundary->setToolTip(tr("Select Area used as the Survey Boundary"));
    s->addWidget(new QLabel(tr("When Hit Count  < "), statistics), 0, 0);
    s->addWidget(m_spMinHitCount, 0, 1);
    s->addWidget(new QLabel(tr("then exclude the cell"), statistics), 0, 2);
    s->addWidget(new QLabel(tr("Hole when minimum"), statistics), 1, 0);
    s->addWidget(m_spHoleMinCellCount, 1, 1);
    s->addWidget(new QLabel(tr("excluded adjacent cellls"), statistics), 1, 2);
    s->addWidget(new QLabel(tr("Survey Boundary:"), statistics), 2, 0);
    s->addWidget(m_cmbSurveyBoundary, 2, 1, 1, 2);
    grid->addWidget(statistics, 1, 0);

    auto *volume = new QGroupBox(tr("Volume Calculation"), this);
    volume->setObjectName(QStringLiteral("groupBox"));
    auto *v = new QGridLayout(volume);
    m_cbUpperTolerance = new QCheckBox(tr("Upper Tolerance"), volume);
    m_cbUpperTolerance->setObjectName(QStringLiteral("cbUpperTolerance"));
    m_spUpperTol = doubleSpin(volume, "spUpperTol", 3, 0.0, 99.99, 0.05);
    m_cbLowerTolerance = new QCheckBox(tr("Lower Tolerance"), volume);
    m_cbLowerTolerance->setObjectName(QStringLiteral("cbLowerTolerance"));
    m_spLowerTol = doubleSpin(volume, "spLowerTol", 3, 0.0, 99.99, 0.05);
    v->addWidget(m_cbUpperTolerance, 0, 0);
    v->addWidget(m_spUpperTol, 0, 1);
    v->addWidget(m_cbLowerTolerance, 1, 0);
    v->addWidget(m_spLowerTol, 1, 1);
    grid->addWidget(volume, 2, 0);
    grid->setRowStretch(3, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 4, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaValidationRules::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaValidationRules::reject);
    // clicked reports user actions only, so code that changes these buttons with setChecked has to
    // call EnableControls itself. The list type is spelled out because radio buttons and check
    // boxes share only a base class.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> { m_rbConfidenceLevel, m_rbUseSurveyStandard,
             m_cbUserDefTD, m_cbUpperTolerance, m_cbLowerTolerance })
        connect(b, &QAbstractButton::clicked, this, &DiaValidationRules::EnableControls);

    // Sits at the end because it needs the widgets from all the groups. Each neighbouring pair is
    // chained, so a new field belongs at its place in this array to be reached in reading order.
    QWidget *order[] = { m_rbUseSurveyStandard, m_cmbSurveyStandard, m_spStandardA, m_spStandardB, m_cbUserDefTD,
        m_spUserDefTD, m_rbConfidenceLevel, m_spConfidenceLevel, m_spMinHitCount, m_spHoleMinCellCount,
        m_cmbSurveyBoundary };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

int DiaValidationRules::standardId() const
{
    return m_cmbSurveyStandard->currentData().toInt();
}

// Rebuilds the list from the collection and can be called again, as it clears the combo first.
// Item data 0 stands for no boundary.
void DiaValidationRules::FillSurveyBoundaryCombo(int32_t boundaryId)
{
    m_cmbSurveyBoundary->clear();
    m_cmbSurveyBoundary->addItem(tr("Not Used (use all cells)"), 0);
    for (const Tvl::Util::GeometryEntry &area : m_areas.entries())
        m_cmbSurveyBoundary->addItem(
            QIcon(area.selected ? QStringLiteral(":/images/StarFilled.png") : QStringLiteral(":/images/StarEmpty.png")),
            area.name, area.id);
    // If the id matches no entry, findData returns -1 and the combo goes to the not-used entry;
    // getRules then returns 0 as the boundary.
    const int found = m_cmbSurveyBoundary->findData(boundaryId);
    m_cmbSurveyBoundary->setCurrentIndex(found >= 0 ? found : 0);
}

// Derives enabled states and some values from the current choices. It writes to the height, A and
// B boxes as well, so calling it is more than a cosmetic refresh.
void DiaValidationRules::EnableControls()
{
    const bool standard = m_rbUseSurveyStandard->isChecked();
    m_spConfidenceLevel->setEnabled(!standard);
    m_cmbSurveyStandard->setEnabled(standard);
    m_cbUserDefTD->setEnabled(standard);
    m_spUserDefTD->setEnabled(standard && m_cbUserDefTD->isChecked());
    // While the overrule is off, the box follows the project height. A height typed before the box
    // was unticked is replaced and does not return when it is ticked again.
    if (!m_cbUserDefTD->isChecked())
        m_spUserDefTD->setValue(m_projectTransducerHeight);
    const int id = standardId();
    const bool user = id == int(Tvl::Math::UserDefinedSurveyStandard);
    m_spStandardA->setEnabled(user && standard);
    m_spStandardB->setEnabled(user && standard);
    // Starts from the user's coefficients; for any other standard they are replaced in these local
    // copies, so m_userA and m_userB keep their values.
    double a = m_userA;
    double b = m_userB;
    if (!user)
        Tvl::Math::surveyStandardCoefficients(unsigned(id), a, b);
    m_spStandardA->setValue(a);
    m_spStandardB->setValue(b);
    m_spUpperTol->setEnabled(m_cbUpperTolerance->isChecked());
    m_spLowerTol->setEnabled(m_cbLowerTolerance->isChecked());
}

// By now the combo has moved on, but A and B still show the standard just left. Choosing the
// user-defined entry therefore takes those numbers as its starting values: boxes reading 0.25 and
// 0.0075 put 0.25 in m_userA and 0.0075 in m_userB, and EnableControls then shows them and unlocks
// the boxes.
void DiaValidationRules::OnChangeSurveyStandard()
{
    if (standardId() == int(Tvl::Math::UserDefinedSurveyStandard)) {
        m_userA = m_spStandardA->value();
        m_userB = m_spStandardB->value();
    }
    EnableControls();
}

// Reads disabled fields too, so values behind an inactive option, such as the confidence level in
// standard mode, are returned along with the mode that ignores or uses them.
ValidationRules DiaValidationRules::getRules() const
{
    ValidationRules rules;
    rules.HoleMinimumHitCount = m_spHoleMinCellCount->value();
    rules.ExcludeHitCount = m_spMinHitCount->value();
    rules.MaxConfLevelInterval = m_spConfidenceLevel->value();
    rules.AccuracyMode = m_rbConfidenceLevel->isChecked() ? 2 : 1;
    rules.SurveyStandard = standardId();
    const bool user = rules.SurveyStandard == int(Tvl::Math::UserDefinedSurveyStandard);
    // The boxes hold the user's numbers only while the user-defined standard is selected. With
    // m_userA at 0.4 and another standard showing 0.25, the result carries 0.4, so the displayed
    // coefficient is not mistaken for the user's.
    rules.UserDefinedA = user ? m_spStandardA->value() : m_userA;
    rules.UserDefinedB = user ? m_spStandardB->value() : m_userB;
    rules.SurveyBoundaryID = m_cmbSurveyBoundary->currentData().toInt();
    // With the overrule off this is the project height as the box shows it, rounded to two
    // decimals: 1.234 gives 1.23.
    rules.UserDefinedTransducerHeight = m_spUserDefTD->value();
    rules.TransducerHeightSource = m_cbUserDefTD->isChecked() ? 2 : 1;
    rules.UpperTolerance = m_spUpperTol->value();
    rules.UseUpperTolerance = m_cbUpperTolerance->isChecked();
    rules.LowerTolerance = m_spLowerTol->value();
    rules.UseLowerTolerance = m_cbLowerTolerance->isChecked();
    return rules;
}

void DiaValidationRules::accept()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::accept();
}

// Stores the geometry as accept does; the caller's rules are untouched, since the widgets were
// filled from them and never write back.
void DiaValidationRules::reject()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::reject();
}
