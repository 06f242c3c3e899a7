#include "export/DiaExportProfiles.h"

#include "export/ExportOutputs.h"

#include "grid/tools/StandardCellSizes.h"
#include "grid/widgets/CellAttributeComboBoxes.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "project/ProjectManagement.h"
#include "util/FilePaths.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>

namespace {

const QString SettingsName = QStringLiteral("DiaExportProfiles");
const QString Title = QStringLiteral("Export Profiles");

void prepareSelection(Tvl::Widgets::QCheckComboBox *box)
{
    box->clear();
    box->insertSelectAllItems(QStringLiteral("<Select All>"), QStringLiteral("<Select None>"));
    box->setNoneSelectedText(QStringLiteral("<None Selected>"));
    box->setAllSelectedText(QStringLiteral("<All Selected>"));
}

// Exactly the stored ids checked; all when none of them is listed.
void checkIds(Tvl::Widgets::QCheckComboBox *box, const QList<int> &ids)
{
    box->setCheckedItemIds(std::vector<int>(ids.begin(), ids.end()));
    if (box->checkedItemIdSet().empty())
        box->checkAll();
}

} // namespace

DiaExportProfiles::DiaExportProfiles(ProjectManagement &project, const ProfileExportOptions &options, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    buildForm();
    const int plannedMode = project.projectSettings().plannedLineMode;
    m_rbPlannedLines->setEnabled(plannedMode != 0);

    QSettings settings;
    Tvl::Widgets::PathWidgetSettings path = Tvl::Widgets::PathWidget::readSettings(settings, SettingsName,
        Tvl::Widgets::PathWidgetSettings::Folder, project.getExportFolder(), options.outputFolder);
    m_pathWidget->setSettings(path);
    if (!options.outputFolder.isEmpty())
        m_pathWidget->setPath(options.outputFolder);

    const Tvl::Grid::Grid &grid = project.getGrid();
    const auto layerHasCells = [&grid](int index) { return index < grid.layerCount() && grid.layerPartitionCount(index) > 0; };
    Tvl::Grid::fillAttributeComboBox(m_cmbAttribute, project.hasReferenceLayerData(), layerHasCells(2), false, layerHasCells(3));

    m_cmbPointInterval->addItem(QStringLiteral("<Auto>"), 0.0);
    for (const auto &size : Tvl::Grid::standardCellSizes())
        m_cmbPointInterval->addItem(QString::number(size.second), size.second);
    const int interval = m_cmbPointInterval->findData(options.interval);
    if (interval >= 0)
        m_cmbPointInterval->setCurrentIndex(interval);
    else
        m_cmbPointInterval->setEditText(QString::number(options.interval, 'f', 5));

    fillGeoLocators(options.selectionIds);
    fillPlannedLines(options.selectionIds);

    m_cmbEmptyPoint->blockSignals(true);
    m_cmbEmptyPoint->addItem(QStringLiteral("Export With 'Empty' Value"), int(ProfileExportOptions::FillEmpty));
    m_cmbEmptyPoint->addItem(QStringLiteral("Do Not Export"), int(ProfileExportOptions::DropEmpty));
    m_cmbEmptyPoint->addItem(QStringLiteral("Export Interpolated Value"), int(ProfileExportOptions::InterpolateEmpty));
    const int empty = m_cmbEmptyPoint->findData(options.emptyCellHandling);
    m_cmbEmptyPoint->setCurrentIndex(empty >= 0 ? empty : 0);
    m_cmbEmptyPoint->blockSignals(false);

    m_cmbFormat->addItem(QStringLiteral("Default (E,N,Attribute,Along)"), QString());
    m_cmbFormat->setCurrentIndex(0);

    if (options.selectionMethod == 1 && m_rbPlannedLines->isEnabled())
        m_rbPlannedLines->setChecked(true);
    else
        m_rbGeoLoc->setChecked(true);
    m_spEmptyCellValue->setValue(options.emptyZValue);
    m_cbAddSuffix->setChecked(options.useSuffix);
    m_edtSuffix->setText(options.suffix);
    m_cbIgnoreEmptyStartEnd->setChecked(options.ignoreEmptyCellsAtEnds);
    m_cbExportHeader->setChecked(options.exportHeader);
    const int attribute = m_cmbAttribute->findData(options.gridCellAttribute);
    m_cmbAttribute->setCurrentIndex(attribute >= 0 ? attribute : 0);

    for (QRadioButton *button : { m_rbGeoLoc, m_rbPlannedLines })
        connect(button, &QRadioButton::clicked, this, &DiaExportProfiles::UpdateControls);
    connect(m_cbAddSuffix, &QCheckBox::clicked, this, &DiaExportProfiles::UpdateControls);
    connect(m_cmbEmptyPoint, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaExportProfiles::UpdateControls);
    if (settings.contains(SettingsName + QStringLiteral("/geometry")))
        restoreGeometry(settings.value(SettingsName + QStringLiteral("/geometry")).toByteArray());
    UpdateControls();
}

void DiaExportProfiles::buildForm()
{
    setObjectName(SettingsName);
    setWindowTitle(Title);
    resize(504, 754);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto *source = new QGroupBox(QStringLiteral("Profile Source"), this);
    source->setWhatsThis(QStringLiteral("Select the area from which you would like to edit points."));
    auto *sourceGrid = new QGridLayout(source);
    m_rbGeoLoc = new QRadioButton(QStringLiteral("Geo Locators"), source);
    m_rbGeoLoc->setObjectName(QStringLiteral("rbGeoLoc"));
    m_rbGeoLoc->setChecked(true);
    m_rbPlannedLines = new QRadioButton(QStringLiteral("Planned Lines"), source);
    m_rbPlannedLines->setObjectName(QStringLiteral("rbPlannedLines"));
    sourceGrid->addWidget(m_rbGeoLoc, 0, 0);
    sourceGrid->addWidget(m_rbPlannedLines, 0, 1);
    sourceGrid->addWidget(new QLabel(QStringLiteral("Selection:"), source), 1, 0);
    auto *selections = new QHBoxLayout;
    const auto checkCombo = [source](const char *name) {
        auto *box = new Tvl::Widgets::QCheckComboBox(source);
        box->setObjectName(QLatin1String(name));
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setMaxVisibleItems(30);
        return box;
    };
    m_cmbSelectionGL = checkCombo("cmbSelectionGL");
    m_cmbSelectionPlannedLines = checkCombo("cmbSelectionPlannedLines");
    selections->addWidget(m_cmbSelectionGL);
    selections->addWidget(m_cmbSelectionPlannedLines);
    sourceGrid->addLayout(selections, 1, 1);
    sourceGrid->addWidget(new QLabel(QStringLiteral("Grid Attribute:"), source), 2, 0);
    m_cmbAttribute = new QComboBox(source);
    m_cmbAttribute->setObjectName(QStringLiteral("cmbAttribute"));
    sourceGrid->addWidget(m_cmbAttribute, 2, 1);
    grid->addWidget(source, 0, 0);

    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    auto *optionsGrid = new QGridLayout(options);
    m_cmbPointInterval = new QComboBox(options);
    m_cmbPointInterval->setObjectName(QStringLiteral("cmbPointInterval"));
    m_cmbPointInterval->setEditable(true);
    m_cmbPointInterval->setMaxVisibleItems(30);
    m_cmbEmptyPoint = new QComboBox(options);
    m_cmbEmptyPoint->setObjectName(QStringLiteral("cmbEmptyPoint"));
    m_cmbEmptyPoint->setMaxVisibleItems(30);
    m_lbEmptyValue = new QLabel(QStringLiteral("Empty Value:"), options);
    m_lbEmptyValue->setObjectName(QStringLiteral("lbEmptyValue"));
    m_spEmptyCellValue = new QDoubleSpinBox(options);
    m_spEmptyCellValue->setObjectName(QStringLiteral("spEmptyCellValue"));
    m_spEmptyCellValue->setDecimals(3);
    m_spEmptyCellValue->setRange(-1000000000.0, 1000000000.0);
    m_cbIgnoreEmptyStartEnd = new QCheckBox(QStringLiteral("Ignore Empty points at start and end"), options);
    m_cbIgnoreEmptyStartEnd->setObjectName(QStringLiteral("cbIgnoreEmptyStartEnd"));
    m_cbExportHeader = new QCheckBox(QStringLiteral("Export Header Line"), options);
    m_cbExportHeader->setObjectName(QStringLiteral("cbExportHeader"));
    optionsGrid->addWidget(new QLabel(QStringLiteral("Point Interval:"), options), 0, 0);
    optionsGrid->addWidget(m_cmbPointInterval, 0, 1);
    optionsGrid->addWidget(new QLabel(QStringLiteral("When Point is Empty:"), options), 1, 0);
    optionsGrid->addWidget(m_cmbEmptyPoint, 1, 1);
    optionsGrid->addWidget(m_lbEmptyValue, 2, 0);
    optionsGrid->addWidget(m_spEmptyCellValue, 2, 1);
    optionsGrid->addWidget(m_cbIgnoreEmptyStartEnd, 3, 0, 1, 2);
    optionsGrid->addWidget(m_cbExportHeader, 4, 0, 1, 2);
    grid->addWidget(options, 1, 0);

    auto *output = new QGroupBox(QStringLiteral("Output Format/Folder"), this);
    output->setWhatsThis(QStringLiteral("Select the output format, and how you would like to export points. "
                                        "Either to individual files or one file. "));
    auto *outputGrid = new QGridLayout(output);
    m_cmbFormat = new QComboBox(output);
    m_cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    m_pathWidget = new Tvl::Widgets::PathWidget(output);
    m_pathWidget->setObjectName(QStringLiteral("pathWidget"));
    m_pathWidget->setFocusPolicy(Qt::StrongFocus);
    m_cbAddSuffix = new QCheckBox(QStringLiteral("Add Suffix to file names:"), output);
    m_cbAddSuffix->setObjectName(QStringLiteral("cbAddSuffix"));
    m_edtSuffix = new QLineEdit(output);
    m_edtSuffix->setObjectName(QStringLiteral("edtSuffix"));
    outputGrid->addWidget(new QLabel(QStringLiteral("Format:"), output), 0, 0);
    outputGrid->addWidget(m_cmbFormat, 0, 1);
    outputGrid->addWidget(new QLabel(QStringLiteral("Folder:"), output), 1, 0);
    outputGrid->addWidget(m_pathWidget, 1, 1);
    outputGrid->addWidget(m_cbAddSuffix, 2, 0);
    outputGrid->addWidget(m_edtSuffix, 2, 1);
    grid->addWidget(output, 2, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 3, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportProfiles::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportProfiles::reject);

    QWidget *order[] = { m_rbGeoLoc, m_rbPlannedLines, m_cmbSelectionGL, m_cmbSelectionPlannedLines, m_cmbAttribute,
        m_cmbPointInterval, m_cmbEmptyPoint, m_spEmptyCellValue, m_cbIgnoreEmptyStartEnd, m_cbExportHeader,
        m_cmbFormat, m_pathWidget, m_cbAddSuffix, m_edtSuffix };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void DiaExportProfiles::fillGeoLocators(const QList<int> &ids)
{
    m_cmbSelectionGL->blockSignals(true);
    prepareSelection(m_cmbSelectionGL);
    Tvl::GL::GLCollectionWrapper &wrapper = m_project.geoLocators();
    if (const Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(true)) {
        for (const Tvl::GL::GeoLocator &item : collection->items()) {
            QString text = item.description();
            if (item.isSelected())
                text += QStringLiteral("[Selected]");
            if (!item.isVisible())
                text += QStringLiteral("[Not Visible]");
            m_cmbSelectionGL->addItemWithLabel(text, item.description(), item.id());
        }
    }
    wrapper.unlockAndNotify();
    checkIds(m_cmbSelectionGL, ids);
    m_cmbSelectionGL->blockSignals(false);
}

void DiaExportProfiles::fillPlannedLines(const QList<int> &ids)
{
    Tvl::Widgets::QCheckComboBox *box = m_cmbSelectionPlannedLines;
    box->blockSignals(true);
    box->clear();
    const int mode = m_project.projectSettings().plannedLineMode;
    if (mode == 0) {
        box->addItem(QStringLiteral("<Not Available>"), 0);
        box->setEnabled(false);
        box->blockSignals(false);
        return;
    }
    prepareSelection(box);
    const auto add = [box](const Tvl::Planning::PlannedLine &line) {
        const QString name = line.name().isEmpty() ? QStringLiteral("<Unnamed>") : line.name();
        box->addItemWithLabel(name, name, line.id());
    };
    if (mode == 1) {
        const Tvl::Planning::PlannedLineList &lines = m_project.plannedLines().fileLines();
        for (int32_t i = 0; i < lines.count(); ++i) {
            if (lines.lineAt(i)->hasGeometry())
                add(*lines.lineAt(i));
        }
    } else if (const Tvl::Planning::PlannedLine *fixed = m_project.plannedLines().getActiveLine(0)) {
        add(*fixed);
    }
    checkIds(box, ids);
    box->blockSignals(false);
}

void DiaExportProfiles::UpdateControls()
{
    const int empty = m_cmbEmptyPoint->currentData().toInt();
    m_edtSuffix->setEnabled(m_cbAddSuffix->isChecked());
    m_spEmptyCellValue->setVisible(empty == ProfileExportOptions::FillEmpty);
    m_lbEmptyValue->setVisible(empty == ProfileExportOptions::FillEmpty);
    m_cbIgnoreEmptyStartEnd->setVisible(empty != ProfileExportOptions::DropEmpty);
    m_cmbSelectionGL->setVisible(m_rbGeoLoc->isChecked());
    m_cmbSelectionPlannedLines->setVisible(!m_rbGeoLoc->isChecked());
}

ProfileExportOptions DiaExportProfiles::options() const
{
    ProfileExportOptions o;
    o.outputFolder = m_pathWidget->currentDirectory();
    const bool geo = m_rbGeoLoc->isChecked();
    o.selectionMethod = geo ? 0 : 1;
    for (int id : (geo ? m_cmbSelectionGL : m_cmbSelectionPlannedLines)->checkedItemIds())
        o.selectionIds.append(id);
    bool number = false;
    const double interval = m_cmbPointInterval->currentText().toDouble(&number);
    o.interval = number ? interval : 0.0;
    o.emptyZValue = m_spEmptyCellValue->value();
    o.emptyCellHandling = m_cmbEmptyPoint->currentData().toInt();
    o.ignoreEmptyCellsAtEnds = m_cbIgnoreEmptyStartEnd->isChecked() && o.emptyCellHandling != ProfileExportOptions::DropEmpty;
    o.exportHeader = m_cbExportHeader->isChecked();
    o.useSuffix = m_cbAddSuffix->isChecked();
    o.suffix = m_edtSuffix->text();
    o.gridCellAttribute = m_cmbAttribute->currentData().toInt();
    return o;
}

QString DiaExportProfiles::inputProblem() const
{
    const QString folderProblem = ExportOutputs::pathProblem(m_pathWidget->currentDirectory(), false);
    if (!folderProblem.isEmpty())
        return folderProblem;
    if (m_rbGeoLoc->isChecked() && m_cmbSelectionGL->checkedItemIdSet().empty())
        return QStringLiteral("Please select at least one Geo Locator to export.");
    if (m_rbPlannedLines->isChecked() && m_cmbSelectionPlannedLines->checkedItemIdSet().empty())
        return QStringLiteral("Please select at least one Planned Line to export.");
    // The spacing walks the line; a negative one would never end it.
    bool number = false;
    const double interval = m_cmbPointInterval->currentText().toDouble(&number);
    if (number && !(interval >= 0.0))
        return QStringLiteral("The point interval must not be negative.");
    if (m_cbAddSuffix->isChecked()) {
        if (m_edtSuffix->text().isEmpty())
            return QStringLiteral("File Name Suffix is empty.");
        const QString invalid = Tvl::Util::invalidFileNameChars(m_edtSuffix->text());
        if (!invalid.isEmpty())
            return QStringLiteral("Suffix contains illegal file name characters: ") + invalid;
    }
    return QString();
}

void DiaExportProfiles::accept()
{
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, Title, problem);
        return;
    }
    ExportOutputs::saveDialogSettings(*this, *m_pathWidget, SettingsName);
    QDialog::accept();
}

void DiaExportProfiles::reject()
{
    ExportOutputs::saveDialogGeometry(*this, SettingsName);
    QDialog::reject();
}
