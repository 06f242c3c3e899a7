/*
 * Collects values of one chosen observation from bus messages at one or two known true values and
 * turns their means into new corrections. startStop opens and closes a collection, receiveMessage
 * adds matching values to the points that are collecting, and a timer redraws the read-outs from
 * those points. calibrate then solves for C-O and scale, asks for confirmation and emits the
 * result as a signal. The dialog works on its own copy of the survey configuration, which
 * applyConfiguration replaces. The type choice decides which observations are offered, so the list
 * has to be refilled, and the controls updated, whenever the type changes.
 */
#include "tools/DiaCalibrate.h"

#include "acquisition/items/Message_SurveyConfig.h"
#include "data/IData.h"
#include "data/ItemValueIterator.h"
#include "math/CalibrationFit.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/systems/SystemObservations.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace Tools {

namespace {

// restoreSettings and saveSettings must use the same group and key names, or stored values are not
// found again.
const QString settingsGroup = QStringLiteral("DiaCalibrate");
constexpr int motionKind = 2;
constexpr int auxiliaryKind = 3;
// Geodesy, devices, vehicles, clock, dredging and TPU.
constexpr uint32_t relevantChanges
    = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;

// Reads the number attached to the selected entry. An entry without data, such as the placeholder
// in the observation list, converts to 0, and negative data also becomes 0, so callers can treat 0
// as nothing chosen.
int positiveData(const QComboBox *box)
{
    const int value = box->currentData().toInt();
    return value > 0 ? value : 0;
}

// The entry with that data, or the first.
void selectData(QComboBox *box, int data)
{
    // The selection is made silently, so the handlers connected in buildForm do not run and the
    // observation list and labels are not rebuilt by this call.
    const QSignalBlocker blocker(box);
    const int index = box->findData(data);
    // findData gives -1 for an unknown value, for instance a stored observation that no longer
    // exists, and that becomes entry 0. On a box that is still empty, index 0 selects nothing.
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

DiaCalibrate::DiaCalibrate(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
{
    // Has to come first, because the rest of the constructor uses the widgets created here.
    buildForm();
    m_btnPause[0]->setEnabled(false);
    m_btnPause[1]->setEnabled(false);
    // The read-outs are redrawn at most five times a second (1000 / 200 ms), however fast messages
    // arrive.
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &DiaCalibrate::refreshPoints);
    applyButton()->setDefault(true);
    // Apply stays disabled until startStop ends a collection for the first time.
    applyButton()->setEnabled(false);
    messagePipe().attachModule(this, { 503 });
    // The types must be in their box before restoreSettings can select one, and the restored type
    // in turn decides which systems fillObservations lists.
    fillTypes();
    restoreSettings();
    applyConfiguration(configuration);
    // applyConfiguration refills the list only for relevant differences from the
    // default-constructed m_configuration. This call guarantees a filled list, or at least the
    // placeholder, when there are none.
    fillObservations();
    updateControls();
    // The stored observation can be found only now that the list is filled.
    restoreSettings();
}

DiaCalibrate::~DiaCalibrate() = default;

void DiaCalibrate::buildForm()
{
    setObjectName(QStringLiteral("DiaCalibrate"));
    setWindowTitle(tr("Calibrate"));
    resize(589, 552);
    setSizeGripEnabled(true);
    auto *outer = new QGridLayout(this);

    auto *input = new QGroupBox(tr("Calibration Input"), this);
    input->setObjectName(QStringLiteral("groupBox"));
    auto *inputGrid = new QGridLayout(input);
    // Adds a caption in column 0 of the given row and returns it. The one for the second
    // calibrated value is kept, because updateControls has to hide it.
    auto caption = [input, inputGrid](const char *name, const QString &text, int row) {
        auto *label = new QLabel(text, input);
        label->setObjectName(QString::fromLatin1(name));
        inputGrid->addWidget(label, row, 0);
        return label;
    };
    caption("label_3", tr("Calibration Type:"), 0);
    m_cmbCalType = new QComboBox(input);
    m_cmbCalType->setObjectName(QStringLiteral("cmbCalType"));
    inputGrid->addWidget(m_cmbCalType, 0, 1);
    caption("label", tr("Observation:"), 1);
    m_cmbObservation = new QComboBox(input);
    m_cmbObservation->setObjectName(QStringLiteral("cmbObservation"));
    m_cmbObservation->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    inputGrid->addWidget(m_cmbObservation, 1, 1);
    caption("label_6", tr("Actual Corrections:"), 2);
    m_lbCorrections = new QLabel(QStringLiteral("<actual corrections>"), input);
    m_lbCorrections->setObjectName(QStringLiteral("lbCorrections"));
    inputGrid->addWidget(m_lbCorrections, 2, 1);
    caption("label_5", tr("Calibrated Value:"), 4);
    m_spValue1 = new QDoubleSpinBox(input);
    m_spValue1->setObjectName(QStringLiteral("spValue1"));
    m_spValue1->setDecimals(4);
    m_spValue1->setRange(-10000000.0, 10000000.0);
    inputGrid->addWidget(m_spValue1, 4, 1);
    // Kept in a member since this row is shown only for the two-point type.
    m_lbCalValue2 = caption("lbCalValue2", tr("2nd Calibrated Value:"), 5);
    m_spValue2 = new QDoubleSpinBox(input);
    m_spValue2->setObjectName(QStringLiteral("spValue2"));
    m_spValue2->setDecimals(4);
    m_spValue2->setRange(-10000000.0, 100000000.0);
    inputGrid->addWidget(m_spValue2, 5, 1);
    outer->addWidget(input, 0, 0);

    auto *acquisition = new QGroupBox(tr("Acquisition"), this);
    acquisition->setObjectName(QStringLiteral("groupBox_2"));
    auto *acqGrid = new QGridLayout(acquisition);
    const char *captions[] = { "Last:", "Mean:", "Period:" };
    const char *firstLabels[] = { "label_2", "label_7", "label_4" };
    const char *secondLabels[] = { "lbLast2", "lbMean2", "lbPeriod2" };
    const char *edits[] = { "edtLast", "edtMean", "edtPeriod" };
    // Builds the same block twice, once for each point. Point p uses grid columns 2 * p and 2 * p
    // + 1, so the first point fills columns 0 and 1 and the second fills 2 and 3.
    for (int p = 0; p < 2; ++p) {
        // The first point's object names have no suffix and the second point's end in 2, as in
        // edtLast and edtLast2.
        const QString suffix = p == 0 ? QString() : QStringLiteral("2");
        // Addresses of the members, in the same order as the captions, so that the row loop can
        // store each new edit in its own member.
        QLineEdit **rows[] = { &m_edtLast[p], &m_edtMean[p], &m_edtPeriod[p] };
        for (int r = 0; r < 3; ++r) {
            auto *label = new QLabel(tr(captions[r]), acquisition);
            label->setObjectName(QString::fromLatin1(p == 0 ? firstLabels[r] : secondLabels[r]));
            // Only the second point's captions are remembered, because only they are ever hidden.
            if (p == 1)
                m_secondLabels[r] = label;
            auto *edit = new QLineEdit(acquisition);
            edit->setObjectName(QString::fromLatin1(edits[r]) + suffix);
            edit->setReadOnly(true);
            *rows[r] = edit;
            acqGrid->addWidget(label, r, 2 * p);
            acqGrid->addWidget(edit, r, 2 * p + 1);
        }
        auto *buttons = new QHBoxLayout;
        m_btnStart[p] = new QPushButton(p == 0 ? tr("Start") : tr("Start 2nd"), acquisition);
        m_btnStart[p]->setObjectName(QStringLiteral("btnStartStop") + suffix);
        m_btnPause[p] = new QPushButton(p == 0 ? tr("Pause") : tr("Pause 2nd"), acquisition);
        m_btnPause[p]->setObjectName(QStringLiteral("btnPause") + suffix);
        m_btnPause[p]->setCheckable(true);
        buttons->addWidget(m_btnStart[p]);
        buttons->addWidget(m_btnPause[p]);
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        acqGrid->addLayout(buttons, 3, 2 * p, 1, 2);
        // p is captured by value, so each button keeps the index of its own point after the loop
        // has ended.
        connect(m_btnStart[p], &QPushButton::clicked, this, [this, p] { startStop(p); });
        // clicked comes from the operator only; setChecked does not emit it. startStop can
        // therefore release the pause button without calling pause.
        connect(m_btnPause[p], &QPushButton::clicked, this,
            [this, p](bool checked) { pause(p, checked); });
    }
    outer->addWidget(acquisition, 1, 0);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Close, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(m_buttons, 2, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    // Apply leaves the dialog open, so further points can be collected. The other button goes
    // through close(), which leads to closeEvent and so to saving the settings.
    connect(m_buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        if (m_buttons->buttonRole(button) == QDialogButtonBox::ApplyRole)
            calibrate();
        else
            close();
    });
    // The list is refilled before the controls are updated, because updateControls looks up
    // whichever observation is selected after the refill.
    connect(m_cmbCalType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        fillObservations();
        updateControls();
    });
    connect(m_cmbObservation, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaCalibrate::updateControls);
}

QPushButton *DiaCalibrate::applyButton() const
{
    return m_buttons->button(QDialogButtonBox::Apply);
}

// Takes the input straight from the widgets, so it reflects what is on screen at the time of the
// call. Type and observation are 0 when nothing valid is selected.
sCalibrationInput DiaCalibrate::readInput() const
{
    sCalibrationInput input;
    input.CalibrationType = positiveData(m_cmbCalType);
    input.ObservationID = positiveData(m_cmbObservation);
    input.CalibrateValue1 = m_spValue1->value();
    input.CalibrateValue2 = m_spValue2->value();
    return input;
}

void DiaCalibrate::fillTypes()
{
    // Adding the first entry to an empty box changes its current index, which would otherwise call
    // fillObservations and updateControls too early.
    const QSignalBlocker blocker(m_cmbCalType);
    m_cmbCalType->clear();
    m_cmbCalType->addItem(tr("Single Point (C-O Only)"), 1);
    m_cmbCalType->addItem(tr("Two Points (C-O and Scale Factor)"), 2);
}

// Rebuilds the list for the current type and keeps the selected observation if it is still
// offered. It emits no index change, so the code that calls it runs updateControls afterwards.
void DiaCalibrate::fillObservations()
{
    // Must be read before the box is cleared, since clearing loses the selected ID that is looked
    // for again at the end.
    const sCalibrationInput input = readInput();
    const QSignalBlocker blocker(m_cmbObservation);
    m_cmbObservation->clear();
    // Adds the enabled observations of the enabled systems of one kind. Systems that hold no
    // observations fail the cast and are skipped.
    auto addFrom = [this](int kind, bool motionOnly) {
        for (const auto *system : m_configuration.getSystems(kind)) {
            const auto *observations
                = dynamic_cast<const Tvl::SurveyConfig::SystemObservations *>(system);
            if (!observations || !system->isEnabled())
                continue;
            for (const auto &observation : observations->getObservations()) {
                // With motionOnly set, just types 1 to 3 pass: a motion observation of type 4 is
                // left out, while an auxiliary one of type 4 is listed.
                const int type = observation.getObsType();
                if (!observation.isEnabled() || (motionOnly && (type < 1 || type > 3)))
                    continue;
                m_cmbObservation->addItem(
                    system->getName() + QLatin1Char('-') + observation.getName(),
                    observation.getId());
            }
        }
    };
    // Motion observations are offered for the single-point type only, so switching to two points
    // removes them and the selection falls back to the first entry.
    if (input.CalibrationType == 1)
        addFrom(motionKind, true);
    addFrom(auxiliaryKind, false);
    // The placeholder carries no data, so readInput reports observation 0 for it.
    if (m_cmbObservation->count() == 0)
        m_cmbObservation->addItem(tr("<none available>"));
    const int index = m_cmbObservation->findData(input.ObservationID);
    m_cmbObservation->setCurrentIndex(index < 0 ? 0 : index);
}

// Refreshes the cached ID, C-O and scale from the selected entry and the current configuration. An
// unknown observation gives the neutral pair 0.0 and 1.0 and returns false. m_selectedId is also
// what receiveMessage filters by.
bool DiaCalibrate::lookUpObservation()
{
    m_selectedId = readInput().ObservationID;
    const auto *observation = m_configuration.getObservation(m_selectedId);
    m_cMinusO = observation ? observation->getCMinusO() : 0.0;
    m_scale = observation ? observation->getScaleFactor() : 1.0;
    return observation != nullptr;
}

void DiaCalibrate::updateControls()
{
    lookUpObservation();
    // Type and observation are locked while either point is collecting, so that one collection
    // cannot mix values of different observations.
    const bool idle = !m_points[0].collecting && !m_points[1].collecting;
    m_cmbCalType->setEnabled(idle);
    m_cmbObservation->setEnabled(idle);
    m_lbCorrections->setText(QStringLiteral("C-O:") + QString::number(m_cMinusO, 'f', 6)
        + QStringLiteral(",Scale:") + QString::number(m_scale, 'f', 6));
    // The second point's widgets are hidden, not destroyed, so their contents survive a change of
    // type and back.
    const bool two = m_cmbCalType->currentData().toInt() == 2;
    QWidget *second[]
        = { m_lbCalValue2, m_spValue2, m_secondLabels[0], m_edtLast[1], m_secondLabels[1],
              m_edtMean[1], m_secondLabels[2], m_edtPeriod[1], m_btnStart[1], m_btnPause[1] };
    for (QWidget *w : second)
        w->setVisible(two);
}

// Toggles the collection of one point. Starting discards that point's earlier values, while
// stopping keeps them for calibrate. The lookup comes first because it also sets the ID that
// receiveMessage compares with.
void DiaCalibrate::startStop(int index)
{
    if (!lookUpObservation()) {
        showCritical(QString(), tr("Please select a valid observation to calibrate"));
        return;
    }
    sCalibrationPoint &p = m_points[index];
    if (p.collecting) {
        m_btnStart[index]->setText(tr("Start"));
        p.collecting = false;
        m_btnPause[index]->setChecked(false);
        m_btnPause[index]->setEnabled(false);
        m_timer.stop();
        applyButton()->setEnabled(true);
    } else {
        m_btnStart[index]->setText(tr("Stop"));
        m_btnPause[index]->setChecked(false);
        m_btnPause[index]->setEnabled(true);
        p.collecting = true;
        p.paused = false;
        // Statistics and times are cleared together; receiveMessage takes a count of 0 as the sign
        // to set firstTime again.
        p.statistics.clear();
        p.lastValue = p.firstTime = p.lastTime = 0.0;
        m_timer.start();
    }
    updateControls();
}

// Pausing leaves the collected values in place and merely makes receiveMessage skip the point.
// Time spent paused still counts in the period, which runs from the first to the last accepted
// value.
void DiaCalibrate::pause(int index, bool paused)
{
    if (m_points[index].collecting)
        m_points[index].paused = paused;
}

void DiaCalibrate::showPoint(int index)
{
    const sCalibrationPoint &p = m_points[index];
    // Without values there is no last value or deviation to show, so the fields read "--" and
    // "0.000".
    const bool any = p.statistics.count() > 0;
    m_edtLast[index]->setText(any ? QString::number(p.lastValue, 'f', 3) : QStringLiteral("--"));
    QString mean = QString::number(any ? p.statistics.mean() : 0.0, 'f', 3);
    if (any)
        mean += QStringLiteral(" (SD:") + QString::number(p.statistics.standardDeviation(), 'f', 3)
            + QLatin1Char(')');
    m_edtMean[index]->setText(mean);
    // With a first time of 100.0, a last time of 112.4 and 25 values this shows "12 sec, 25
    // observations".
    m_edtPeriod[index]->setText(QString::number(p.lastTime - p.firstTime, 'f', 0) + QLatin1Char(' ')
        + tr("sec") + QStringLiteral(", ") + QString::number(p.statistics.count())
        + QLatin1Char(' ') + tr("observations"));
}

// Called by the timer; a point that is not collecting keeps the text it last showed.
void DiaCalibrate::refreshPoints()
{
    for (int i = 0; i < 2; ++i) {
        if (m_points[i].collecting)
            showPoint(i);
    }
}

// Handles two kinds of message: 200 may bring a new configuration and is handled even when idle,
// while 503 brings values and is ignored unless a point is collecting.
void DiaCalibrate::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (message.dataKind() == 200) {
        if (const auto *item = message.asSurveyConfig()) {
            if (const auto configuration = surveyConfigFromMessage(*item))
                applyConfiguration(*configuration);
        }
        return;
    }
    if (message.dataKind() != 503 || !message.data()
        || (!m_points[0].collecting && !m_points[1].collecting))
        return;
    Tvl::Data::ItemValueIterator values(message.data().get());
    while (const Tvl::Data::ItemValue *value = values.next()) {
        // A message can hold values of several observations; the first one with the selected ID is
        // used and the rest of the message is ignored.
        if (value->observationNumber() != m_selectedId)
            continue;
        const double x = value->value.toDouble();
        const double t = message.data()->getTime();
        // If both points are collecting, the same value goes into both, except where one is
        // paused.
        for (sCalibrationPoint &p : m_points) {
            if (!p.collecting || p.paused)
                continue;
            if (p.statistics.count() == 0)
                p.firstTime = t;
            p.lastValue = x;
            p.statistics.addValue(x);
            p.lastTime = t;
        }
        return;
    }
}

void DiaCalibrate::applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // The comparison needs the old configuration, so it must come before the assignment. The copy
    // is replaced even when no relevant bit is set; only the refill of the list is skipped.
    const uint32_t changes = m_configuration.compareChanges(configuration);
    m_configuration = configuration;
    if (changes & relevantChanges) {
        fillObservations();
        updateControls();
    }
}

// Checks that the needed points have data, solves for the corrections and emits them only if the
// operator agrees. The single-point type needs the first point, the two-point type needs both, and
// with both missing two messages appear in turn.
void DiaCalibrate::calibrate()
{
    const sCalibrationInput input = readInput();
    const bool first = m_points[0].statistics.count() > 0;
    const bool second = m_points[1].statistics.count() > 0;
    const QString title = tr("Calibration");
    if (input.CalibrationType == 1) {
        if (!first) {
            showCritical(title, tr("Can not calibrate, there is no data collected."));
            return;
        }
    } else if (!first || !second) {
        if (!first)
            showCritical(
                title, tr("Can not calibrate, there is no data collected for first point."));
        if (!second)
            showCritical(
                title, tr("Can not calibrate, there is no data collected for second point."));
        return;
    }
    const auto *observation = m_configuration.getObservation(input.ObservationID);
    if (!observation)
        return;
    const double m1 = m_points[0].statistics.mean();
    // One point cannot determine a scale as well, so the observation's existing scale factor is
    // passed in. Two points pair each mean with the true value entered for it.
    const Tvl::Math::OffsetScale result = input.CalibrationType == 1
        ? Tvl::Math::solveOffsetOnePoint(m1, input.CalibrateValue1, observation->getScaleFactor())
        : Tvl::Math::solveScaleOffsetTwoPoints(
            m1, input.CalibrateValue1, m_points[1].statistics.mean(), input.CalibrateValue2);
    const QString question = tr("Do you want to apply the calculated C-O: ")
        + QString::number(result.cMinusO, 'f', 4) + tr(" and scale factor: ")
        + QString::number(result.scale, 'f', 6) + QLatin1Char('?');
    if (!askYesNo(title, question))
        return;
    // These are cached values only; m_configuration is not changed here, and the next
    // lookUpObservation reads from it again.
    m_cMinusO = result.cMinusO;
    m_scale = result.scale;
    emit requestObsCalibration(input.ObservationID, result.cMinusO, result.scale);
}

void DiaCalibrate::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    const sCalibrationInput defaults;
    // On the constructor's first call the observation list is still empty, so this selects
    // nothing; the second call finds the stored ID if it is offered.
    selectData(m_cmbObservation, settings.value(QStringLiteral("ObservationID"), -1).toInt());
    selectData(m_cmbCalType,
        settings.value(QStringLiteral("CalibrationType"), defaults.CalibrationType).toInt());
    m_spValue1->setValue(
        settings.value(QStringLiteral("CalibrateValue1"), defaults.CalibrateValue1).toDouble());
    m_spValue2->setValue(
        settings.value(QStringLiteral("CalibrateValue2"), defaults.CalibrateValue2).toDouble());
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    // No geometry is stored before the first save, and the size set in buildForm then stays.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void DiaCalibrate::saveSettings()
{
    const sCalibrationInput input = readInput();
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("CalibrationType"), input.CalibrationType);
    settings.setValue(QStringLiteral("ObservationID"), input.ObservationID);
    settings.setValue(QStringLiteral("CalibrateValue1"), input.CalibrateValue1);
    settings.setValue(QStringLiteral("CalibrateValue2"), input.CalibrateValue2);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

// Saves before the base class handles the event, while the widgets still hold the operator's
// input.
void DiaCalibrate::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QDialog::closeEvent(event);
}

void DiaCalibrate::showCritical(const QString &title, const QString &text)
{
    QMessageBox::critical(this, title, text);
}

bool DiaCalibrate::askYesNo(const QString &title, const QString &text)
{
    return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace Tools
