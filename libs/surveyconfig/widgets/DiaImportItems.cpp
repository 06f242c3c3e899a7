#include "surveyconfig/widgets/DiaImportItems.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "decode/files/FileTypes.h"
#include "decode/qinsy/QINSyXMLReader.h"
#include "decode/registry/FileUtilities.h"
#include "geodesy/CrsText.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "surveyconfig/widgets/SharedDialogSettings.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

const char *const kGroup = "SurveyConfigDialog/DiaImportItems";

QString typeText(int itemType)
{
    switch (itemType) {
    case ItemTypeVehicle: return DiaImportItems::tr("Vehicle");
    case ItemTypeDevice: return DiaImportItems::tr("Device");
    case ItemTypeGeodeticSettings: return DiaImportItems::tr("Geodetic Settings");
    case ItemTypeSvpProfileCollection: return DiaImportItems::tr("Svp");
    default: return QString();
    }
}

QString profileText(const SvpProfile &profile)
{
    const std::vector<SvpEntry> &entries = profile.getEntries();
    if (entries.empty())
        return DiaImportItems::tr("Empty Profile");
    auto depth = std::minmax_element(entries.begin(), entries.end(),
        [](const SvpEntry &a, const SvpEntry &b) { return a.depth < b.depth; });
    auto velocity = std::minmax_element(entries.begin(), entries.end(),
        [](const SvpEntry &a, const SvpEntry &b) { return a.velocity < b.velocity; });
    return QString::asprintf("%d entries, Depth:%.1f-%.1f, SV:%.1f-%.1f", int(entries.size()),
        depth.first->depth, depth.second->depth, velocity.first->velocity, velocity.second->velocity);
}

} // namespace

DiaImportItems::DiaImportItems(const SurveyConfiguration *copySource, QWidget *parent)
    : QDialog(parent), m_copyMode(copySource != nullptr)
{
    if (copySource)
        m_source = *copySource;
    buildForm();
    const std::shared_ptr<QSettings> stored = sharedDialogSettings();
    QSettings &settings = *stored;
    settings.beginGroup(QLatin1String(kGroup));
    if (settings.contains(QStringLiteral("geometry"))) {
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        const QString last = settings.value(QStringLiteral("SourceFile")).toString();
        if (!m_copyMode && !last.isEmpty() && QFileInfo::exists(last)) {
            m_sourcePath = last;
            QTimer::singleShot(200, this, &DiaImportItems::askForLastFile);
        }
    }
    if (m_copyMode)
        fillTable();
}

DiaImportItems::~DiaImportItems() = default;

void DiaImportItems::buildForm()
{
    setWindowTitle(m_copyMode ? tr("Copy Items") : tr("Import items from other configuration"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_gbSelectItems = new QGroupBox(tr("Select file to import from"), this);
    m_gbSelectItems->setObjectName(QStringLiteral("gbSelectItems"));
    auto *fileRow = new QHBoxLayout(m_gbSelectItems);
    m_edtFile = new QLineEdit(m_gbSelectItems);
    m_edtFile->setObjectName(QStringLiteral("edtFile"));
    m_edtFile->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("..."), m_gbSelectItems);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    fileRow->addWidget(m_edtFile);
    fileRow->addWidget(browse);
    layout->addWidget(m_gbSelectItems);
    m_gbSelectItems->setVisible(!m_copyMode);

    auto *items = new QGroupBox(tr("Available Items"), this);
    items->setObjectName(QStringLiteral("groupBox_2"));
    auto *itemLayout = new QVBoxLayout(items);
    m_table = new QTableWidget(items);
    m_table->setObjectName(QStringLiteral("tableItems"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    itemLayout->addWidget(m_table);
    auto *buttons = new QHBoxLayout;
    auto *all = new QPushButton(tr("Select All"), items);
    all->setObjectName(QStringLiteral("btnSelectAll"));
    auto *none = new QPushButton(tr("Select None"), items);
    none->setObjectName(QStringLiteral("btnSelevtNone"));
    m_lbSelected = new QLabel(tr("None selected"), items);
    m_lbSelected->setObjectName(QStringLiteral("lbSelected"));
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(m_lbSelected);
    itemLayout->addLayout(buttons);
    layout->addWidget(items, 1);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(box);
    setTabOrder(m_edtFile, browse);
    setTabOrder(browse, m_table);
    setTabOrder(m_table, all);
    setTabOrder(all, none);

    connect(browse, &QPushButton::clicked, this, &DiaImportItems::browse);
    connect(all, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    connect(m_table, &QTableWidget::itemChanged, this, &DiaImportItems::updateCount);
    connect(box, &QDialogButtonBox::accepted, this, &DiaImportItems::accept);
    connect(box, &QDialogButtonBox::rejected, this, &DiaImportItems::reject);
}

void DiaImportItems::fillTable()
{
    QList<ItemRef> refs;
    if (!m_copyMode) {
        const Math::CRSDef crs = m_source.geodeticSettings.getCRSDef();
        if (crs.kind != Math::CRSDef::KindNone)
            refs.append({ ItemTypeGeodeticSettings, 0, GDALWrapper::crsDisplayText(crs) });
        if (m_source.svpProfiles.count() > 0)
            refs.append({ ItemTypeSvpProfileCollection, 0,
                profileText(m_source.svpProfiles.getProfiles().front()) });
    }
    for (const Vehicle &vehicle : m_source.vehicles)
        refs.append({ ItemTypeVehicle, vehicle.getId(), vehicle.getName() });
    for (const auto &entry : m_source.devices.getDevices())
        refs.append({ ItemTypeDevice, entry.first, entry.second.getName() });

    {
        const QSignalBlocker blocker(m_table);
        m_table->clear();
        m_table->setColumnCount(2);
        m_table->setHorizontalHeaderLabels({ tr("Select/Type"), tr("Description") });
        m_table->setRowCount(refs.size());
        for (int row = 0; row < refs.size(); ++row) {
            const ItemRef &ref = refs.at(row);
            auto *type = new QTableWidgetItem(typeText(ref.itemType));
            type->setFlags(type->flags() | Qt::ItemIsUserCheckable);
            type->setCheckState(Qt::Checked);
            type->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            type->setIcon(pageTreeIcon(ref.itemType, true));
            type->setData(Qt::UserRole, ref.id);
            type->setData(Qt::UserRole + 1, ref.itemType);
            auto *text = new QTableWidgetItem(ref.name);
            text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_table->setItem(row, 0, type);
            m_table->setItem(row, 1, text);
        }
        m_table->resizeColumnsToContents();
    }
    updateCount();
}

QList<DiaImportItems::ItemRef> DiaImportItems::getSelectedItems() const
{
    QList<ItemRef> selected;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *type = m_table->item(row, 0);
        if (type && type->checkState() == Qt::Checked)
            selected.append({ type->data(Qt::UserRole + 1).toInt(), type->data(Qt::UserRole).toInt(),
                m_table->item(row, 1)->text() });
    }
    return selected;
}

void DiaImportItems::updateCount()
{
    const int count = getSelectedItems().size();
    m_lbSelected->setText(count == 0 ? tr("None Selected.")
                                     : tr("Selected ") + QString::number(count) + QLatin1Char(' ')
            + tr("items."));
}

void DiaImportItems::setAllChecked(bool checked)
{
    {
        const QSignalBlocker blocker(m_table);
        for (int row = 0; row < m_table->rowCount(); ++row)
            m_table->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    updateCount();
}

void DiaImportItems::browse()
{
    const QString start = m_edtFile->text().isEmpty() ? m_sourcePath : m_edtFile->text();
    const QString filter = QStringLiteral("Survey Configuration (*.xml);;QINSy Setup(*.xml);;")
        + Decode::fileDialogFilters(false, false, false, false, true, Decode::fileTypeGroupRaw)
              .join(QStringLiteral(";;"));
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Open Survey Configuration XML or TvlRaw file"), start, filter);
    if (file.isEmpty())
        return;
    m_sourcePath = file;
    loadFile(file);
}

void DiaImportItems::askForLastFile()
{
    if (QMessageBox::question(this, QString(),
            tr("Load configuration from last used file:") + QStringLiteral("\n'") + m_sourcePath
                + QStringLiteral("'?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        loadFile(m_sourcePath);
}

bool DiaImportItems::readSource(const QString &path, SurveyConfiguration &source) const
{
    if (!QFileInfo(path).suffix().toLower().contains(QLatin1String("xml"))) {
        SurveyConfiguration_Ptr recorded = Decode::surveyConfigurationFromRawFile(path, false, false);
        if (!recorded || recorded->vehicles.isEmpty())
            return false;
        if (recorded->devices.isEmpty())
            OrvixShared::addDeviceForFileType(*recorded, false, Decode::detectFileType(path));
        source = *recorded;
        return true;
    }
    if (source.loadFromFile(path))
        return true;
    Decode::QINSyXMLReader reader;
    if (!reader.read(path))
        return false;
    const SurveyConfiguration_Ptr imported = reader.toSurveyConfiguration().value<SurveyConfiguration_Ptr>();
    if (!imported)
        return false;
    source = *imported;
    return true;
}

bool DiaImportItems::loadFile(const QString &path)
{
    m_edtFile->setText(path);
    m_source = SurveyConfiguration();
    SurveyConfiguration source;
    if (!readSource(path, source)) {
        QMessageBox::critical(
            this, QString(), tr("Unable to load Survey Configuration from file, please check the format."));
        return false;
    }
    m_source = source;
    fillTable();
    // The .all reader gives its systems the file's own slots, which a live EM device's
    // decoder does not deliver: stored configurations and replays rely on them as they are.
    if (Decode::detectFileType(path) == Decode::FileType::KongsbergAll)
        QMessageBox::information(this, QString(),
            tr("The configuration read from a Kongsberg .all file is for replay only: its "
               "position, motion and heading systems carry the file's slots, which a live EM "
               "device does not deliver."));
    return true;
}

void DiaImportItems::accept()
{
    if (getSelectedItems().isEmpty()) {
        QMessageBox::critical(this, QString(), tr("Please select at least one item."));
        return;
    }
    storeSettings();
    QDialog::accept();
}

void DiaImportItems::reject()
{
    storeSettings();
    QDialog::reject();
}

void DiaImportItems::storeSettings()
{
    const std::shared_ptr<QSettings> stored = sharedDialogSettings();
    QSettings &settings = *stored;
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    if (QFileInfo::exists(m_edtFile->text()))
        settings.setValue(QStringLiteral("SourceFile"), m_edtFile->text());
}

} // namespace Tvl::SurveyConfigWidgets
