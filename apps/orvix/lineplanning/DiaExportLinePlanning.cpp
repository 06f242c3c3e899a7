/*
 * Asks which planned lines go to which file, in which format and with what run-in and run-out. The
 * constructor builds the form, fills the format list and lets showSettings put the caller's
 * settings into the widgets before it connects the signals. From then on the widgets hold the
 * choices, apart from m_specificSettings, which details() changes. settings() reads everything
 * back into a new object. accept() closes the dialog only once the target file and its folder pass
 * its checks; writing the file is left to the caller.
 */
#include "lineplanning/DiaExportLinePlanning.h"

#include "planning/export/PlannedLineExportFormats.h"
#include "planning/widgets/DialogGeometry.h"
#include "planning/widgets/IPlannedLineExportSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using Tvl::Planning::PlannedLineExportSettings;

namespace {

const QString settingsGroup = QStringLiteral("DiaExportLinePlanning");

// Hands the pointer back in its own type, so a widget can be made, named and stored in one
// expression.
template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The spin box clamps what it is given to 1 to 10000, so a stored length of 0 shows as 1.00 and
// settings() then returns 1.0.
QDoubleSpinBox *lengthBox(const QString &name, QWidget *parent)
{
    auto *spin = named(new QDoubleSpinBox(parent), name);
    spin->setDecimals(2);
    spin->setRange(1.0, 10000.0);
    return spin;
}

} // namespace

DiaExportLinePlanning::DiaExportLinePlanning(
    const PlannedLineExportSettings &settings, int selectedCount, int enabledCount, QWidget *parent)
    : QDialog(parent)
    , m_specificSettings(settings.specificSettings)
{
    setObjectName(QStringLiteral("DiaExportLinePlanning"));
    setWindowTitle(tr("Export Planned Lines"));
    resize(649, 643);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *title = named(new QLabel(tr("Export Lines to line or waypoint format."), this),
        QStringLiteral("lbMainTitle"));
    title->setWordWrap(true);
    layout->addWidget(title);

    auto *selection = named(new QGroupBox(tr("Line Selection"), this), "gbLineSelection");
    auto *selectionLayout = new QGridLayout(selection);
    m_all = named(new QRadioButton(tr("All Lines"), selection), QStringLiteral("rbAll"));
    m_selected = named(
        new QRadioButton(tr("Selected Lines"), selection), QStringLiteral("rbOnlySelected"));
    m_enabled
        = named(new QRadioButton(tr("Enabled Lines"), selection), QStringLiteral("rbOnlyEnabled"));
    selectionLayout->addWidget(m_all, 0, 0);
    selectionLayout->addWidget(m_selected, 0, 1);
    selectionLayout->addWidget(m_enabled, 0, 2);
    layout->addWidget(selection);

    auto *output = named(new QGroupBox(tr("Output File"), this), QStringLiteral("gbOutput"));
    auto *outputLayout = new QGridLayout(output);
    m_path = named(new QLineEdit(output), QStringLiteral("edtOutputPath"));
    m_path->setReadOnly(true);
    m_browse = named(new QPushButton(tr("Browse..."), output), QStringLiteral("btnBrowse"));
    m_format = named(new QComboBox(output), QStringLiteral("cmbFileFormat"));
    m_details = named(new QPushButton(tr("Details..."), output), QStringLiteral("btnDetails"));
    m_routeInfo = named(new QLabel(tr("Exports to a single, merged route!"), output),
        QStringLiteral("lbRouteInfo"));
    outputLayout->addWidget(
        named(new QLabel(tr("File: "), output), QStringLiteral("lbPath")), 0, 0);
    outputLayout->addWidget(m_path, 0, 1);
    outputLayout->addWidget(m_browse, 0, 2);
    outputLayout->addWidget(
        named(new QLabel(tr("Format: "), output), QStringLiteral("lbFormat")), 1, 0);
    outputLayout->addWidget(m_format, 1, 1);
    outputLayout->addWidget(m_details, 1, 2);
    outputLayout->addWidget(m_routeInfo, 2, 1);
    outputLayout->setColumnStretch(1, 1);
    layout->addWidget(output);

    auto *extra
        = named(new QGroupBox(tr("Extra Waypoints"), this), QStringLiteral("gbExtraWayPoints"));
    auto *extraLayout = new QGridLayout(extra);
    m_runInOut
        = named(new QCheckBox(tr("Insert Run-In-Out:"), extra), QStringLiteral("cbRunInOut"));
    m_runInOutLength = lengthBox(QStringLiteral("spRunInOut"), extra);
    m_runInOutLength->setValue(50.0);
    auto *transitionLabel
        = named(new QLabel(tr("Transition Type:"), extra), QStringLiteral("lbTransType"));
    auto *transition = named(new QComboBox(extra), QStringLiteral("cmbTransitionType"));
    auto *radiusLabel = named(new QLabel(tr("Min. Radius:"), extra), QStringLiteral("lbParam1"));
    QDoubleSpinBox *radius = lengthBox(QStringLiteral("spParam1"), extra);
    extraLayout->addWidget(m_runInOut, 0, 0);
    extraLayout->addWidget(m_runInOutLength, 0, 1);
    extraLayout->addWidget(transitionLabel, 1, 0);
    extraLayout->addWidget(transition, 1, 1);
    extraLayout->addWidget(radiusLabel, 2, 0);
    extraLayout->addWidget(radius, 2, 1);
    extraLayout->setColumnStretch(2, 1);
    // Every leg between lines is straight: nothing to choose yet.
    for (QWidget *hidden :
        { static_cast<QWidget *>(transitionLabel), static_cast<QWidget *>(transition),
            static_cast<QWidget *>(radiusLabel), static_cast<QWidget *>(radius) })
        hidden->setVisible(false);
    layout->addWidget(extra);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);

    // setTabOrder links two widgets at a time, so the loop starts at the second entry: m_all to
    // m_selected, then m_selected to m_enabled and so on. The hidden transition widgets can stay
    // in the chain because focus skips them.
    QWidget *order[] = { m_all, m_selected, m_enabled, m_path, m_browse, m_format, m_details,
        m_runInOut, m_runInOutLength, transition, radius };
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);

    // The format id travels as item data, where currentFormat() finds it. The list has to be
    // filled before showSettings looks up the stored format in it.
    for (const int id : Tvl::Planning::exportFormatIds())
        m_format->addItem(QIcon(), Tvl::Planning::exportFormatName(id), id);
    showSettings(settings, selectedCount, enabledCount);

    // Connected after the widgets are filled, so that choosing the stored format does not run
    // formatChanged on a path that is still empty.
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportLinePlanning::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportLinePlanning::reject);
    connect(m_format, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaExportLinePlanning::formatChanged);
    connect(m_browse, &QPushButton::clicked, this, &DiaExportLinePlanning::browse);
    connect(m_details, &QPushButton::clicked, this, &DiaExportLinePlanning::details);
    connect(m_runInOut, &QCheckBox::clicked, this, &DiaExportLinePlanning::updateState);
    // Comes after the fixed resize at the top, so a stored geometry wins over it.
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

DiaExportLinePlanning::~DiaExportLinePlanning() = default;

// Meant to run once per dialog. The counts are appended to the present captions, so with three
// selected lines a second call would turn "Selected Lines (3)" into "Selected Lines (3) (3)".
void DiaExportLinePlanning::showSettings(
    const PlannedLineExportSettings &settings, int selectedCount, int enabledCount)
{
    const int index = m_format->findData(settings.fileFormat);
    // findData gives -1 for an id that is not in the list; the first format is taken then.
    m_format->setCurrentIndex(index < 0 ? 0 : index);
    m_selected->setEnabled(selectedCount > 0);
    if (selectedCount > 0)
        m_selected->setText(m_selected->text() + QStringLiteral(" (")
            + QString::number(selectedCount) + QLatin1Char(')'));
    m_enabled->setEnabled(enabledCount > 0);
    if (enabledCount > 0)
        m_enabled->setText(m_enabled->text() + QStringLiteral(" (") + QString::number(enabledCount)
            + QLatin1Char(')'));
    // A stored choice is used only if it has lines now. With "selected" stored and nothing
    // selected, the dialog falls back to all lines, so a disabled button is not left checked.
    if (settings.lineSelection == PlannedLineExportSettings::EnabledLines && enabledCount > 0)
        m_enabled->setChecked(true);
    else if (settings.lineSelection == PlannedLineExportSettings::SelectedLines
        && selectedCount > 0)
        m_selected->setChecked(true);
    else
        m_all->setChecked(true);
    // Needs the format set above, because the default file name is made for currentFormat().
    m_path->setText(QDir::toNativeSeparators(
        Tvl::Planning::exportDefaultFileName(settings.fileName, currentFormat())));
    m_runInOut->setChecked(settings.useRunInOut);
    m_runInOutLength->setValue(settings.runInOutLength);
    updateState();
}

// Gives 0 when the list has no current item, as an empty QVariant converts to 0.
int DiaExportLinePlanning::currentFormat() const
{
    return m_format->currentData().toInt();
}

// Derives what is enabled or visible from the format and the run-in check box alone, so it can be
// called after any change and as often as needed.
void DiaExportLinePlanning::updateState()
{
    m_details->setEnabled(Tvl::Planning::exportFormatHasSettingsDialog(currentFormat()));
    m_runInOutLength->setEnabled(m_runInOut->isChecked());
    m_routeInfo->setVisible(Tvl::Planning::exportFormatIsRoute(currentFormat()));
}

// Passes the shown path through exportDefaultFileName again for the new format. That call gets
// forward slashes; the line edit shows the platform's own separators.
void DiaExportLinePlanning::formatChanged()
{
    m_path->setText(QDir::toNativeSeparators(Tvl::Planning::exportDefaultFileName(
        QDir::fromNativeSeparators(m_path->text()), currentFormat())));
    updateState();
}

void DiaExportLinePlanning::browse()
{
    // The overwrite question is switched off here because accept() asks it; otherwise the user
    // would have to answer twice.
    const QString file = QFileDialog::getSaveFileName(this, tr("Select export file"),
        m_path->text(), Tvl::Planning::exportFormatFilter(currentFormat(), true), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    m_path->setText(file);
    updateState();
}

// Opens the format's own dialog on the choices as they stand now, not on those the constructor was
// given. Its answer is kept only if it was accepted.
void DiaExportLinePlanning::details()
{
    // The factory returns an interface, while exec() belongs to QDialog, hence the cast. Both
    // pointers mean the same object, so made may be used only while owner is alive.
    Tvl::Planning::IPlannedLineExportSettingsDialog *made
        = Tvl::Planning::createExportSettingsDialog(currentFormat(), settings(), this);
    auto *dialog = dynamic_cast<QDialog *>(made);
    if (!dialog)
        return;
    // A child of this dialog, but needed only for this question.
    const std::unique_ptr<QDialog> owner(dialog);
    if (dialog->exec() == QDialog::Accepted)
        m_specificSettings = made->specificSettings();
}

// Can be called at any time, also while the dialog is open, as details() does. The file name is
// returned with forward slashes.
PlannedLineExportSettings DiaExportLinePlanning::settings() const
{
    PlannedLineExportSettings settings;
    settings.specificSettings = m_specificSettings;
    settings.fileFormat = currentFormat();
    settings.fileName = Tvl::Planning::exportDefaultFileName(
        QDir::fromNativeSeparators(m_path->text()), settings.fileFormat);
    settings.useRunInOut = m_runInOut->isChecked();
    settings.runInOutLength = m_runInOutLength->value();
    // The radio buttons exclude each other within their group box, so if neither of the first two
    // is checked the third one is.
    settings.lineSelection = m_all->isChecked() ? PlannedLineExportSettings::AllLines
        : m_selected->isChecked()               ? PlannedLineExportSettings::SelectedLines
                                                : PlannedLineExportSettings::EnabledLines;
    return settings;
}

// Each failed check returns without calling the base class, which leaves the dialog open for
// another path. An existing file needs a clear Yes; closing the question counts as No.
void DiaExportLinePlanning::accept()
{
    const QFileInfo file(QDir::fromNativeSeparators(m_path->text()));
    if (file.exists()
        && QMessageBox::question(this, QString(),
               QStringLiteral("The export file already exists, overwrite?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    if (!file.absoluteDir().exists()) {
        QMessageBox::critical(this, QString(),
            QStringLiteral(
                "The export file folder does not exist, please select valid output file"));
        return;
    }
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

// Escape and the window's close button end here as well as Cancel, so the geometry is kept however
// the dialog is left.
void DiaExportLinePlanning::reject()
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}
