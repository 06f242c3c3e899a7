/*
 * Lets the user tick views and choose a pen colour, fill colour and fill transparency for each, or
 * one set for all views. The constructor builds the form, loads the stored choices and then brings
 * the enabled state in line with them. While the "all views" box is ticked, the top row stands for
 * every view: the aft and starboard getters return its colours, and the other rows are greyed out.
 * The caller reads the result through the getters; both OK and Cancel save the form to the
 * settings file.
 */
#include "surveyconfig/widgets/DiaSetColor.h"

#include "surveyconfig/widgets/ShapeFillTransparency.h"
#include "util/widgets/AppStartup.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

namespace {

// Ends in a slash, so a name appended to it becomes a key inside the dialog's own settings group.
const QString group = QStringLiteral("SurveyConfigDialog/DiaSetColor/");
// Index into m_rows, keyPrefix and the three-element arrays of this file, which all list the views
// in this order.
enum RowIndex
{
    Top = 0,
    Aft = 1,
    Starboard = 2
};
// Parts of the stored keys, as in "StbdLineColor". Changing one makes values already stored under
// it unreachable.
const char *const keyPrefix[3] = { "Top", "Aft", "Stbd" };

} // namespace

DiaSetColor::DiaSetColor(bool isDredgeTool, QWidget *parent)
    : QDialog(parent)
{
    // The order matters: readSettings writes into widgets that buildForm creates, and
    // updateEnabling has to be called last because setChecked does not emit clicked, the signal
    // that triggers it otherwise.
    buildForm();
    // Disabled as well as hidden, since allShapeGroups looks at the enabled state: without a
    // dredge tool it returns false although the "all" radio button is checked.
    m_gbGroup->setEnabled(isDredgeTool);
    m_gbGroup->setVisible(isDredgeTool);
    readSettings();
    updateEnabling();
}

void DiaSetColor::buildForm()
{
    setObjectName(QStringLiteral("DiaSetColor"));
    setWindowTitle(tr("Change Color"));
    auto *layout = new QVBoxLayout(this);
    m_gbGroup = new QGroupBox(tr("Select Shape Group"), this);
    m_gbGroup->setObjectName(QStringLiteral("gbGroup"));
    auto *groupLayout = new QVBoxLayout(m_gbGroup);
    m_rbAllGroups = new QRadioButton(tr("For all shape groups"), m_gbGroup);
    m_rbAllGroups->setObjectName(QStringLiteral("rbAllGroups"));
    m_rbAllGroups->setChecked(true);
    auto *active = new QRadioButton(tr("Only for active shape group"), m_gbGroup);
    active->setObjectName(QStringLiteral("rbActiveGroup"));
    groupLayout->addWidget(m_rbAllGroups);
    groupLayout->addWidget(active);
    layout->addWidget(m_gbGroup);

    auto *colors = new QGroupBox(tr("Select Colors"), this);
    colors->setObjectName(QStringLiteral("gbColors"));
    auto *grid = new QGridLayout(colors);
    grid->addWidget(new QLabel(tr("Pen Color:"), colors), 0, 1);
    grid->addWidget(new QLabel(tr("Fill Color:"), colors), 0, 2);
    grid->addWidget(new QLabel(tr("Fill Transparency:"), colors), 0, 3);
    const QString captions[3] = { tr("Top:"), tr("Aft:"), tr("Starboard:") };
    const char *checks[3] = { "cbTop", "cbAft", "cbStarboard" };
    const char *lines[3] = { "cmbLineTop", "cmbLineAft", "cmbLineStarboard" };
    const char *fills[3] = { "cmbTop", "cmbAft", "cmbStarboard" };
    const char *transparencies[3] = { "cmbTranspTop", "cmbTranspAft", "cmbTranspStarboard" };
    for (int r = 0; r < 3; ++r) {
        Row &row = m_rows[r];
        row.check = new QCheckBox(captions[r], colors);
        row.check->setObjectName(QLatin1String(checks[r]));
        row.check->setChecked(true);
        row.line = new Widgets::QColorComboBox(colors);
        row.line->setObjectName(QLatin1String(lines[r]));
        row.line->setStandardColors(false);
        row.line->setCurrentColor(Qt::black);
        row.fill = new Widgets::QColorComboBox(colors);
        row.fill->setObjectName(QLatin1String(fills[r]));
        row.fill->setStandardColors(false);
        row.transparency = new QComboBox(colors);
        row.transparency->setObjectName(QLatin1String(transparencies[r]));
        fillTransparencyCombo(row.transparency);
        // The casts give the list a single element type, which the initializer list needs.
        for (QComboBox *combo : { static_cast<QComboBox *>(row.line), static_cast<QComboBox *>(row.fill),
                 row.transparency })
            combo->setMaxVisibleItems(25);
        grid->addWidget(row.check, r + 1, 0);
        grid->addWidget(row.line, r + 1, 1);
        grid->addWidget(row.fill, r + 1, 2);
        grid->addWidget(row.transparency, r + 1, 3);
        connect(row.check, &QCheckBox::clicked, this, &DiaSetColor::updateEnabling);
    }
    m_cbAll = new QCheckBox(tr("All Views the same color"), colors);
    m_cbAll->setObjectName(QStringLiteral("cbAll"));
    m_cbAll->setChecked(true);
    grid->addWidget(m_cbAll, 4, 0, 1, 4);
    // Ticking the box ticks every view, so that topSelected, aftSelected and starboardSelected all
    // return true in this mode. Unticking leaves those ticks on, for the user to take off one by
    // one.
    connect(m_cbAll, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            for (Row &row : m_rows)
                row.check->setChecked(true);
        updateEnabling();
    });
    layout->addWidget(colors);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSetColor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSetColor::reject);
    layout->addWidget(buttons);
}

void DiaSetColor::readSettings()
{
    const std::shared_ptr<QSettings> settings = AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
    // writeSettings stores the geometry along with everything else, so a missing key means nothing
    // was saved and the defaults of buildForm stay.
    if (!settings->contains(group + QStringLiteral("geometry")))
        return;
    restoreGeometry(settings->value(group + QStringLiteral("geometry")).toByteArray());
    m_cbAll->setChecked(settings->value(group + QStringLiteral("SelectAll"), true).toBool());
    const char *selectKeys[3] = { "SelectTop", "SelectAft", "SelectStbd" };
    for (int r = 0; r < 3; ++r) {
        Row &row = m_rows[r];
        const QString prefix = group + QLatin1String(keyPrefix[r]);
        row.check->setChecked(settings->value(group + QLatin1String(selectKeys[r]), true).toBool());
        const QVariant line = settings->value(prefix + QStringLiteral("LineColor"));
        // A colour that was never stored gives an invalid variant; the combo then keeps its
        // present colour.
        if (line.isValid())
            row.line->setCurrentColor(line.value<QColor>());
        const QVariant fill = settings->value(prefix + QStringLiteral("FillColor"));
        if (fill.isValid())
            row.fill->setCurrentColor(fill.value<QColor>());
        selectTransparency(row.transparency, settings->value(prefix + QStringLiteral("Opacity"), 255).toInt());
    }
}

void DiaSetColor::writeSettings()
{
    const std::shared_ptr<QSettings> settings = AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
    settings->setValue(group + QStringLiteral("geometry"), saveGeometry());
    settings->setValue(group + QStringLiteral("SelectAll"), m_cbAll->isChecked());
    settings->setValue(group + QStringLiteral("SelectTop"), m_rows[Top].check->isChecked());
    settings->setValue(group + QStringLiteral("SelectAft"), m_rows[Aft].check->isChecked());
    settings->setValue(group + QStringLiteral("SelectStbd"), m_rows[Starboard].check->isChecked());
    // Taken through the getters, so with "all views" ticked the top fill is stored for all three
    // views. The alpha is part of these colours, and the transparency is stored once more as
    // Opacity, from which readSettings selects the combo entry.
    const QColor fills[3] = { topFillColor(), aftFillColor(), starboardFillColor() };
    for (int r = 0; r < 3; ++r) {
        const QString prefix = group + QLatin1String(keyPrefix[r]);
        settings->setValue(prefix + QStringLiteral("LineColor"), m_rows[r].line->currentColor());
        settings->setValue(prefix + QStringLiteral("FillColor"), fills[r]);
        settings->setValue(prefix + QStringLiteral("Opacity"), m_rows[r].transparency->currentData().toInt());
    }
    // Writes the changes out now instead of leaving that to QSettings' own later moment.
    settings->sync();
}

// Makes captions and enabled states follow the check boxes. It must run after each change to them
// made in code, since only user clicks call it.
void DiaSetColor::updateEnabling()
{
    const bool all = m_cbAll->isChecked();
    m_rows[Top].check->setText(all ? tr("All:") : tr("Top:"));
    for (Row &row : m_rows)
        row.check->setEnabled(!all);
    for (int r = 0; r < 3; ++r) {
        // With "all views" on, only the top row is editable, though all three are ticked. With it
        // off, each row follows its own tick: if just Aft is ticked, only the aft combos are
        // enabled.
        const bool on = r == Top ? (all || m_rows[Top].check->isChecked()) : (!all && m_rows[r].check->isChecked());
        m_rows[r].line->setEnabled(on);
        m_rows[r].fill->setEnabled(on);
        m_rows[r].transparency->setEnabled(on);
    }
}

// Joins the two combos into one colour: the transparency entry's data is used as alpha, where 0 is
// fully transparent and 255 opaque. A combo without a current entry would give 0, as toInt does
// for an empty variant.
QColor DiaSetColor::fillOf(const Row &row)
{
    QColor color = row.fill->currentColor();
    color.setAlpha(row.transparency->currentData().toInt());
    return color;
}

bool DiaSetColor::allShapeGroups() const
{
    return m_gbGroup->isEnabled() && m_rbAllGroups->isChecked();
}

bool DiaSetColor::topSelected() const
{
    return m_rows[Top].check->isChecked();
}

bool DiaSetColor::aftSelected() const
{
    return m_rows[Aft].check->isChecked();
}

bool DiaSetColor::starboardSelected() const
{
    return m_rows[Starboard].check->isChecked();
}

QColor DiaSetColor::topLineColor() const
{
    return m_rows[Top].line->currentColor();
}

// The aft combo may still hold a different colour while "all views" is on; it is ignored, not
// overwritten, and counts again once the box is unticked.
QColor DiaSetColor::aftLineColor() const
{
    return m_cbAll->isChecked() ? topLineColor() : m_rows[Aft].line->currentColor();
}

QColor DiaSetColor::starboardLineColor() const
{
    return m_cbAll->isChecked() ? topLineColor() : m_rows[Starboard].line->currentColor();
}

QColor DiaSetColor::topFillColor() const
{
    return fillOf(m_rows[Top]);
}

QColor DiaSetColor::aftFillColor() const
{
    return m_cbAll->isChecked() ? topFillColor() : fillOf(m_rows[Aft]);
}

QColor DiaSetColor::starboardFillColor() const
{
    return m_cbAll->isChecked() ? topFillColor() : fillOf(m_rows[Starboard]);
}

void DiaSetColor::accept()
{
    // At least one view must be meant, or there would be nothing to recolour. On refusal the
    // dialog stays open and the settings are not written.
    if (!topSelected() && !aftSelected() && !starboardSelected() && !m_cbAll->isChecked()) {
        QMessageBox::critical(this, QString(), tr("Please select at least one item to change color for."));
        return;
    }
    writeSettings();
    QDialog::accept();
}

// Saves the choices as accept does, so a cancelled dialog also opens next time as it was left. No
// tick is demanded here.
void DiaSetColor::reject()
{
    writeSettings();
    QDialog::reject();
}

} // namespace Tvl::SurveyConfigWidgets
