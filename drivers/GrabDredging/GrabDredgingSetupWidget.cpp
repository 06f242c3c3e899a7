/*
 * Lets the user edit a device's grab settings and turns the form back into the settings map. load
 * reads the map into a record, supplies at least one grab and passes it to showSettings, which
 * fills the controls; store goes the other way through readSettings. Combo boxes carry ids as item
 * data, so what is stored does not depend on texts or positions. The correction table has no
 * control of its own on the form: it lives in m_correction, is edited in a dialog and is joined
 * with the selected method when the form is read.
 */
#include "GrabDredgingSetupWidget.h"

#include "drivers/forms/FormParts.h"

#include "DiaEditWLCorTable.h"
#include "widgetGrabDefinition.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using FormParts::currentId;
using FormParts::named;
using FormParts::selectData;

// The item data are the winch mode constants, which are also what the settings map stores.
void fillFunctions(QComboBox *list)
{
    list->addItem(QObject::tr("<Not Used>"), GrabDredgingSettings::WinchUnused);
    list->addItem(QObject::tr("Hoisting"), GrabDredgingSettings::WinchHoisting);
    list->addItem(QObject::tr("Open/Close"), GrabDredgingSettings::WinchOpenClose);
}

// Appends to what the list already holds, which lets the calibration list put its manual entry
// first.
void fillLocations(QComboBox *list, const Tvl::SurveyConfig::OffsetLocationList &locations)
{
    for (const auto &location : locations)
        list->addItem(location.getName(), location.getId());
}

// The tab widget owns the page; the caller only gives it a layout.
QWidget *page(QTabWidget *tabs, const QString &title)
{
    auto *widget = new QWidget(tabs);
    tabs->addTab(widget, title);
    return widget;
}

} // namespace

GrabDredgingSetupWidget::GrabDredgingSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GrabDredgingSetupWidget"));
    setWindowTitle(tr("Grab Dredging"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/DredgeTool.png")));
    resize(698, 814);

    auto *intro
        = new QLabel(tr("Enter various parameters for wire crane and grab calculations."), this);
    intro->setWordWrap(true);
    auto *tabs = named(new QTabWidget(this), "tabWidget");

    auto *general = new QFormLayout(page(tabs, tr("General")));
    // Created without a parent; adding it to the form's layout gives it the page as parent, which
    // then owns it.
    m_calibrationSource = named(new QComboBox, "cmbCalibrationSource");
    m_calibrationSource->setToolTip(tr("Select on which height to calibrate."));
    general->addRow(tr("Calibration Location:"), m_calibrationSource);
    m_grabShellVehicle = named(new QComboBox, "cmbGrabShellVehicle");
    m_grabShellVehicle->setToolTip(tr("Select the grab shell vehicle used for calibration."));
    general->addRow(tr("Grab Shell Vehicle:"), m_grabShellVehicle);
    m_visibleGroups = named(new Tvl::Widgets::QCheckComboBox, "cmbVisibleGroupBoxes");
    m_visibleGroups->setToolTip(tr("Select what user interface is shown in online display."));
    m_visibleGroups->setMaxVisibleItems(25);
    general->addRow(tr("Show Online Controls:"), m_visibleGroups);
    m_correctionMethod = named(new QComboBox, "cmbWireLengthCorrection");
    m_correctionMethod->setToolTip(tr("Select which wire length correction algortihm type to use"));
    // Opens the table dialog and is enabled only for the user defined table.
    m_correctionTable = named(new QPushButton(QStringLiteral("...")), "btnWireLengthCorrection");
    auto *correctionRow = new QHBoxLayout;
    correctionRow->addWidget(m_correctionMethod, 1);
    correctionRow->addWidget(m_correctionTable);
    general->addRow(tr("Wire Length Correction:"), correctionRow);
    m_shapeCount = named(new QSpinBox, "spShapeCount");
    // At least one shape, and no more than there are editors, since the count is used to index
    // m_editors.
    m_shapeCount->setRange(1, MaxShapes);
    general->addRow(tr("Shape Count:"), m_shapeCount);

    QWidget *winchPage = page(tabs, tr("Winches"));
    auto *winchLayout = new QVBoxLayout(winchPage);
    auto *winchColumns = new QHBoxLayout;
    // Builds the group for one winch. The list pointers are taken by reference, so the call
    // assigns the members themselves, and both winches get the same rows.
    const auto winch = [&](const QString &title, const char *function, const char *location,
                           const char *observation, QComboBox *&functionList,
                           QComboBox *&locationList, QComboBox *&observationList) {
        auto *group = new QGroupBox(title, winchPage);
        auto *form = new QFormLayout(group);
        functionList = named(new QComboBox(group), function);
        fillFunctions(functionList);
        locationList = named(new QComboBox(group), location);
        observationList = named(new QComboBox(group), observation);
        form->addRow(tr("Used For:"), functionList);
        form->addRow(tr("Offset Location:"), locationList);
        form->addRow(tr("Wire Length Obs:"), observationList);
        winchColumns->addWidget(group);
    };
    winch(tr("Front Winch: "), "cmbFrontWireFunction", "cmbFrontWinchLocation",
        "cmbFrontWireLengthObs", m_frontFunction, m_frontLocation, m_frontObservation);
    winch(tr("Back Winch:"), "cmbBackWireFunction", "cmbBackWinchLocation", "cmbBackWireLengthObs",
        m_backFunction, m_backLocation, m_backObservation);
    winchLayout->addLayout(winchColumns);
    // The offset location is where the wire length is counted from, hence the note for a counter
    // mounted on the sheave.
    auto *winchNote = new QLabel(tr("Note: When cable counter is on top sheave, winch offset "
                                    "locations should be set to top sheave location."),
        winchPage);
    winchNote->setWordWrap(true);
    winchLayout->addWidget(winchNote);
    winchLayout->addStretch();

    QWidget *sheavePage = page(tabs, tr("Top Sheave"));
    auto *sheaveLayout = new QVBoxLayout(sheavePage);
    auto *sheaveColumns = new QHBoxLayout;
    auto *front = new QGroupBox(tr("Front Sheave:"), sheavePage);
    auto *frontForm = new QFormLayout(front);
    m_frontSheaveLocation = named(new QComboBox(front), "cmbFrontSheaveLocation");
    m_frontSheaveDiameter = named(new QDoubleSpinBox(front), "spFrontSheaveDiameter");
    // Set before the value, because the spin box rounds to its decimals: with the default two,
    // 0.638 would become 0.64.
    m_frontSheaveDiameter->setDecimals(3);
    m_frontSheaveDiameter->setValue(0.75);
    frontForm->addRow(tr("Offset Location:"), m_frontSheaveLocation);
    frontForm->addRow(tr("Diameter[m]:"), m_frontSheaveDiameter);
    auto *back = new QGroupBox(sheavePage);
    auto *backForm = new QFormLayout(back);
    m_useBackSheave = named(new QCheckBox(back), "cbUseBackSheave");
    m_backSheaveLocation = named(new QComboBox(back), "cmbBackSheaveLocation");
    m_backSheaveDiameter = named(new QDoubleSpinBox(back), "spBackSheaveDiameter");
    m_backSheaveDiameter->setDecimals(3);
    m_backSheaveDiameter->setValue(0.75);
    backForm->addRow(tr("Use Extra Back Sheave:"), m_useBackSheave);
    backForm->addRow(tr("Offset Location:"), m_backSheaveLocation);
    backForm->addRow(tr("Diameter[m]:"), m_backSheaveDiameter);
    sheaveColumns->addWidget(front);
    sheaveColumns->addWidget(back);
    sheaveLayout->addLayout(sheaveColumns);
    auto *sheaveNote = new QLabel(
        tr("Note:Both wires are assumed to run over the same top sheave(s)."), sheavePage);
    sheaveNote->setWordWrap(true);
    sheaveLayout->addWidget(sheaveNote);
    sheaveLayout->addStretch();

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_shapeTabs = named(new QTabWidget(splitter), "tabWidgetParameters");
    auto *dimensions = new QGroupBox(tr("Grab Dimensions"), splitter);
    dimensions->setMinimumSize(200, 100);
    auto *picture = new QLabel(dimensions);
    picture->setPixmap(QPixmap(QStringLiteral(":/Resources/GrabDef.png")));
    picture->setScaledContents(true);
    auto *pictureLayout = new QVBoxLayout(dimensions);
    pictureLayout->addWidget(picture);
    // Shares the width given by resize() above as 60 to 40: 698 * 60 / 100 is 418 in whole
    // numbers, and the picture gets the remaining 280.
    const int left = width() * 60 / 100;
    splitter->setSizes({ left, width() - left });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(tabs);
    layout->addWidget(splitter, 1);

    // An editor exists for each possible shape from the start, whatever the count; updateShapeTabs
    // decides which of them appear as tabs.
    for (auto &editor : m_editors)
        editor = std::make_unique<widgetGrabDefinition>();

    // clicked comes from the user and not from setChecked, so code that sets the box must call
    // updateEnabledState itself, as showSettings does through updateShapeTabs.
    connect(
        m_useBackSheave, &QCheckBox::clicked, this, &GrabDredgingSetupWidget::updateEnabledState);
    connect(m_correctionMethod, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &GrabDredgingSetupWidget::updateEnabledState);
    connect(m_correctionTable, &QPushButton::clicked, this,
        &GrabDredgingSetupWidget::editCorrectionTable);
    // Queued, so the tabs are rebuilt after the spin box has finished its own event. The slot
    // reads the count when it runs, so after several quick steps it uses the latest value.
    connect(m_shapeCount, qOverload<int>(&QSpinBox::valueChanged), this,
        &GrabDredgingSetupWidget::updateShapeTabs, Qt::QueuedConnection);
    // Gives the controls a consistent state before anything is loaded: the back sheave fields
    // start disabled, as the box is unchecked.
    updateEnabledState();
}

// The editors are held by smart pointers, but a widget shown as a tab also gets a Qt parent that
// deletes its children. The two are separated here, while both the tabs and the editors still
// exist.
GrabDredgingSetupWidget::~GrabDredgingSetupWidget()
{
    FormParts::releaseTabs(m_shapeTabs, m_editors);
}

// Null settings are treated like an empty map and give the defaults. The device id is not used.
void GrabDredgingSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    GrabDredgingSettings record;
    record.readFromMap(settings ? settings->detailedSettings : QVariantMap());
    // A device without grabs takes them from the definitions file, if there is one.
    if (record.grabDefinitions.isEmpty()) {
        const QString path = Dredging::GrabDefinitionList::definitionsFilePath();
        if (QFile::exists(path)) {
            record.grabDefinitions.loadFromFile(path);
            // Moves the file out of the way once it has been read, so that a later load does not
            // import it again.
            QFile::rename(path, path + QStringLiteral(".UPGRADED"));
        }
        // The form shows at least one shape, so an empty list gets one blank definition.
        if (record.grabDefinitions.isEmpty())
            record.grabDefinitions.append(Dredging::GrabDefinition());
    }
    showSettings(record, configuration);
}

// Fills the lists before selecting in them, since an id can only be found once its item exists.
// The tabs and enabled states are brought up to date at the end, when all values are in place.
void GrabDredgingSetupWidget::showSettings(
    const GrabDredgingSettings &settings, const Tvl::SurveyConfig::SurveyConfiguration &config)
{
    const Tvl::SurveyConfig::OffsetLocationList locations = config.getAllOffsetLocations();

    m_calibrationSource->clear();
    // Id 0 is the value of calibrationLocation that means a typed height.
    m_calibrationSource->addItem(tr("<Manual Value>"), 0);
    fillLocations(m_calibrationSource, locations);
    selectData(m_calibrationSource, settings.calibrationLocation);

    m_grabShellVehicle->clear();
    for (const auto &vehicle : config.vehicles) {
        if (vehicle.isDredgeTool())
            m_grabShellVehicle->addItem(vehicle.getName(), vehicle.getId());
    }
    // Decided before the placeholder is added; afterwards the count would be 1 and the list would
    // wrongly be enabled.
    m_grabShellVehicle->setEnabled(m_grabShellVehicle->count() > 0);
    if (m_grabShellVehicle->count() == 0)
        m_grabShellVehicle->addItem(tr("<No Dredge Tools found>"));
    selectData(m_grabShellVehicle, settings.grabShellVehicleId);

    m_visibleGroups->clear();
    m_visibleGroups->setNoneSelectedText(tr("<None Visible>"));
    m_visibleGroups->setAllSelectedText(tr("<All Visible>"));
    m_visibleGroups->insertSelectAllItems(tr("<Show All>"), tr("<Hide All>"));
    // The ids 1 to 4 are the panel numbers of visiblePanels and setVisiblePanels; changing one
    // here means changing it there.
    m_visibleGroups->addItemWithLabel(tr("Grab Selection"), tr("Grab Sel"), 1);
    m_visibleGroups->addItemWithLabel(tr("Grab Orientation"), tr("Grab Orient"), 2);
    m_visibleGroups->addItemWithLabel(tr("Actual Data"), tr("Actual"), 3);
    m_visibleGroups->addItemWithLabel(tr("Calibrate"), tr("Cal"), 4);
    const QSet<int> panels = settings.visiblePanels();
    // The check list takes a std::set, so the ids are copied over from the QSet.
    m_visibleGroups->setCheckedItemIdSet(std::set<int>(panels.cbegin(), panels.cend()));

    // Keeps the whole correction, table included, because the combo box can show only the method.
    m_correction = settings.correction;
    {
        // Clearing and refilling changes the current index several times; blocked, the enabled
        // states are not updated from a half-filled list.
        const QSignalBlocker blocker(m_correctionMethod);
        m_correctionMethod->clear();
        m_correctionMethod->addItem(tr("Not Used"), WireLengthCorrectionSettings::MethodNone);
        m_correctionMethod->addItem(
            tr("Auto Correction Algorithm"), WireLengthCorrectionSettings::MethodSheave);
        m_correctionMethod->addItem(
            tr("User Defined Table"), WireLengthCorrectionSettings::MethodTable);
        selectData(m_correctionMethod, m_correction.method);
    }

    // A mode that is not in the list gives -1, which leaves the box without a selection.
    m_frontFunction->setCurrentIndex(m_frontFunction->findData(settings.frontWinchMode));
    m_backFunction->setCurrentIndex(m_backFunction->findData(settings.backWinchMode));

    fillLocations(m_frontLocation, locations);
    selectData(m_frontLocation, settings.frontWinchLocation);
    fillLocations(m_backLocation, locations);
    selectData(m_backLocation, settings.backWinchLocation);
    // Both winches choose from the same observations, limited to the generic ones.
    for (const auto *observation : config.getObservations(true)) {
        if (!observation->isGeneric())
            continue;
        m_frontObservation->addItem(observation->getName(), observation->getId());
        m_backObservation->addItem(observation->getName(), observation->getId());
    }
    selectData(m_frontObservation, settings.frontWireObservation);
    selectData(m_backObservation, settings.backWireObservation);

    fillLocations(m_frontSheaveLocation, locations);
    selectData(m_frontSheaveLocation, settings.frontSheaveLocation);
    m_frontSheaveDiameter->setValue(settings.frontSheaveDiameter);
    m_useBackSheave->setChecked(settings.backSheaveUsed);
    fillLocations(m_backSheaveLocation, locations);
    selectData(m_backSheaveLocation, settings.backSheaveLocation);
    m_backSheaveDiameter->setValue(settings.backSheaveDiameter);

    // The spin box limits the value to its range, so an empty list still shows one shape. A
    // changed value also queues a call to updateShapeTabs, which then runs once more with the same
    // count.
    m_shapeCount->setValue(settings.grabDefinitions.size());
    // Editors past the last grab are reset to a blank definition, so raising the count does not
    // bring up shapes from an earlier load.
    for (int n = 0; n < MaxShapes; ++n) {
        m_editors[static_cast<size_t>(n)]->setDefinition(n < settings.grabDefinitions.size()
                ? settings.grabDefinitions.at(n)
                : Dredging::GrabDefinition());
    }
    // Called directly because the queued call would come too late, and would not come at all if
    // the count is unchanged.
    updateShapeTabs();
}

// Starts from a default record, so a field without a control here keeps its default.
GrabDredgingSettings GrabDredgingSetupWidget::readSettings() const
{
    GrabDredgingSettings settings;
    settings.calibrationLocation = currentId(m_calibrationSource);
    settings.grabShellVehicleId = currentId(m_grabShellVehicle);
    QSet<int> panels;
    for (int id : m_visibleGroups->checkedItemIdSet())
        panels.insert(id);
    settings.setVisiblePanels(panels);
    settings.frontWinchMode = currentId(m_frontFunction);
    settings.frontWinchLocation = currentId(m_frontLocation);
    settings.frontWireObservation = currentId(m_frontObservation);
    settings.backWinchMode = currentId(m_backFunction);
    settings.backWinchLocation = currentId(m_backLocation);
    settings.backWireObservation = currentId(m_backObservation);
    settings.frontSheaveLocation = currentId(m_frontSheaveLocation);
    settings.frontSheaveDiameter = m_frontSheaveDiameter->value();
    settings.backSheaveUsed = m_useBackSheave->isChecked();
    // Without a back sheave the front location is stored, whatever the disabled list shows: front
    // 5 and back 9 with the box unchecked give 5. Code that uses the back location then needs no
    // special case.
    settings.backSheaveLocation
        = settings.backSheaveUsed ? currentId(m_backSheaveLocation) : settings.frontSheaveLocation;
    settings.backSheaveDiameter = m_backSheaveDiameter->value();
    settings.correction = m_correction;
    // Must follow the copy above: m_correction takes the selected method only when the table is
    // edited, so its own may be out of date.
    settings.correction.method = currentId(m_correctionMethod);
    // Takes the editors behind the visible tabs; with a count of 2 the third and later ones are
    // left out, whatever they contain.
    for (int n = 0; n < m_shapeCount->value(); ++n)
        settings.grabDefinitions.append(m_editors[static_cast<size_t>(n)]->getDefinition());
    return settings;
}

// Replaces the whole map, so keys that writeToMap does not write are gone afterwards. Null
// settings are ignored.
void GrabDredgingSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings)
        settings->detailedSettings = readSettings().writeToMap();
}

// Shows as many editors as the count says, under titles starting with "Shape ", and refreshes the
// enabled states so that callers need one call only.
void GrabDredgingSetupWidget::updateShapeTabs()
{
    FormParts::showNumberedTabs(m_shapeTabs, m_editors, m_shapeCount->value(), tr("Shape "));
    updateEnabledState();
}

// Derives the states from the controls alone, so it can be called at any time and in any order.
void GrabDredgingSetupWidget::updateEnabledState()
{
    m_backSheaveLocation->setEnabled(m_useBackSheave->isChecked());
    m_backSheaveDiameter->setEnabled(m_useBackSheave->isChecked());
    // The other methods do not use the table, so there is nothing to edit for them.
    m_correctionTable->setEnabled(
        currentId(m_correctionMethod) == WireLengthCorrectionSettings::MethodTable);
}

void GrabDredgingSetupWidget::editCorrectionTable()
{
    // The method is brought up to date first, so that the dialog gets the one now selected in the
    // form.
    m_correction.method = currentId(m_correctionMethod);
    if (m_correction.method != WireLengthCorrectionSettings::MethodTable)
        return;
    // The dialog works on a copy; if it is cancelled, the table in m_correction stays as it was.
    WireLengthCorrectionSettings edited = m_correction;
    if (runTableDialog(edited))
        m_correction = edited;
}

// Returns true and changes the settings only when the dialog was accepted; on false they are
// untouched.
bool GrabDredgingSetupWidget::runTableDialog(WireLengthCorrectionSettings &settings)
{
    DiaEditWLCorTable dialog(settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.correctionSettings();
    return true;
}
