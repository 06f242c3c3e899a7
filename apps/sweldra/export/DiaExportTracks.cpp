/*
 * Lets the user edit a set of track export options. The constructor builds the form, fills it from
 * the given options and only then connects the format, path and radio signals, so that filling
 * sets off none of their slots. While the dialog is open, OnFormatChanged and OnBrowseFinished
 * keep the format box and the path widget in step, and UpdateControls fits the other controls to
 * the checked buttons. OK has to get past inputProblem before the dialog closes, and options reads
 * the result back from the widgets. Systems are matched by their position in m_systems, which the
 * constructor and options must count alike.
 */
#include "export/DiaExportTracks.h"

#include "export/ExportOutputs.h"

#include "geodesy/GdalDrivers.h"
#include "geodesy/export/VectorExportDrivers.h"
#include "util/FilePaths.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString SettingsName = QStringLiteral("DiaExportTracks");
const QString Title = QStringLiteral("Export Tracks");
// A second value on a format item: the default user role holds the driver, this role the file
// filter text.
constexpr int FilterRole = Qt::UserRole + 1;
// The system with this id is not offered in the list and not reported as disabled, yet it still
// takes up a number in the count.
constexpr int InterpolatedSystem = 9999;

} // namespace

DiaExportTracks::DiaExportTracks(const TrackExportOptions &options, const Tvl::Data::ESSystemInfoContainer &systems,
    int32_t selectedFileId, const QString &exportFolder, bool projectHasCrs, QWidget *parent)
    : QDialog(parent)
    , m_systems(systems)
    , m_selectedFileId(selectedFileId)
    , m_projectHasCrs(projectHasCrs)
{
    buildForm();
    // A stored selection of 2 needs a selected file: with an id of -1 it falls back to the entire
    // survey, as does a value other than 1 and 2.
    if (options.inputSelection == 1)
        m_rbEnabledFiles->setChecked(true);
    else if (options.inputSelection == 2 && selectedFileId != -1)
        m_rbSelectedFile->setChecked(true);
    else
        m_rbEntireSurvey->setChecked(true);

    QStringList filters;
    const Tvl::GDALWrapper::VectorExportDrivers drivers;
    for (auto it = drivers.exportFormats().begin(); it != drivers.exportFormats().end(); ++it) {
        // A key "Abc" whose driver has the extension "XYZ" gives "Abc (*.xyz)". The lower case
        // matters to the suffix search further down, which compares with a lower-case suffix.
        const QString filter = it.key() + QStringLiteral(" (*.")
            + Tvl::GDALWrapper::driverExtension(it.value()).toLower() + QLatin1Char(')');
        m_cmbFormat->addItem(it.key(), it.value());
        m_cmbFormat->setItemData(m_cmbFormat->count() - 1, filter, FilterRole);
        filters.append(filter);
    }
    // A stored driver that is not on offer gives -1 here, and the first format is taken instead.
    const int format = m_cmbFormat->findData(options.format);
    m_cmbFormat->setCurrentIndex(format >= 0 ? format : 0);

    // Must come before the path settings are read, because the checked button decides there
    // between a file and a folder.
    m_rbExportFiles->setChecked(options.outputFileMode == 2);
    m_rbExportSingleFile->setChecked(options.outputFileMode == 1);

    m_cmbSystems->setNoneSelectedText(QStringLiteral("<None Selected>"));
    m_cmbSystems->setAllSelectedText(QStringLiteral("<All Selected>"));
    // The number is the position in m_systems, not the row in the box. Of three systems with the
    // middle one left out, the box gets the numbers 0 and 2; options counts the same way to find
    // the system again.
    int number = 0;
    std::set<int> unchecked;
    for (const auto &[id, info] : m_systems.systems()) {
        if (id != InterpolatedSystem) {
            const QString text = QString::fromStdWString(info.name) + QStringLiteral("[%1]").arg(id);
            m_cmbSystems->addItemWithLabel(text, text, number);
            // Id and name must both match, so a system that has a disabled one's id but another
            // name starts checked.
            if (options.disabledSystems.count({ id, info.name }))
                unchecked.insert(number);
        }
        // Counts the skipped system too; moving this into the block above would shift the numbers
        // against those in options.
        ++number;
    }
    m_cmbSystems->checkAll();
    m_cmbSystems->setUncheckedItemIdSet(unchecked);

    QSettings settings;
    // The mode follows the output button, and the last two arguments carry the export folder and
    // the earlier file name joined to it.
    Tvl::Widgets::PathWidgetSettings path = Tvl::Widgets::PathWidget::readSettings(settings, SettingsName,
        m_rbExportSingleFile->isChecked() ? Tvl::Widgets::PathWidgetSettings::SaveFile
                                          : Tvl::Widgets::PathWidgetSettings::Folder,
        exportFolder, Tvl::Util::joinPath(exportFolder, options.outputFileName));
    path.setFilters(filters);
    const QString suffix = QFileInfo(options.outputFileName).suffix().toLower();
    for (const QString &filter : filters) {
        // Without the check for an empty suffix the search text would be "*." alone, which stands
        // in every filter built above.
        if (!suffix.isEmpty() && filter.contains(QStringLiteral("*.") + suffix))
            path.selectFilter(filter);
    }
    m_pathWidget->setSettings(path);

    // The numbers follow the coding in options, not the order on the form: 1 is the minimum
    // distance, 2 the chart view, and anything else keeps all positions.
    if (options.positionReduction == 1)
        m_rbExportReduceByDistance->setChecked(true);
    else if (options.positionReduction == 2)
        m_rbReduceVisible->setChecked(true);
    else
        m_rbReduceKeepAll->setChecked(true);
    m_cbAcceptedOnly->setChecked(options.exportAcceptedOnly);
    m_cbSmoothing->setChecked(options.smoothing);
    m_spReduceMinDistance->setValue(options.minDistance);

    // The signal clicked comes from the user and not from setChecked, so the settings made above
    // have not called the slot; the call at the end of the constructor makes up for that.
    for (QRadioButton *button : findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &DiaExportTracks::UpdateControls);
    // Connected after the box was filled; otherwise selecting the stored format would already
    // rewrite the path through OnFormatChanged.
    connect(m_cmbFormat, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaExportTracks::OnFormatChanged);
    connect(m_pathWidget, &Tvl::Widgets::PathWidget::BrowseFinished, this, &DiaExportTracks::OnBrowseFinished);
    // On first use nothing is stored, and the size set in buildForm stays.
    if (settings.contains(SettingsName + QStringLiteral("/geometry")))
        restoreGeometry(settings.value(SettingsName + QStringLiteral("/geometry")).toByteArray());
    UpdateControls();
}

// Creates the widgets and their layout but sets no stored choice. The parents own the widgets, so
// nothing is deleted by hand, and the member pointers must all be set here because the constructor
// uses them right afterwards.
void DiaExportTracks::buildForm()
{
    setObjectName(SettingsName);
    setWindowTitle(QStringLiteral("Export Transducer Tracks"));
    resize(502, 926);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *intro = new QLabel(QStringLiteral("Export Transducer tracks to file(s)."), this);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0);

    // Radio buttons with the same parent exclude one another. Passing the group box as parent
    // therefore makes selection, reduction and output three independent choices.
    const auto radio = [](QWidget *parent, const QString &text, const char *name) {
        auto *b = new QRadioButton(text, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto *selection = new QGroupBox(QStringLiteral("Track Selection"), this);
    selection->setWhatsThis(QStringLiteral("Select the area from which you would like to edit points."));
    auto *selectionGrid = new QGridLayout(selection);
    m_rbEntireSurvey = radio(selection, QStringLiteral("Entire Survey"), "rbEntireSurvey");
    m_rbEnabledFiles = radio(selection, QStringLiteral("Enabled Files Only"), "rbEnabledFiles");
    m_rbSelectedFile = radio(selection, QStringLiteral("Currently Selected Line"), "rbSelectedFile");
    selectionGrid->addWidget(m_rbEntireSurvey, 0, 0);
    selectionGrid->addWidget(m_rbEnabledFiles, 0, 1);
    selectionGrid->addWidget(m_rbSelectedFile, 1, 0);
    grid->addWidget(selection, 1, 0);

    m_gbSystems = new QGroupBox(QStringLiteral("System Selection"), this);
    m_gbSystems->setObjectName(QStringLiteral("gbSystems"));
    auto *systemsLayout = new QVBoxLayout(m_gbSystems);
    m_cmbSystems = new Tvl::Widgets::QCheckComboBox(m_gbSystems);
    m_cmbSystems->setObjectName(QStringLiteral("cmbSystems"));
    m_cmbSystems->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cmbSystems->setMaxVisibleItems(30);
    systemsLayout->addWidget(m_cmbSystems);
    grid->addWidget(m_gbSystems, 2, 0);

    auto *reduction = new QGroupBox(QStringLiteral("Position Reduction"), this);
    auto *reductionGrid = new QGridLayout(reduction);
    m_rbReduceKeepAll = radio(reduction, QStringLiteral("Keep All Positions"), "rbReduceKeepAll");
    m_rbReduceVisible = radio(reduction, QStringLiteral("As visible in Chart View  (Reduced + Smoothed)"), "rbReduceVisible");
    m_rbExportReduceByDistance = radio(reduction, QStringLiteral("Use Minimum Distance:"), "rbExportReduceByDistance");
    m_spReduceMinDistance = new QDoubleSpinBox(reduction);
    m_spReduceMinDistance->setObjectName(QStringLiteral("spReduceMinDistance"));
    m_spReduceMinDistance->setDecimals(1);
    // The box clamps and rounds what it is given: a stored distance of 0 shows as 0.1 and one of
    // 2.34 as 2.3, and options returns the value shown.
    m_spReduceMinDistance->setRange(0.1, 100000.0);
    m_spReduceMinDistance->setValue(5.0);
    m_spReduceMinDistance->setToolTip(QStringLiteral("Higher percentage leaves less points"));
    m_cbSmoothing = new QCheckBox(QStringLiteral("Apply Smoothing"), reduction);
    m_cbSmoothing->setObjectName(QStringLiteral("cbSmoothing"));
    m_cbAcceptedOnly = new QCheckBox(QStringLiteral("Export Only when footprints are accepted"), reduction);
    m_cbAcceptedOnly->setObjectName(QStringLiteral("cbAcceptedOnly"));
    reductionGrid->addWidget(m_rbReduceKeepAll, 0, 0, 1, 2);
    reductionGrid->addWidget(m_rbReduceVisible, 1, 0, 1, 2);
    reductionGrid->addWidget(m_rbExportReduceByDistance, 2, 0);
    reductionGrid->addWidget(m_spReduceMinDistance, 2, 1);
    reductionGrid->addWidget(m_cbSmoothing, 3, 0, 1, 2);
    reductionGrid->addWidget(m_cbAcceptedOnly, 4, 0, 1, 2);
    grid->addWidget(reduction, 3, 0);

    auto *output = new QGroupBox(QStringLiteral("Output Options"), this);
    output->setWhatsThis(QStringLiteral("Select the output format, and how you would like to export points. "
                                        "Either to individual files or one file. "));
    auto *outputGrid = new QGridLayout(output);
    m_cmbFormat = new QComboBox(output);
    m_cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    m_rbExportFiles = radio(output, QStringLiteral("Export to individual files"), "rbExportFiles");
    m_rbExportSingleFile = radio(output, QStringLiteral("Export to a single file"), "rbExportSingleFile");
    m_lbFileName = new QLabel(output);
    m_lbFileName->setObjectName(QStringLiteral("lbFileName"));
    m_lbFileName->setMargin(25);
    m_pathWidget = new Tvl::Widgets::PathWidget(output);
    m_pathWidget->setObjectName(QStringLiteral("pathWidget"));
    m_pathWidget->setFocusPolicy(Qt::StrongFocus);
    outputGrid->addWidget(new QLabel(QStringLiteral("Format:"), output), 0, 0);
    outputGrid->addWidget(m_cmbFormat, 0, 1);
    outputGrid->addWidget(m_rbExportFiles, 1, 0, 1, 2);
    outputGrid->addWidget(m_rbExportSingleFile, 2, 0, 1, 2);
    outputGrid->addWidget(m_lbFileName, 3, 0);
    outputGrid->addWidget(m_pathWidget, 3, 1);
    grid->addWidget(output, 4, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The empty row 5 takes up spare height, which keeps the groups together at the top and the
    // buttons at the bottom edge.
    grid->setRowStretch(5, 1);
    grid->addWidget(buttons, 6, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportTracks::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportTracks::reject);

    // Tab order is set pair by pair from this array, so a new control has to be put in at its
    // place here, after it was created.
    QWidget *order[] = { m_rbEntireSurvey, m_rbEnabledFiles, m_rbSelectedFile, m_cmbSystems, m_rbReduceKeepAll,
        m_rbReduceVisible, m_rbExportReduceByDistance, m_spReduceMinDistance, m_cbSmoothing, m_cbAcceptedOnly,
        m_cmbFormat, m_rbExportFiles, m_rbExportSingleFile, m_pathWidget };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The driver stored with the current item, not the text shown; an empty string when the box has no
// item.
QString DiaExportTracks::currentFormat() const
{
    return m_cmbFormat->currentData().toString();
}

// Derives the state of the dependent controls from the checked buttons alone, so it can be called
// any number of times and in any order with the other slots.
void DiaExportTracks::UpdateControls()
{
    const int mode = m_rbExportSingleFile->isChecked() ? Tvl::Widgets::PathWidgetSettings::SaveFile
                                                       : Tvl::Widgets::PathWidgetSettings::Folder;
    // A click on an unrelated radio button ends up here too; the comparison keeps it from setting
    // the same mode again.
    if (m_pathWidget->settings().mode != mode)
        m_pathWidget->setMode(mode);
    m_rbSelectedFile->setEnabled(m_selectedFileId > 0);
    // Distance and smoothing belong to the minimum-distance choice. Disabling them keeps their
    // values, and options still reports these whichever reduction is checked.
    m_spReduceMinDistance->setEnabled(m_rbExportReduceByDistance->isChecked());
    m_cbSmoothing->setEnabled(m_rbExportReduceByDistance->isChecked());
    m_lbFileName->setText(m_rbExportSingleFile->isChecked() ? QStringLiteral("Filename:") : QStringLiteral("Folder:"));
    // With no system to offer the whole group disappears, and inputProblem then does not ask for a
    // checked system.
    const bool systems = m_cmbSystems->count() > 0;
    m_gbSystems->setVisible(systems);
    m_cmbSystems->setVisible(systems);
}

void DiaExportTracks::OnFormatChanged()
{
    // Only a single file has a name whose extension must follow the format; in folder mode the
    // path stays as it is.
    if (m_rbExportSingleFile->isChecked() && !m_pathWidget->currentPath().isEmpty())
        m_pathWidget->setPath(Tvl::Util::withExtension(
            m_pathWidget->currentPath(), Tvl::GDALWrapper::driverExtension(currentFormat()).toUpper(), false));
    m_pathWidget->setSelectedFilter(m_cmbFormat->currentData(FilterRole).toString());
    UpdateControls();
}

// Takes over the format whose filter was picked while browsing. If that changes the index, the
// format box signals OnFormatChanged, which adapts path and filter.
void DiaExportTracks::OnBrowseFinished(const QString &, const QString &filter)
{
    const QString driver = Tvl::GDALWrapper::vectorDriverForFilter(filter);
    // A filter that leads to no driver leaves the format alone.
    if (driver.isEmpty())
        return;
    const int index = m_cmbFormat->findData(driver);
    m_cmbFormat->setCurrentIndex(index >= 0 ? index : 0);
}

// Starts from default options and fills them from the widgets. It checks nothing, so the result is
// meant to be used once inputProblem has come back empty.
TrackExportOptions DiaExportTracks::options() const
{
    TrackExportOptions o;
    o.inputSelection = m_rbEnabledFiles->isChecked() ? 1 : m_rbSelectedFile->isChecked() ? 2 : 0;
    o.format = currentFormat();
    // With neither button checked the mode keeps its default.
    if (m_rbExportFiles->isChecked())
        o.outputFileMode = 2;
    else if (m_rbExportSingleFile->isChecked())
        o.outputFileMode = 1;
    const QString path = m_pathWidget->currentPath();
    // A path "/out/a.xyz" is split into the folder "/out" and the name "a.xyz", with the extension
    // passed through withExtension for the chosen driver. In folder mode the whole path is the
    // folder and the name stays empty.
    if (o.outputFileMode == 1) {
        o.outputFileName = Tvl::Util::withExtension(
            QFileInfo(path).fileName(), Tvl::GDALWrapper::driverExtension(o.format), true);
        o.outputFolder = QFileInfo(path).path();
    } else {
        o.outputFileName.clear();
        o.outputFolder = path;
    }
    o.exportAcceptedOnly = m_cbAcceptedOnly->isChecked();
    o.minDistance = m_spReduceMinDistance->value();
    o.smoothing = m_cbSmoothing->isChecked();
    o.positionReduction = m_rbReduceKeepAll->isChecked() ? 0
        : m_rbExportReduceByDistance->isChecked()        ? 1
        : m_rbReduceVisible->isChecked()                 ? 2
                                                         : 0;
    // These are the numbers given out in the constructor. The loop walks m_systems in the same way
    // and turns each one back into id and name: with {2} unchecked, the third system is disabled.
    const std::set<int> off = m_cmbSystems->uncheckedItemIdSet();
    int number = 0;
    for (const auto &[id, info] : m_systems.systems()) {
        if (id != InterpolatedSystem && off.count(number))
            o.disabledSystems.emplace(id, info.name);
        ++number;
    }
    return o;
}

// Checks path, systems and coordinate system in this order and returns at the first problem, so
// the user sees one message at a time.
QString DiaExportTracks::inputProblem() const
{
    const QString pathProblem = ExportOutputs::pathProblem(m_pathWidget->currentPath(), m_rbExportSingleFile->isChecked());
    if (!pathProblem.isEmpty())
        return pathProblem;
    // An empty list is no problem, since its group is hidden and there is nothing to check.
    if (m_cmbSystems->count() > 0 && m_cmbSystems->checkedItemIdSet().empty())
        return QStringLiteral("Please select at least one system to export.");
    if (!m_projectHasCrs && Tvl::GDALWrapper::isGmlOrKml(currentFormat()))
        return QStringLiteral("Project CRS is not set, this is required to convert to lat-lon.\n"
                              "[See Project Properties].");
    return QString();
}

// A problem is shown and leaves the dialog open with all entries kept. The path history is stored
// only once the input has passed.
void DiaExportTracks::accept()
{
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, Title, problem);
        return;
    }
    ExportOutputs::saveDialogSettings(*this, *m_pathWidget, SettingsName);
    QDialog::accept();
}

// Cancelling keeps the window geometry but not the path that was entered.
void DiaExportTracks::reject()
{
    ExportOutputs::saveDialogGeometry(*this, SettingsName);
    QDialog::reject();
}
