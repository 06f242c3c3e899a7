/*
 * Plots the uncertainty of one simulated fan of beams from the values in the form. The constructor
 * builds the widgets, fills the combo boxes, restores the last entries and draws a first plot.
 * That order matters: restoring looks entries up in the filled lists, and compute reads the
 * restored values. A changed value shows in the curves once compute runs again, through Refresh.
 * Closing the dialog by accept or reject writes the entries to QSettings for the next opening.
 */
#include "surveyconfig/widgets/DiaTpuTester.h"

#include "math/SurveyStandards.h"
#include "mbecalc/tpu/ConfidenceLevel.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "mbecalc/tpu/TpuCalculator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "view/TvlProfilePlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

namespace {

constexpr char kGroup[] = "DiaTpuTester/";
constexpr int kBeamCount = 255;
constexpr int kFullModel = 3;
constexpr unsigned int kIhoSpecialOrder = 1;

// The slash that ends kGroup makes it a QSettings group, so key("Depth") gives
// "DiaTpuTester/Depth". Storing and restoring both build their keys here, which keeps them alike.
QString key(const char *name)
{
    return QLatin1String(kGroup) + QLatin1String(name);
}

// The stored item data selects its entry when found past the first; else the first entry.
void selectStored(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index > 0 ? index : 0);
}

// The parent owns the box. With two decimals, a value set from code is rounded as well as clamped
// to the range: 12.345 does not survive a store and restore with its third decimal.
QDoubleSpinBox *spinBox(QWidget *parent, const char *name, double low, double high)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setDecimals(2);
    return box;
}

// The true passed to setData tells QCustomPlot that the keys are already sorted, so it does not
// sort them. The keys must therefore ascend, and keys and values must pair up by index.
void addLine(View::TvlProfilePlot *plot, const QString &name, const QColor &color, Qt::PenStyle style,
    int width, const QVector<double> &keys, const QVector<double> &values)
{
    QCPGraph *graph = plot->addGraph();
    graph->setName(name);
    graph->setPen(QPen(color, width, style));
    graph->setSelectable(QCP::stNone);
    graph->setData(keys, values, true);
}

} // namespace

// The configuration is kept as a pointer and dereferenced while the dialog is being constructed,
// so it must not be null.
DiaTpuTester::DiaTpuTester(const SurveyConfig::SurveyConfiguration *configuration, QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
{
    buildForm();
    fillChoices();
    restoreSettings();
    compute();
}

DiaTpuTester::~DiaTpuTester() = default;

void DiaTpuTester::buildForm()
{
    setObjectName(QStringLiteral("DiaTpuTester"));
    setWindowTitle(tr("TPU Calculation Tester"));
    auto *layout = new QVBoxLayout(this);
    const auto label = [](QWidget *parent, const char *name, const QString &text) {
        auto *caption = new QLabel(text, parent);
        caption->setObjectName(QLatin1String(name));
        return caption;
    };

    auto *simulation = new QGroupBox(tr("Simulation"), this);
    simulation->setObjectName(QStringLiteral("gbSimulation"));
    auto *grid = new QGridLayout(simulation);
    m_cmbESSystems = new QComboBox(simulation);
    m_cmbESSystems->setObjectName(QStringLiteral("cmbESSystems"));
    // The opening stays below 180 degrees, where beams at half the opening to each side would run
    // level and never meet a flat seafloor.
    m_spAperture = spinBox(simulation, "spAperture", 1.0, 179.0);
    m_spDepth = spinBox(simulation, "spDepth", 0.1, 999999.0);
    m_spSV = spinBox(simulation, "spSV", 1200.0, 1900.0);
    grid->addWidget(label(simulation, "label_8", tr("System:")), 0, 0);
    grid->addWidget(m_cmbESSystems, 0, 1, 1, 2);
    grid->addWidget(label(simulation, "label_2", tr("Beam Opening:")), 1, 0);
    grid->addWidget(m_spAperture, 1, 1);
    grid->addWidget(label(simulation, "label_3", tr("deg")), 1, 2);
    grid->addWidget(label(simulation, "label_4", tr("Water Depth:")), 2, 0);
    grid->addWidget(m_spDepth, 2, 1);
    grid->addWidget(label(simulation, "label_6", tr("m")), 2, 2);
    grid->addWidget(label(simulation, "label_5", tr("Sound Velocity at Sensor:")), 3, 0);
    grid->addWidget(m_spSV, 3, 1);
    grid->addWidget(label(simulation, "label_7", tr("m/s")), 3, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(simulation);

    auto *graph = new QGroupBox(tr("Graph"), this);
    graph->setObjectName(QStringLiteral("gbGraph"));
    auto *graphLayout = new QVBoxLayout(graph);
    auto *choices = new QHBoxLayout;
    m_cbShowSurveyStandard = new QCheckBox(tr("Show Survey Standard:"), graph);
    m_cbShowSurveyStandard->setObjectName(QStringLiteral("cbShowSurveyStandard"));
    m_cmbSurveyStandard = new QComboBox(graph);
    m_cmbSurveyStandard->setObjectName(QStringLiteral("cmbSurveyStandard"));
    m_cmbConfLevel = new QComboBox(graph);
    m_cmbConfLevel->setObjectName(QStringLiteral("cmbConfLevel"));
    choices->addWidget(m_cbShowSurveyStandard);
    choices->addWidget(m_cmbSurveyStandard, 1);
    choices->addWidget(label(graph, "label_10", tr("Confidence Level:")));
    choices->addWidget(m_cmbConfLevel);
    graphLayout->addLayout(choices);
    m_plot = new View::TvlProfilePlot(graph);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    m_plot->setMinimumSize(400, 250);
    graphLayout->addWidget(m_plot, 1);
    layout->addWidget(graph, 1);

    auto *bottom = new QHBoxLayout;
    auto *refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    m_lbCursor = label(this, "lbCursor", QString());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(refresh);
    bottom->addWidget(m_lbCursor, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    setTabOrder(m_spAperture, m_spDepth);
    setTabOrder(m_spDepth, m_spSV);

    m_plot->setInteractionMode(0);
    m_plot->setBackground(Qt::white);
    m_plot->legend->setVisible(true);
    m_plot->yAxis->setNumberPrecision(3);

    // Edits in the spin and combo boxes are not connected to compute, so the curves keep showing
    // the values of the last run until this button is pressed.
    connect(refresh, &QPushButton::clicked, this, &DiaTpuTester::compute);
    // The clicked signal reports user clicks but not setChecked, which is why restoreSettings sets
    // the enabled state of the combo box itself.
    connect(m_cbShowSurveyStandard, &QCheckBox::clicked, this,
        [this](bool checked) { m_cmbSurveyStandard->setEnabled(checked); });
    connect(m_plot, &View::TvlProfilePlot::OnMouseMove, this, &DiaTpuTester::showCursor);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaTpuTester::accept);
    // Close has the reject role, so the button ends in reject. Escape and the window's close
    // button reach the same override through QDialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaTpuTester::reject);
}

void DiaTpuTester::fillChoices()
{
    // The system's id travels as item data; compute hands it to the calculator and storeSettings
    // saves it. Disabled systems are left out, so a stored id of one is not found on restoring and
    // the first entry is taken.
    for (const SurveyConfig::SystemBase *system : m_configuration->getSoundingSystems(true)) {
        if (system->isEnabled())
            m_cmbESSystems->addItem(system->getName(), system->getId());
    }
    for (const unsigned int id : Math::surveyStandardIds(false))
        m_cmbSurveyStandard->addItem(QString::fromStdString(Math::surveyStandardName(id)), id);
    m_cmbSurveyStandard->setCurrentIndex(m_cmbSurveyStandard->findData(kIhoSpecialOrder));
    // The item data is the number of sigmas, not the percentage. compute and both limit methods
    // calculate with it, so a new entry needs its sigma count here.
    m_cmbConfLevel->addItem(tr("68% (1)"), 1);
    m_cmbConfLevel->addItem(tr("95% (2) Default"), 2);
    m_cmbConfLevel->addItem(tr("99.7% (3)"), 3);
    m_cmbConfLevel->setCurrentIndex(1);
}

void DiaTpuTester::restoreSettings()
{
    const QSettings settings;
    // With nothing stored the byte array is empty; restoreGeometry then fails and leaves the
    // default size and position.
    restoreGeometry(settings.value(key("geometry")).toByteArray());
    // The spin boxes clamp what they are given, so a stored depth of 0 becomes 0.1 and the
    // calculation gets a value within the form's range.
    m_spDepth->setValue(settings.value(key("Depth"), 10.0).toDouble());
    m_spAperture->setValue(settings.value(key("Aperture"), 120.0).toDouble());
    m_spSV->setValue(settings.value(key("SoundVelo"), 1500.0).toDouble());
    m_cbShowSurveyStandard->setChecked(settings.value(key("ShowSurveyStandard"), true).toBool());
    selectStored(m_cmbSurveyStandard, settings.value(key("SurveyStandard"), 0).toUInt());
    selectStored(m_cmbConfLevel, settings.value(key("ConfLevel"), 0).toInt());
    selectStored(m_cmbESSystems, settings.value(key("SelectedSystemID")).toInt());
    m_cmbSurveyStandard->setEnabled(m_cbShowSurveyStandard->isChecked());
}

void DiaTpuTester::storeSettings()
{
    QSettings settings;
    settings.setValue(key("geometry"), saveGeometry());
    settings.setValue(key("Depth"), m_spDepth->value());
    settings.setValue(key("Aperture"), m_spAperture->value());
    settings.setValue(key("SoundVelo"), m_spSV->value());
    settings.setValue(key("ShowSurveyStandard"), m_cbShowSurveyStandard->isChecked());
    // The choices are saved by item data instead of by index, so they still fit when entries are
    // added or change places.
    settings.setValue(key("SurveyStandard"), m_cmbSurveyStandard->currentData());
    settings.setValue(key("ConfLevel"), m_cmbConfLevel->currentData());
    settings.setValue(key("SelectedSystemID"), m_cmbESSystems->currentData());
}

// The allowed THU is taken as a level 2 value. Dividing the scale of the chosen level by that of
// level 2 converts it, so level 2 gives a ratio of 1 and leaves the limit unchanged.
double DiaTpuTester::horizontalLimit() const
{
    const int level = m_cmbConfLevel->currentData().toInt();
    return Math::allowedThu(m_cmbSurveyStandard->currentData().toUInt(), m_spDepth->value())
        * MbeCalc::scaleUncertainty(1.0, level) / MbeCalc::scaleUncertainty(1.0, 2);
}

double DiaTpuTester::verticalLimit() const
{
    // The standard's TVU holds at 95 %, which is two sigma.
    const int level = m_cmbConfLevel->currentData().toInt();
    // Level 2 gives a factor of 1. An allowed TVU of 0.30 m becomes 0.15 m at level 1 and 0.45 m
    // at level 3.
    return Math::allowedTvu(m_cmbSurveyStandard->currentData().toUInt(), m_spDepth->value())
        * level * 0.5;
}

void DiaTpuTester::compute()
{
    // The table is built anew on each run, so Refresh works with the configuration as it is at
    // that moment.
    const MbeCalc::SystemTpuTable table(*m_configuration);
    MbeCalc::TpuCalculator calculator(table, kFullModel);
    const std::vector<MbeCalc::BeamTpu> beams = calculator.computeTestFan(
        m_cmbESSystems->currentData().toInt(), kBeamCount, m_spAperture->value(), m_spSV->value(),
        m_spDepth->value(), m_cmbConfLevel->currentData().toInt());

    // addLine adds new graphs each time, so those of the previous run have to go first.
    m_plot->clearAll();
    m_plot->legend->setVisible(true);
    m_plot->xAxis->setLabel(tr("Across Distance [m]"));
    m_plot->yAxis->setLabel(tr("Uncertainty [m]"));
    // The three vectors run in parallel: the same index in each belongs to the same beam.
    QVector<double> across;
    QVector<double> thu;
    QVector<double> tvu;
    for (const MbeCalc::BeamTpu &beam : beams) {
        across << beam.acrossDistance;
        thu << beam.thu;
        tvu << beam.tvu;
    }
    addLine(m_plot, QStringLiteral("THU"), Qt::black, Qt::SolidLine, 3, across, thu);
    addLine(m_plot, QStringLiteral("TVU"), Qt::blue, Qt::SolidLine, 3, across, tvu);
    // Each limit is one constant repeated for every across distance, which draws a level line as
    // wide as the fan. Its colour matches the curve it applies to: black for THU, blue for TVU.
    if (m_cbShowSurveyStandard->isChecked()) {
        const QString standard = m_cmbSurveyStandard->currentText();
        addLine(m_plot, standard + QStringLiteral("-Hor"), Qt::black, Qt::DashLine, 2, across,
            QVector<double>(across.size(), horizontalLimit()));
        addLine(m_plot, standard + QStringLiteral("-Ver"), Qt::blue, Qt::DashLine, 2, across,
            QVector<double>(across.size(), verticalLimit()));
    }
    m_plot->replot();
    m_plot->zoomAllWithMargin(5.0);
}

// Takes the position as plot coordinates, not pixels: 12.3456 and 0.1234 show as "Across:12.346 m,
// U:0.123 m".
void DiaTpuTester::showCursor(const QPointF &position)
{
    m_lbCursor->setText(QStringLiteral("Across:%1 m, U:%2 m")
                            .arg(position.x(), 0, 'f', 3)
                            .arg(position.y(), 0, 'f', 3));
}

// Stores before the base class closes the dialog, so the geometry is that of the open window.
void DiaTpuTester::accept()
{
    storeSettings();
    QDialog::accept();
}

// Leaving this way keeps the entries too, since they are only the tester's own inputs and there is
// nothing to discard.
void DiaTpuTester::reject()
{
    storeSettings();
    QDialog::reject();
}

} // namespace Tvl::SurveyConfigWidgets
