#include "surveyconfig/widgets/widgetAnchorSetup.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "util/FilePaths.h"
#include "widgets/grid/GridCtrl.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

constexpr int kDefaultAnchorCount = 4;

// Without its image (the program carries none for these) the button names its action.
QToolButton *iconButton(QWidget *parent, const char *name, const char *icon, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    if (QFile::exists(QLatin1String(icon)))
        button->setIcon(QIcon(QLatin1String(icon)));
    else
        button->setText(text);
    button->setToolTip(text);
    return button;
}

Widgets::GridCtrl *table(QWidget *parent, const char *name)
{
    auto *grid = new Widgets::GridCtrl(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setMinimumSectionSize(31);
    return grid;
}

// The table with its buttons in a column at its right.
void placeTable(QGroupBox *group, Widgets::GridCtrl *grid, std::initializer_list<QToolButton *> buttons)
{
    auto *row = new QHBoxLayout(group);
    row->addWidget(grid, 1);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    for (QToolButton *button : buttons)
        column->addWidget(button);
    column->addStretch();
    row->addLayout(column);
}

// The grid shows a value its choices lack as the first choice and would store that one: a
// value not offered gets an entry of its own, so an untouched cell keeps it.
void setChoiceCell(Widgets::GridCtrl *grid, int row, int column, int value, QStringList names,
    std::vector<QVariant> ids)
{
    if (std::find(ids.begin(), ids.end(), QVariant(value)) == ids.end()) {
        names.prepend(value == 0 ? QObject::tr("<Not Used>") : QStringLiteral("????"));
        ids.insert(ids.begin(), value);
    }
    grid->setCellComboBox(row, column, value, names, ids);
}

} // namespace

widgetAnchorSetup::widgetAnchorSetup(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    connect(m_btnDefault, &QPushButton::clicked, this, &widgetAnchorSetup::loadDefaults);
    connect(m_tbExplore, &QToolButton::clicked, this, &widgetAnchorSetup::explore);
    connect(m_btnAdd, &QToolButton::clicked, this, &widgetAnchorSetup::addAnchor);
    // Each row button acts on the table, then the buttons follow its selection.
    const auto onAnchors = [this](std::function<void()> action) {
        return [this, action] {
            action();
            updateButtons();
        };
    };
    connect(m_btnRemove, &QToolButton::clicked, this,
        onAnchors([this] { m_tableAnchors->removeSelectedRow(); }));
    connect(m_btnClone, &QToolButton::clicked, this,
        onAnchors([this] { m_tableAnchors->duplicateSelectedRow(); }));
    connect(m_btnUp, &QToolButton::clicked, this,
        onAnchors([this] { m_tableAnchors->moveSelectedRowUp(); }));
    connect(m_btnDown, &QToolButton::clicked, this,
        onAnchors([this] { m_tableAnchors->moveSelectedRowDown(); }));
    connect(m_btnAddTug, &QToolButton::clicked, this, &widgetAnchorSetup::addTug);
    connect(m_btnRemoveTug, &QToolButton::clicked, this, [this] {
        m_tableTugs->removeSelectedRow();
        updateButtons();
    });
    connect(m_btnCloneTug, &QToolButton::clicked, this, [this] {
        m_tableTugs->duplicateSelectedRow();
        updateButtons();
    });
    connect(m_tableAnchors, qOverload<>(&Widgets::GridCtrl::selectionChanged), this, &widgetAnchorSetup::updateButtons);
    connect(m_tableTugs, qOverload<>(&Widgets::GridCtrl::selectionChanged), this, &widgetAnchorSetup::updateButtons);
    connect(m_tableTugs, &Widgets::GridCtrl::cellEdited, this,
        [this](int row, int column, const QVariant &) { tugCellEdited(row, column); });
    updateButtons();
}

widgetAnchorSetup::~widgetAnchorSetup() = default;

void widgetAnchorSetup::buildForm()
{
    setObjectName(QStringLiteral("widgetAnchorSetup"));
    auto *layout = new QVBoxLayout(this);

    auto *general = new QGroupBox(tr("General"), this);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto *generalRow = new QHBoxLayout(general);
    auto *intervalLabel = new QLabel(tr("Save anchor status to file every:"), general);
    intervalLabel->setObjectName(QStringLiteral("lbLogInterval"));
    m_spLogInterval = new QSpinBox(general);
    m_spLogInterval->setObjectName(QStringLiteral("spLogInterval"));
    m_spLogInterval->setRange(10, 3600);
    m_spLogInterval->setSuffix(QStringLiteral(" [sec]"));
    m_spLogInterval->setValue(20);
    m_tbExplore = iconButton(general, "tbExplore", ":/images/WindowsExplorer.png", tr("Explore"));
    m_tbExplore->setToolTip(tr("Explore Program Data Folder with Log File and Status File."));
    generalRow->addWidget(intervalLabel);
    generalRow->addWidget(m_spLogInterval);
    generalRow->addWidget(m_tbExplore);
    generalRow->addStretch();
    layout->addWidget(general);

    auto *tugs = new QGroupBox(tr("Tugs"), this);
    tugs->setObjectName(QStringLiteral("gbTugs"));
    m_tableTugs = table(tugs, "tableTugs");
    m_btnAddTug = iconButton(tugs, "btnAddTug", ":/images/edit-add-2.png", tr("Add"));
    m_btnRemoveTug = iconButton(tugs, "btnRemoveTug", ":/images/dialog-close.png", tr("Remove"));
    m_btnCloneTug = iconButton(tugs, "btnCloneTug", ":/images/edit-copy-5.png", tr("Clone"));
    placeTable(tugs, m_tableTugs, { m_btnAddTug, m_btnRemoveTug, m_btnCloneTug });
    layout->addWidget(tugs);

    auto *anchors = new QGroupBox(tr("Anchors"), this);
    anchors->setObjectName(QStringLiteral("gbAnchors"));
    m_tableAnchors = table(anchors, "tableAnchors");
    m_btnAdd = iconButton(anchors, "btnAdd", ":/images/edit-add-2.png", tr("Add"));
    m_btnRemove = iconButton(anchors, "btnRemove", ":/images/dialog-close.png", tr("Remove"));
    m_btnClone = iconButton(anchors, "btnClone", ":/images/edit-copy-5.png", tr("Clone"));
    m_btnUp = iconButton(anchors, "btnUp", ":/images/arrow-up-3.png", tr("Up"));
    m_btnDown = iconButton(anchors, "btnDown", ":/images/arrow-down-3.png", tr("Down"));
    placeTable(anchors, m_tableAnchors, { m_btnAdd, m_btnRemove, m_btnClone, m_btnUp, m_btnDown });
    layout->addWidget(anchors, 1);

    auto *bottom = new QHBoxLayout;
    m_btnDefault = new QPushButton(tr("Default..."), this);
    m_btnDefault->setObjectName(QStringLiteral("btnDefault"));
    auto *note = new QLabel(
        tr("Note: Anchor actions are stored in TvlAnchorLog.txt in Program Data/Tarvelin"), this);
    note->setObjectName(QStringLiteral("label"));
    note->setWordWrap(true);
    bottom->addWidget(m_btnDefault);
    bottom->addWidget(note, 1);
    layout->addLayout(bottom);

    QWidget *order[] = { m_spLogInterval, m_tbExplore, m_tableTugs, m_btnAddTug, m_btnRemoveTug,
        m_btnCloneTug, m_tableAnchors, m_btnAdd, m_btnRemove, m_btnClone, m_btnUp, m_btnDown,
        m_btnDefault };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetAnchorSetup::pageTitle()
{
    return tr(" Anchor Handling");
}

void widgetAnchorSetup::rebuildChoices()
{
    m_offsets = {};
    m_observations = {};
    m_vehicles = {};
    const bool prefixed = m_configuration->vehicles.size() > 1;
    for (const Vehicle &vehicle : m_configuration->vehicles) {
        m_vehicles.names << vehicle.getName();
        m_vehicles.ids.push_back(vehicle.getId());
        for (const OffsetLocation &offset : vehicle.getOffsets()) {
            m_offsets.names << (prefixed ? vehicle.getName() + QLatin1Char('-') + offset.getName()
                                         : offset.getName());
            m_offsets.ids.push_back(offset.getId());
        }
    }
    for (const ObservationDef *observation : std::as_const(*m_configuration).getObservations(true)) {
        if (!observation->isGeneric())
            continue;
        m_observations.names << observation->getName();
        m_observations.ids.push_back(observation->getId());
    }
}

widgetAnchorSetup::Choices widgetAnchorSetup::vehicleOffsets(int vehicleId) const
{
    Choices choices;
    if (const Vehicle *vehicle = m_configuration->getVehicle(vehicleId)) {
        for (const OffsetLocation &offset : vehicle->getOffsets()) {
            choices.names << offset.getName();
            choices.ids.push_back(offset.getId());
        }
    }
    return choices;
}

void widgetAnchorSetup::fillAnchors()
{
    const QSignalBlocker blocker(m_tableAnchors);
    m_tableAnchors->resetTable(int(m_setup.anchors.size()),
        { tr("Name"), tr("Fairlead Location"), tr("Generic Status Observation") });
    for (int row = 0; row < int(m_setup.anchors.size()); ++row) {
        const AnchorEntry &anchor = m_setup.anchors[std::size_t(row)];
        m_tableAnchors->setCellText(row, 0, anchor.name);
        setChoiceCell(m_tableAnchors, row, 1, anchor.fairLeadLocId, m_offsets.names, m_offsets.ids);
        setChoiceCell(
            m_tableAnchors, row, 2, anchor.stateObsId, m_observations.names, m_observations.ids);
        m_tableAnchors->refreshRow(row);
    }
}

void widgetAnchorSetup::setTugRow(int row, const AnchorTugEntry &tug)
{
    setChoiceCell(m_tableTugs, row, 0, tug.vehicleId, m_vehicles.names, m_vehicles.ids);
    const Choices rollers = vehicleOffsets(tug.vehicleId);
    setChoiceCell(m_tableTugs, row, 1, tug.rollerLocationId, rollers.names, rollers.ids);
    m_tableTugs->refreshRow(row);
}

void widgetAnchorSetup::fillTugs()
{
    const QSignalBlocker blocker(m_tableTugs);
    m_tableTugs->resetTable(int(m_setup.tugs.size()), { tr("Tug"), tr("Roller Location") });
    for (int row = 0; row < int(m_setup.tugs.size()); ++row)
        setTugRow(row, m_setup.tugs[std::size_t(row)]);
}

void widgetAnchorSetup::setItem(ConfigBase *item)
{
    auto *setup = dynamic_cast<AnchorHandlingSetup *>(item);
    if (!setup)
        return;
    rebuildChoices();
    m_setup = *setup;
    m_spLogInterval->setValue(m_setup.saveInterval);
    fillAnchors();
    fillTugs();
    updateButtons();
}

AnchorHandlingSetup widgetAnchorSetup::readTables() const
{
    AnchorHandlingSetup setup = m_setup;
    setup.setEnabled(true);
    setup.saveInterval = m_spLogInterval->value();
    setup.anchors.clear();
    for (int row = 0; row < m_tableAnchors->rowCount(); ++row) {
        AnchorEntry anchor;
        anchor.name = m_tableAnchors->cellText(row, 0);
        anchor.id = row + 1;
        anchor.fairLeadLocId = m_tableAnchors->cellData(row, 1).toInt();
        const Vehicle *barge = m_configuration->getVehicleOfOffset(anchor.fairLeadLocId);
        anchor.bargeId = barge ? barge->getId() : 0;
        anchor.stateObsId = m_tableAnchors->cellData(row, 2).toInt();
        setup.anchors.push_back(anchor);
    }
    setup.tugs.clear();
    for (int row = 0; row < m_tableTugs->rowCount(); ++row) {
        AnchorTugEntry tug;
        tug.index = row + 1;
        tug.vehicleId = m_tableTugs->cellData(row, 0).toInt();
        tug.rollerLocationId = m_tableTugs->cellData(row, 1).toInt();
        setup.tugs.push_back(tug);
    }
    return setup;
}

void widgetAnchorSetup::storeItem(ConfigBase *item)
{
    auto *setup = dynamic_cast<AnchorHandlingSetup *>(item);
    if (!setup)
        return;
    m_setup = readTables();
    *setup = m_setup;
}

void widgetAnchorSetup::updateButtons()
{
    const int selected = m_tableAnchors->selectedRow();
    m_btnUp->setEnabled(selected > 0);
    m_btnDown->setEnabled(selected != -1 && selected < m_tableAnchors->rowCount() - 1);
    m_btnRemove->setEnabled(selected != -1);
    m_btnClone->setEnabled(selected != -1);
    for (QToolButton *button : { m_btnAdd, m_btnAddTug, m_btnRemoveTug, m_btnCloneTug })
        button->setEnabled(true);
}

void widgetAnchorSetup::addAnchor()
{
    if (m_tableAnchors->selectedRow() != -1) {
        m_tableAnchors->duplicateSelectedRow();
    } else {
        m_setup = readTables();
        m_setup.anchors.push_back(m_setup.anchors.empty() ? AnchorEntry() : m_setup.anchors.back());
        fillAnchors();
    }
    updateButtons();
}

void widgetAnchorSetup::addTug()
{
    if (m_tableTugs->selectedRow() != -1) {
        m_tableTugs->duplicateSelectedRow();
    } else {
        m_setup = readTables();
        AnchorTugEntry first;
        first.index = 1;
        m_setup.tugs.push_back(m_setup.tugs.empty() ? first : m_setup.tugs.back());
        fillTugs();
    }
    updateButtons();
}

void widgetAnchorSetup::tugCellEdited(int row, int column)
{
    if (column != 0)
        return;
    const AnchorHandlingSetup setup = readTables();
    if (row < 0 || row >= int(setup.tugs.size()))
        return;
    const QSignalBlocker blocker(m_tableTugs);
    setTugRow(row, setup.tugs[std::size_t(row)]);
}

void widgetAnchorSetup::loadDefaults()
{
    if (QMessageBox::question(this, QString(), tr("Load Default Anchor Setup?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_setup = m_configuration->createUtils()->createDefaultAnchorSetup(kDefaultAnchorCount);
    AnchorHandlingSetup copy = m_setup;
    setItem(&copy);
}

void widgetAnchorSetup::explore()
{
    const QString folder = Util::appDataFolder(false);
    if (QDir(folder).exists())
        QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + folder));
}

} // namespace Tvl::SurveyConfigWidgets
