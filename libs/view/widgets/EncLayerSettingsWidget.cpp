/*
 * Edits the display settings of a chart layer together with the list of chart folders. The display
 * settings pass through EncDisplaySettings in readFrom and writeTo, while the folders come from
 * m_catalog, a working copy that the buttons change and a scan replaces. The table holds one row
 * per folder, with the full path in the item's user data and the subfolder choice in a combo box.
 * Adding or removing a folder updates table and catalogue together, and a scan takes its folders
 * from the table.
 */
#include "view/widgets/EncLayerSettingsWidget.h"

#include "ui_EncLayerSettingsWidget.h"
#include "util/ProgressDummy.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "view/LayerKindRegistry.h"
#include "view/widgets/LayerWidgetResources.h"
#include "viewlayers/enc/EncDisplaySettings.h"
#include "viewlayers/enc/EncFolderScan.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace Tvl::ViewLayers {

namespace {
// Any stored style other than the paper chart one is shown as simplified, and writeTo then stores
// the simplified value in its place.
constexpr int kPaperChartStyle = 5;
constexpr int kSimplifiedStyle = 4;
constexpr int kMinPathWidth = 20;
constexpr int kElideMargin = 5;
const QString kPleaseRescan = QStringLiteral("Please Rescan.");
} // namespace

EncLayerSettingsWidget::EncLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::EncLayerSettingsWidget>())
    , m_catalog(true)
{
    registerLayerWidgetResources();
    m_ui->setupUi(this);
    connect(m_ui->btnAdd, &QToolButton::clicked, this, [this] { onAddFolderClicked(); });
    connect(m_ui->btnRemove, &QToolButton::clicked, this, [this] { onRemoveFolderClicked(); });
    connect(m_ui->btnExplore, &QToolButton::clicked, this, [this] { onExploreFolderClicked(); });
    connect(m_ui->btnScanCells, &QPushButton::clicked, this, [this] { onScanFoldersClicked(); });
    // The user cannot drag the columns, because adjustFolderColumns sets both widths and shortens
    // the paths to fit them.
    m_ui->tableFolders->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum would keep a narrow path column wider than the room it has.
    m_ui->tableFolders->horizontalHeader()->setMinimumSectionSize(kMinPathWidth);
}

EncLayerSettingsWidget::~EncLayerSettingsWidget() = default;

int EncLayerSettingsWidget::layerKind() const
{
    return View::LayerKindS57Enc;
}

void EncLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    Enc::EncDisplaySettings display;
    display.fromVariantMap(settings.properties);
    m_ui->spShallow->setValue(display.shallowDepth);
    m_ui->spSafe->setValue(display.safetyDepth);
    m_ui->spDeep->setValue(display.deepDepth);
    m_ui->cbDrawDepthContours->setChecked(display.drawDepthContours);
    m_ui->cbDrawSoundings->setChecked(display.drawSoundings);
    m_ui->cbNoDataTransparent->setChecked(display.drawTransparentNoData);
    if (display.graphicsStyle == kPaperChartStyle)
        m_ui->rbPaperChart->setChecked(true);
    else
        m_ui->rbSimplified->setChecked(true);
    // The rows come from m_catalog and not from the settings, so reading another layer's settings
    // keeps folders added but not yet saved.
    fillFolderTable();
}

void EncLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    // This starts from a fresh record, so a field added to EncDisplaySettings must be set here too
    // or it is written with its default.
    Enc::EncDisplaySettings display;
    display.shallowDepth = m_ui->spShallow->value();
    display.safetyDepth = m_ui->spSafe->value();
    display.deepDepth = m_ui->spDeep->value();
    display.drawDepthContours = m_ui->cbDrawDepthContours->isChecked();
    display.drawSoundings = m_ui->cbDrawSoundings->isChecked();
    display.drawTransparentNoData = m_ui->cbNoDataTransparent->isChecked();
    display.graphicsStyle = m_ui->rbPaperChart->isChecked() ? kPaperChartStyle : kSimplifiedStyle;
    display.folderHash = Enc::encFolderHash(m_catalog);
    settings.setProperties(display.toVariantMap());
    QString error;
    // The layer already has its new settings at this point. A failed save is reported but does not
    // take them back.
    if (!Enc::saveEncCatalog(m_catalog, &error))
        QMessageBox::critical(this, tr("ENC Settings"),
            tr("The ENC folders and cells were not saved to '%1': %2")
                .arg(QDir::toNativeSeparators(Enc::EncCatalog::globalFilePath()), error));
}

void EncLayerSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The viewport gets its real width only when the page is laid out, so widths worked out while
    // filling the table are redone here and on each resize.
    adjustFolderColumns();
}

void EncLayerSettingsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    adjustFolderColumns();
}

QString EncLayerSettingsWidget::askFolder(const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(
        this, tr("Select Folder with ENC 000 Cells"), startFolder, QFileDialog::ShowDirsOnly);
}

EncLayerSettingsWidget::ScanChoice EncLayerSettingsWidget::askScanChoice()
{
    QMessageBox box(QMessageBox::Question, tr("Enc Folder Scanning"),
        tr("Do you want a full rescan or scan only for changes in the folders?"), QMessageBox::NoButton, this);
    QPushButton *full = box.addButton(tr("Full Rescan"), QMessageBox::YesRole);
    QPushButton *changes = box.addButton(tr("Scan Changes Only"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    // Anything but the two scan buttons, including no button at all, counts as cancelling, so
    // closing the box does not start a scan.
    if (clicked == cancel || (clicked != full && clicked != changes))
        return ScanChoice::Cancel;
    return clicked == changes ? ScanChoice::ChangesOnly : ScanChoice::Full;
}

void EncLayerSettingsWidget::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void EncLayerSettingsWidget::fillFolderTable()
{
    QTableWidget *table = m_ui->tableFolders;
    table->setColumnCount(2);
    // Removing all rows also deletes their items and combo boxes, so a second fill does not add to
    // the first.
    table->setRowCount(0);
    for (const Enc::EncFolder &folder : m_catalog.folders)
        addFolderRow(folder.path, folder.includeSubfolders);
    m_ui->lbScanStatus->setText(m_catalog.summaryText());
    adjustFolderColumns();
}

void EncLayerSettingsWidget::addFolderRow(const QString &path, bool includeSubfolders)
{
    QTableWidget *table = m_ui->tableFolders;
    const int row = table->rowCount();
    table->insertRow(row);
    auto *pathItem = new QTableWidgetItem(path);
    // The visible text gets shortened by adjustFolderColumns, so code that needs the path must
    // read it from here and never from the text.
    pathItem->setData(Qt::UserRole, path);
    pathItem->setToolTip(path);
    table->setItem(row, 0, pathItem);

    auto *mode = new QComboBox;
    // The order matters: the index set below relies on item 0 meaning false and item 1 true, while
    // foldersFromTable reads the attached data.
    mode->addItem(QStringLiteral("Excl. Subfolders"), false);
    mode->addItem(QStringLiteral("Incl. Subfolders"), true);
    mode->setToolTip(tr("Scan subfolders for cells too?"));
    // The table takes ownership of the combo box, which is why it is created without a parent.
    table->setCellWidget(row, 1, mode);
    mode->setCurrentIndex(includeSubfolders ? 1 : 0);
    // Connected only now, so that the first choice is no change.
    connect(mode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { onSubfolderModeChanged(); });
    // After the table is filled this is the last folder of the catalogue, and the next folder
    // dialog starts there.
    m_lastFolder = path;
}

std::vector<Tvl::Enc::EncFolder> EncLayerSettingsWidget::foldersFromTable() const
{
    std::vector<Enc::EncFolder> folders;
    const QTableWidget *table = m_ui->tableFolders;
    for (int row = 0; row < table->rowCount(); ++row) {
        Enc::EncFolder folder;
        if (const QTableWidgetItem *item = table->item(row, 0))
            folder.path = item->data(Qt::UserRole).toString();
        if (const auto *mode = qobject_cast<const QComboBox *>(table->cellWidget(row, 1)))
            folder.includeSubfolders = mode->currentData().toBool();
        folders.push_back(folder);
    }
    return folders;
}

void EncLayerSettingsWidget::adjustFolderColumns()
{
    QTableWidget *table = m_ui->tableFolders;
    if (table->rowCount() == 0)
        return;
    // One combo box stands for all, since each row offers the same two texts.
    const QWidget *mode = table->cellWidget(0, 1);
    const int comboWidth = mode ? mode->sizeHint().width() : 0;
    // With a viewport of 300 and a combo box of 110 the path gets 190 and its text is cut to 185.
    // With a viewport of 120 only 10 would remain, so the minimum of 20 applies.
    const int pathWidth = std::max(kMinPathWidth, table->viewport()->width() - comboWidth);
    table->setColumnWidth(0, pathWidth);
    table->setColumnWidth(1, comboWidth);
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *item = table->item(row, 0);
        if (item)
            item->setText(metrics.elidedText(
                item->data(Qt::UserRole).toString(), Qt::ElideMiddle, pathWidth - kElideMargin));
    }
}

void EncLayerSettingsWidget::onAddFolderClicked()
{
    const QString chosen = askFolder(m_lastFolder);
    if (chosen.isEmpty())
        return;
    // Remembered even if the folder turns out to be listed already, so the next dialog opens
    // there.
    m_lastFolder = chosen;
    const QString native = QDir::toNativeSeparators(chosen);
    for (const Enc::EncFolder &folder : foldersFromTable()) {
        // Both sides are converted first, because on Windows the same folder may be written with
        // either kind of slash.
        if (QDir::toNativeSeparators(folder.path) == native)
            return;
    }
    addFolderRow(chosen, true);
    m_catalog.addFolder(chosen, true);
    m_ui->lbScanStatus->setText(kPleaseRescan);
    adjustFolderColumns();
}

void EncLayerSettingsWidget::onRemoveFolderClicked()
{
    QTableWidget *table = m_ui->tableFolders;
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return;
    const QTableWidgetItem *item = table->item(row, 0);
    // The path has to be read before removeRow, which deletes the item.
    m_lastFolder = item ? item->data(Qt::UserRole).toString() : QString();
    m_catalog.removeFolder(m_lastFolder);
    table->removeRow(row);
    // With no folders left there is nothing to rescan, so the hint is cleared.
    m_ui->lbScanStatus->setText(table->rowCount() == 0 ? QString() : kPleaseRescan);
}

void EncLayerSettingsWidget::onExploreFolderClicked()
{
    const QTableWidget *table = m_ui->tableFolders;
    const int row = table->currentRow();
    const QTableWidgetItem *item = row >= 0 ? table->item(row, 0) : nullptr;
    if (!item)
        return;
    openUrl(QUrl(QStringLiteral("file:///") + QDir::toNativeSeparators(item->data(Qt::UserRole).toString())));
}

void EncLayerSettingsWidget::onSubfolderModeChanged()
{
    // The choice itself stays in the combo box until the next scan reads it; m_catalog is not
    // touched here.
    m_ui->lbScanStatus->setText(kPleaseRescan);
}

void EncLayerSettingsWidget::onScanFoldersClicked()
{
    const std::vector<Enc::EncFolder> folders = foldersFromTable();
    if (folders.empty())
        return;
    bool changesOnly = false;
    // The question is asked only if the catalogue already knows one of the folders. Otherwise
    // there is nothing to compare with and a full scan runs.
    if (m_catalog.findAnyFolder(folders)) {
        const ScanChoice choice = askScanChoice();
        if (choice == ScanChoice::Cancel)
            return;
        changesOnly = choice == ScanChoice::ChangesOnly;
    }
    Util::ProgressDummy noProgress;
    AppUtil::ProgressEmitter *emitter = AppUtil::beginProgressSimple(tr("Enc Folder Scanning"), true);
    // beginProgressSimple may return null, and the scan then reports to the dummy, which must
    // outlive it.
    Util::IProgress &progress = emitter ? static_cast<Util::IProgress &>(*emitter) : noProgress;
    QStringList unreadable;
    // The result goes into its own object because updateCatalog still reads m_catalog while it
    // works.
    Enc::EncCatalog scanned = changesOnly ? Enc::updateCatalog(folders, m_catalog, progress, &unreadable)
                                          : Enc::scanFolders(folders, progress, &unreadable);
    m_catalog = std::move(scanned);
    m_ui->lbScanStatus->setText(m_catalog.summaryText());
    // Progress ends before the warning, as the message box blocks until it is closed.
    AppUtil::endProgress();
    if (!unreadable.isEmpty())
        QMessageBox::warning(this, tr("Enc Folder Scanning"), unreadable.join(QStringLiteral("\n\n")));
}

} // namespace Tvl::ViewLayers
