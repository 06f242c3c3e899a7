#include "planning/widgets/DiaGLSetup.h"

#include "planning/geolocators/GLMetaDefCollection.h"
#include "planning/widgets/DialogGeometry.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Tvl::AppWidgets {

namespace {

const QString settingsGroup = QStringLiteral("DiaGLSetup");

GL::ItemList listOffered()
{
    GL::ItemList items = GL::allItems();
    items.removeAll(GL::ItemImageFile);
    return items;
}

GL::ItemList editOffered()
{
    return {GL::ItemDescription, GL::ItemType, GL::ItemDateTime, GL::ItemPosition,
        GL::ItemMeanDeltaX, GL::ItemMeanMp, GL::ItemMetaField1, GL::ItemMetaField2,
        GL::ItemMetaField3, GL::ItemMetaField4, GL::ItemMetaField5};
}

GL::ItemList checkedOf(const Widgets::QCheckComboBox *box, const GL::ItemList &offered)
{
    const std::set<int> checked = box->checkedItemIdSet();
    GL::ItemList items;
    for (const uint64_t id : offered) {
        if (checked.count(int(id)))
            items.append(id);
    }
    return items;
}

} // namespace

DiaGLSetup::DiaGLSetup(const GL::GLSetup &setup, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(settingsGroup);
    setWindowTitle(tr("Geo Locator Setup"));
    setAccessibleDescription(QStringLiteral("Geo Locator Setup"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/system-settings.png")));
    resize(598, 506);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);

    auto *edit = new QGroupBox(tr("Item Visibility/Editing"), this);
    edit->setObjectName(QStringLiteral("gbEdit"));
    auto *editForm = new QFormLayout(edit);
    m_listItems = new Widgets::QCheckComboBox(edit);
    m_listItems->setObjectName(QStringLiteral("cmbListItems"));
    m_listItems->setToolTip(tr("Select the items that are displayed in the Geo Locator View"));
    m_editItems = new Widgets::QCheckComboBox(edit);
    m_editItems->setObjectName(QStringLiteral("cmbEditItems"));
    m_editItems->setToolTip(tr("Select Items that are shown in the Edit/Add Geo Locator dialog"));
    m_posMode = new QComboBox(edit);
    m_posMode->setObjectName(QStringLiteral("cmbPosMode"));
    m_posMode->setToolTip(tr("Select how position is viewed (WGS-84 Lat/lon or grid)"));
    editForm->addRow(tr("List Items:"), m_listItems);
    editForm->addRow(tr("Editable Items:"), m_editItems);
    editForm->addRow(tr("Position Mode:"), m_posMode);
    layout->addWidget(edit);

    auto *meta = new QGroupBox(tr("Meta Data"), this);
    auto *metaForm = new QFormLayout(meta);
    m_metaDefFile = new QComboBox(meta);
    m_metaDefFile->setObjectName(QStringLiteral("cmbMetaDefFile"));
    m_metaDefFile->setToolTip(tr("Select which file is used for icons/types/meta fields."));
    auto *refresh = new QToolButton(meta);
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    refresh->setIcon(QIcon(QStringLiteral(":/Resources/Refresh.png")));
    refresh->setToolTip(tr("Reload Folder Contents"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_metaDefFile, 1);
    fileRow->addWidget(refresh);
    m_metaFieldMode = new QComboBox(meta);
    m_metaFieldMode->setObjectName(QStringLiteral("cmbMetaFieldMode"));
    m_metaFieldMode->setToolTip(tr("Select how meta data can be input"));
    metaForm->addRow(tr("Active Definition File:"), fileRow);
    metaForm->addRow(tr("Meta Field Mode:"), m_metaFieldMode);
    layout->addWidget(meta);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Icons and Meta Definition Folder:"), this));
    auto *exploreButton = new QPushButton(tr("Explore..."), this);
    exploreButton->setObjectName(QStringLiteral("btnExplore"));
    exploreButton->setToolTip(
        tr("Click to start Explorer in the folder with the Geo Locator setup definitions"));
    folderRow->addWidget(exploreButton);
    folderRow->addStretch();
    layout->addLayout(folderRow);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaGLSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaGLSetup::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
        &DiaGLSetup::restoreDefaults);
    connect(refresh, &QToolButton::clicked, this,
        [this] { fillDefinitionFiles(m_metaDefFile->currentData().toString()); });
    connect(exploreButton, &QPushButton::clicked, this, &DiaGLSetup::explore);

    Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    setSetup(setup);
}

DiaGLSetup::~DiaGLSetup() = default;

void DiaGLSetup::setSetup(const GL::GLSetup &setup)
{
    m_metaFieldMode->clear();
    m_metaFieldMode->addItem(tr("Related to Type"), GL::GLSetup::MetaRelatedToType);
    m_metaFieldMode->addItem(tr("Related to Type (editable)"), GL::GLSetup::MetaRelatedToTypeEditable);
    m_metaFieldMode->addItem(tr("Free Editable"), GL::GLSetup::MetaFreeEditable);
    const int mode = m_metaFieldMode->findData(setup.metaFieldMode());
    m_metaFieldMode->setCurrentIndex(mode >= 1 ? mode : 0);

    m_posMode->clear();
    m_posMode->addItem(tr("Grid Coordinates on Survey Datum"), false);
    m_posMode->addItem(tr("Geograpical Coordinates on WGS-84"), true);
    m_posMode->setCurrentIndex(0);
    // Positions are shown on the grid only.
    m_posMode->setEnabled(false);

    fillDefinitionFiles(setup.metaDefName());
    fillItems(m_listItems, listOffered(), setup.viewInListItems());
    fillItems(m_editItems, editOffered(), setup.editDialogItems());
}

void DiaGLSetup::fillItems(
    Widgets::QCheckComboBox *box, const GL::ItemList &offered, const GL::ItemList &checked)
{
    box->clear();
    box->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    box->setNoneSelectedText(tr("<None Selected>"));
    box->setAllSelectedText(tr("<All Selected>"));
    std::vector<int> ids;
    for (const uint64_t id : offered) {
        box->addItem(GL::itemLabel(id), int(id));
        if (checked.contains(id))
            ids.push_back(int(id));
    }
    box->setCheckedItemIds(ids);
}

void DiaGLSetup::fillDefinitionFiles(const QString &wanted)
{
    m_metaDefFile->clear();
    GL::GLMetaDefCollection definitions;
    definitions.loadFolder(GL::geoLocatorSetupPath());
    for (const GL::GLMetaDef &def : definitions) {
        m_metaDefFile->addItem(def.fileName() + QStringLiteral(" [")
                + QString::number(def.types().size()) + tr(" types]"),
            def.name());
    }
    const int index = m_metaDefFile->findData(wanted);
    m_metaDefFile->setCurrentIndex(index >= 1 ? index : 0);
    if (m_metaDefFile->count() == 0)
        m_metaDefFile->addItem(tr("<no files found>"), QString());
    m_metaDefFile->setEnabled(m_metaDefFile->count() > 1);
}

GL::GLSetup DiaGLSetup::setup() const
{
    GL::GLSetup setup;
    setup.setViewInListItems(checkedOf(m_listItems, listOffered()));
    setup.setEditDialogItems(checkedOf(m_editItems, editOffered()));
    setup.setShowPosInWgs84(m_posMode->currentData().toBool());
    setup.setMetaDefName(m_metaDefFile->currentData().toString());
    setup.setMetaFieldMode(m_metaFieldMode->currentData().toInt());
    return setup;
}

void DiaGLSetup::explore()
{
    const QString folder = GL::geoLocatorSetupPath();
    if (QDir(folder).exists()) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + folder));
        return;
    }
    QMessageBox::critical(this, QString(),
        tr("The Meta Data folder could not be found on this computer.") + QLatin1Char('\n')
            + folder);
}

void DiaGLSetup::restoreDefaults()
{
    if (QMessageBox::question(this, tr("Geo Locator Setup"), tr("Load Default Settings?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        setSetup(GL::GLSetup());
}

void DiaGLSetup::accept()
{
    const GL::GLSetup chosen = setup();
    if (!chosen.isInEditDialog(GL::ItemDescription)) {
        QMessageBox::critical(this, QString(),
            tr("Please Select at least the description in the Edit Dialog items, this is "
               "required."));
        return;
    }
    if (!chosen.isInViewList(GL::ItemDescription)) {
        QMessageBox::critical(this, QString(),
            tr("Please Select at least the description in the List items, this is required."));
        return;
    }
    Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

void DiaGLSetup::reject()
{
    Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace Tvl::AppWidgets
