/*
 * Collects the parameters of a shape change but does not apply them: the caller reads parameters
 * and onlySelected. The constructor builds the form with start values, then replaces them with the
 * entries stored in an ini file, if there are any. Accepting requires at least one operation to be
 * switched on. Accepting and rejecting both store the form, so the next opening starts from what
 * was last shown.
 */
#include "surveyconfig/widgets/DiaTransformShape.h"

#include "util/widgets/AppStartup.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

namespace {

const QString group = QStringLiteral("SurveyConfigDialog/DiaTransformShape/");

// The decimals are set before range and value because QDoubleSpinBox rounds both to the decimals
// in force. The start value of 10 stays until settings have been stored once; after that
// readSettings supplies the value, with 0 for a missing key.
QDoubleSpinBox *distanceBox(const char *name, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(3);
    box->setRange(-10000000.0, 10000000.0);
    box->setValue(10.0);
    return box;
}

} // namespace

DiaTransformShape::DiaTransformShape(bool polylineSelected, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    // Without a selected polyline this choice is disabled. readSettings gets the same flag so that
    // it does not check the disabled button.
    m_rbSelected->setEnabled(polylineSelected);
    readSettings(polylineSelected);
}

void DiaTransformShape::buildForm()
{
    setObjectName(QStringLiteral("DiaTransformShape"));
    setWindowTitle(tr("Transform Shape"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Change Polyline vertices by translation, scaling or reduction."), this);
    intro->setObjectName(QStringLiteral("lbIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *selection = new QGroupBox(tr("Polyline Selection"), this);
    selection->setObjectName(QStringLiteral("groupBox"));
    auto *selectionLayout = new QVBoxLayout(selection);
    m_rbSelected = new QRadioButton(tr("Only Selected Polyline"), selection);
    m_rbSelected->setObjectName(QStringLiteral("rbSelected"));
    m_rbAll = new QRadioButton(tr("All Polylines"), selection);
    m_rbAll->setObjectName(QStringLiteral("rbAll"));
    // Radio buttons with the same parent exclude each other, so checking one clears the other, and
    // the state of m_rbAll alone tells which is chosen.
    m_rbAll->setChecked(true);
    selectionLayout->addWidget(m_rbSelected);
    selectionLayout->addWidget(m_rbAll);
    layout->addWidget(selection);

    auto *grid = new QGridLayout;
    m_gbTranslate = new QGroupBox(tr("Translation"), this);
    m_gbTranslate->setObjectName(QStringLiteral("gbTranslate"));
    // The check mark in the group's title switches the operation on or off. Switching it off
    // disables the boxes inside but keeps their values, here and in the two groups below.
    m_gbTranslate->setCheckable(true);
    m_gbTranslate->setChecked(true);
    auto *translate = new QGridLayout(m_gbTranslate);
    translate->addWidget(new QLabel(tr("Move All vertices by:"), m_gbTranslate), 0, 0, 1, 2);
    m_spMoveStb = distanceBox("spMoveStb", m_gbTranslate);
    m_spMoveFwd = distanceBox("spMoveFwd", m_gbTranslate);
    m_spMoveUp = distanceBox("spMoveUp", m_gbTranslate);
    translate->addWidget(new QLabel(tr("Delta Starboard:"), m_gbTranslate), 1, 0);
    translate->addWidget(m_spMoveStb, 1, 1);
    translate->addWidget(new QLabel(tr("Delta Forward:"), m_gbTranslate), 2, 0);
    translate->addWidget(m_spMoveFwd, 2, 1);
    translate->addWidget(new QLabel(tr("Delta Up:"), m_gbTranslate), 3, 0);
    translate->addWidget(m_spMoveUp, 3, 1);
    m_gbScale = new QGroupBox(tr("Scaling"), this);
    m_gbScale->setObjectName(QStringLiteral("gbScale"));
    m_gbScale->setCheckable(true);
    m_gbScale->setChecked(true);
    auto *scale = new QGridLayout(m_gbScale);
    scale->addWidget(new QLabel(tr("Apply Scale Factor:"), m_gbScale), 0, 0, 1, 2);
    m_spScale = new QDoubleSpinBox(m_gbScale);
    m_spScale->setObjectName(QStringLiteral("spScale"));
    m_spScale->setDecimals(3);
    m_spScale->setRange(0.0, 100000000.0);
    m_spScale->setValue(1.0);
    scale->addWidget(new QLabel(tr("Scale Factor:"), m_gbScale), 1, 0);
    scale->addWidget(m_spScale, 1, 1);
    m_gbReduction = new QGroupBox(tr("Vertex Reduction"), this);
    m_gbReduction->setObjectName(QStringLiteral("gbVertexReduction"));
    m_gbReduction->setCheckable(true);
    m_gbReduction->setChecked(false);
    auto *reduction = new QGridLayout(m_gbReduction);
    reduction->addWidget(new QLabel(tr("Simplify the shape:"), m_gbReduction), 0, 0, 1, 2);
    m_spReduction = new QSpinBox(m_gbReduction);
    m_spReduction->setObjectName(QStringLiteral("spVertexReduction"));
    m_spReduction->setRange(10, 99);
    // Steps are cut off at the range's ends: one step up from 90 gives 99, and one step down from
    // there gives 89.
    m_spReduction->setSingleStep(10);
    m_spReduction->setValue(50);
    reduction->addWidget(new QLabel(tr("Reduction %:"), m_gbReduction), 1, 0);
    reduction->addWidget(m_spReduction, 1, 1);
    grid->addWidget(m_gbTranslate, 0, 0);
    grid->addWidget(m_gbScale, 0, 1);
    grid->addWidget(m_gbReduction, 1, 0);
    layout->addLayout(grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaTransformShape::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaTransformShape::reject);
    layout->addWidget(buttons);
}

// The geometry key serves as the sign that settings were stored before, since writeSettings always
// writes it with the others. Without it the start values from buildForm stay. If writeSettings
// stopped storing it, the other stored values would be ignored.
void DiaTransformShape::readSettings(bool polylineSelected)
{
    const std::shared_ptr<QSettings> settings = AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
    if (!settings->contains(group + QStringLiteral("geometry")))
        return;
    restoreGeometry(settings->value(group + QStringLiteral("geometry")).toByteArray());
    // The stored choice counts only while a polyline is selected. With none selected, a stored
    // SelectAll of false still gives all polylines.
    const bool all = !polylineSelected || settings->value(group + QStringLiteral("SelectAll"), true).toBool();
    (all ? m_rbAll : m_rbSelected)->setChecked(true);
    m_gbTranslate->setChecked(settings->value(group + QStringLiteral("UseTranslate"), true).toBool());
    m_gbScale->setChecked(settings->value(group + QStringLiteral("UseScale"), true).toBool());
    m_gbReduction->setChecked(settings->value(group + QStringLiteral("UseVertexReduction"), false).toBool());
    m_spMoveStb->setValue(settings->value(group + QStringLiteral("TranslateStb"), 0.0).toDouble());
    m_spMoveFwd->setValue(settings->value(group + QStringLiteral("TranslateFwd"), 0.0).toDouble());
    m_spMoveUp->setValue(settings->value(group + QStringLiteral("TranslateUp"), 0.0).toDouble());
    m_spScale->setValue(settings->value(group + QStringLiteral("ScaleFactor"), 1.0).toDouble());
    // The box clamps a stored value to its range, so 5 would become 10.
    m_spReduction->setValue(settings->value(group + QStringLiteral("VertexReduction"), 50).toInt());
}

// The keys and the ini file must stay the same as in readSettings, where a key that is not found
// silently yields its default.
void DiaTransformShape::writeSettings()
{
    const std::shared_ptr<QSettings> settings = AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
    settings->setValue(group + QStringLiteral("geometry"), saveGeometry());
    settings->setValue(group + QStringLiteral("SelectAll"), m_rbAll->isChecked());
    settings->setValue(group + QStringLiteral("UseTranslate"), m_gbTranslate->isChecked());
    settings->setValue(group + QStringLiteral("UseScale"), m_gbScale->isChecked());
    settings->setValue(group + QStringLiteral("UseVertexReduction"), m_gbReduction->isChecked());
    settings->setValue(group + QStringLiteral("TranslateStb"), m_spMoveStb->value());
    settings->setValue(group + QStringLiteral("TranslateFwd"), m_spMoveFwd->value());
    settings->setValue(group + QStringLiteral("TranslateUp"), m_spMoveUp->value());
    settings->setValue(group + QStringLiteral("ScaleFactor"), m_spScale->value());
    settings->setValue(group + QStringLiteral("VertexReduction"), m_spReduction->value());
    // Writes the values to the file at once instead of leaving that to a later moment, so other
    // users of the file can read them.
    settings->sync();
}

// The numbers are filled in even for an operation that is switched off. A caller has to check
// scale, shift and smooth before using the values that belong to them.
SurveyConfig::ShapeTransform DiaTransformShape::parameters() const
{
    SurveyConfig::ShapeTransform transform;
    transform.scale = m_gbScale->isChecked();
    transform.shift = m_gbTranslate->isChecked();
    transform.smooth = m_gbReduction->isChecked();
    transform.factor = m_spScale->value();
    transform.shiftForward = m_spMoveFwd->value();
    transform.shiftStarboard = m_spMoveStb->value();
    // The form asks for an upward move while the transform counts downwards, so a Delta Up of 2.5
    // becomes a shiftDown of -2.5.
    transform.shiftDown = -m_spMoveUp->value();
    // Passed on as a percentage from 10 to 99, so half is 50 and not 0.5.
    transform.smoothing = m_spReduction->value();
    return transform;
}

// False whenever no polyline was selected at opening, because m_rbAll is then checked and the
// other button cannot be clicked.
bool DiaTransformShape::onlySelected() const
{
    return !m_rbAll->isChecked();
}

// Only the check marks are tested, not the numbers: a translation by zero in all directions
// passes. On refusal the dialog stays open and nothing is stored.
void DiaTransformShape::accept()
{
    if (!m_gbTranslate->isChecked() && !m_gbScale->isChecked() && !m_gbReduction->isChecked()) {
        QMessageBox::critical(this, QString(),
            tr("No operation was selected, select at least scaling, translation or reduction."));
        return;
    }
    writeSettings();
    QDialog::accept();
}

// Cancelling stores the form without the check in accept, so the dialog may open next time with
// all three operations off. parameters still returns the form's values afterwards, so the caller
// must go by the dialog's result.
void DiaTransformShape::reject()
{
    writeSettings();
    QDialog::reject();
}

} // namespace Tvl::SurveyConfigWidgets
