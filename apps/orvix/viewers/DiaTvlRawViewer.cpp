/*
 * Lists the records of a raw file in a table and shows the content of the selected one. openFile()
 * reads the file into m_records, fillFilter() offers the devices of its configuration, and
 * fillRecordView() fills the table with the records that pass the filter. m_rowIndex links table
 * rows to entries, and onRecordSelected() uses it to find the record for showRecord(). The survey
 * configuration that came with the records can be opened in an editor and saved to a file of its
 * own. Window geometry and last file are kept in QSettings.
 */
#include "viewers/DiaTvlRawViewer.h"

#include "data/RawTypeNames.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/widgets/widgetBase.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/ProgressEmitter.h"
#include "widgets/forms/QWidgetDialog.h"
#include "widgets/grid/GridCtrl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

#include <set>

namespace {

const QString settingsGroup = QStringLiteral("DiaTvlRawViewer");
const QString title = QStringLiteral("Tvl Raw Data File Viewer");
// Tables with more rows than this get a progress display: 2000 rows are filled without one, 2001
// with one.
constexpr int rowsWithProgress = 2000;

// The label goes to the given column and the field to the one right of it, so a second block of
// fields starts at column 2.
QLineEdit *infoField(QGridLayout *grid, QWidget *parent, const char *object, const char *label, int row, int column)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(object));
    edit->setReadOnly(true);
    grid->addWidget(new QLabel(QLatin1String(label), parent), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

// The set has already sorted the texts and dropped duplicates. Each text is followed by a space,
// the last one too: A and B give "A B ".
QString joined(const std::set<QString> &texts)
{
    QString text;
    for (const QString &t : texts)
        text += t + " ";
    return text;
}

} // namespace

// A null prompt is replaced by message boxes with this dialog as parent, so m_prompt is used below
// without a check.
DiaTvlRawViewer::DiaTvlRawViewer(const QString &defaultPath, QWidget *parent,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt, FileChooser chooser)
    : QDialog(parent)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
    , m_chooser(std::move(chooser))
{
    buildForm();
    m_viewConfig->setEnabled(false);
    connect(m_open, &QPushButton::clicked, this, &DiaTvlRawViewer::onOpenFile);
    connect(m_viewConfig, &QPushButton::clicked, this, &DiaTvlRawViewer::onViewSurveyConfig);
    connect(m_table, QOverload<>::of(&Tvl::Widgets::GridCtrl::selectionChanged), this,
        &DiaTvlRawViewer::onRecordSelected);
    // Also connects the filter to the table, once its first entries are in place.
    fillFilter();

    QSettings settings;
    settings.beginGroup(settingsGroup);
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // Read after restoreGeometry(), so that the split fits the restored width. The right part is
    // the remainder, which keeps the sum exact: a width of 1002 gives 400 and 602.
    const int w = width();
    m_splitter->setSizes({ int(w * 0.4), w - int(w * 0.4) });
    m_lastFile = settings.value(QStringLiteral("LastFile"), defaultPath).toString();
}

DiaTvlRawViewer::~DiaTvlRawViewer() = default;

void DiaTvlRawViewer::buildForm()
{
    setWindowTitle(title);
    setAccessibleDescription(QStringLiteral("Tvl Raw File Viewer"));
    resize(1002, 987);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("splitter");
    layout->addWidget(m_splitter, 1);

    auto *records = new QGroupBox(QStringLiteral("Records"), m_splitter);
    auto *recordsLayout = new QGridLayout(records);
    m_filter = new QComboBox(records);
    m_filter->setObjectName("cmbFilter");
    recordsLayout->addWidget(new QLabel(QStringLiteral("Filter:"), records), 0, 0);
    recordsLayout->addWidget(m_filter, 0, 1);
    m_table = new Tvl::Widgets::GridCtrl(records);
    m_table->setObjectName("tableRecords");
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(false);
    m_table->horizontalHeader()->setMinimumSectionSize(31);
    m_table->horizontalHeader()->setStretchLastSection(true);
    recordsLayout->addWidget(m_table, 1, 0, 1, 2);

    auto *content = new QGroupBox(QStringLiteral("Record Content"), m_splitter);
    auto *contentLayout = new QVBoxLayout(content);
    auto *info = new QGroupBox(QStringLiteral("General Info"), content);
    auto *grid = new QGridLayout(info);
    m_recordType = infoField(grid, info, "edtRecordType", "Record Type:", 0, 0);
    m_recordSize = infoField(grid, info, "edtRecordSize", "Record Size:", 1, 0);
    m_rawRecordType = infoField(grid, info, "edtRawRecordType", "Raw Record Type:", 2, 0);
    m_device = infoField(grid, info, "edtDeviceID", "Device:", 3, 0);
    m_recordCount = infoField(grid, info, "edtRecordCount", "Record Count:", 4, 0);
    m_decoder = infoField(grid, info, "edtDecoder", "Decoder:", 0, 2);
    m_arrivalTime = infoField(grid, info, "edtArrivalTime", "Arrival Time:", 1, 2);
    m_decodedTime = infoField(grid, info, "edtDecodedTime", "Decoded Time:", 2, 2);
    m_dataType = infoField(grid, info, "edtDataType", "Data Type:", 3, 2);
    m_systems = infoField(grid, info, "edtSystems", "Systems:", 4, 2);
    contentLayout->addWidget(info);
    auto *rawBox = new QGroupBox(QStringLiteral("Raw"), content);
    auto *rawLayout = new QVBoxLayout(rawBox);
    m_raw = new QPlainTextEdit(rawBox);
    m_raw->setObjectName("teRaw");
    rawLayout->addWidget(m_raw);
    contentLayout->addWidget(rawBox);
    auto *parsedBox = new QGroupBox(QStringLiteral("Decoded Data"), content);
    auto *parsedLayout = new QVBoxLayout(parsedBox);
    m_parsed = new QPlainTextEdit(parsedBox);
    m_parsed->setObjectName("teParsed");
    parsedLayout->addWidget(m_parsed);
    contentLayout->addWidget(parsedBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    m_open = new QPushButton(QStringLiteral("Open..."), this);
    m_open->setObjectName("btnOpenFile");
    m_viewConfig = new QPushButton(QStringLiteral("View Survey Config..."), this);
    m_viewConfig->setObjectName("btnViewSurveyConfig");
    buttons->addWidget(m_open);
    buttons->addWidget(m_viewConfig);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Each call places the second widget behind the first, so the calls have to follow the wanted
    // order.
    setTabOrder(m_filter, m_table);
    setTabOrder(m_table, m_open);
    setTabOrder(m_open, m_viewConfig);
    setTabOrder(m_viewConfig, m_raw);
    setTabOrder(m_raw, m_parsed);
}

void DiaTvlRawViewer::onOpenFile()
{
    // An empty path, from the chooser or from a cancelled dialog, leaves the current file in
    // place.
    const QString path = m_chooser ? m_chooser(m_lastFile)
                                   : QFileDialog::getOpenFileName(this,
                                       QStringLiteral("Select TvlRaw File for Viewing"), m_lastFile,
                                       QStringLiteral("Tarvelin Raw (*.tvlraw);;Tarvelin Result (*.tvlres)"));
    if (!path.isEmpty())
        openFile(path);
}

void DiaTvlRawViewer::openFile(const QString &path)
{
    Tvl::AppUtil::ProgressEmitter *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Reading Tvl Raw File..."), true, false);
    // m_lastFile changes only after a successful read. It is the start of the next file choice and
    // supplies the names used for the survey configuration.
    if (m_records.read(path, progress))
        m_lastFile = path;
    Tvl::AppUtil::endProgress();
    // The records before the change are shown; the viewer says that the file ends there.
    if (!m_records.readError().isEmpty())
        m_prompt->inform(QMessageBox::Warning, QString(), m_records.readError());
    setWindowTitle(QDir::toNativeSeparators(path) + " - " + title);
    fillFilter();
    // fillFilter() sets the selection with signals blocked, so the table has to be filled
    // explicitly.
    fillRecordView(m_filter->currentData().toInt());
    m_viewConfig->setEnabled(true);
}

// The item data is what fillRecordView() filters on: -1 for all records, 0 for Orvix Internal and
// otherwise the device id. The chosen id is carried over to the new list if it still exists.
void DiaTvlRawViewer::fillFilter()
{
    const int remembered = m_filter->count() > 0 ? m_filter->currentData().toInt() : -1;
    {
        // clear() and addItem() change the current index; once the filter is connected, they would
        // otherwise refill the table in the middle of the rebuild.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
        m_filter->addItem(QStringLiteral("<All Records>"), -1);
        m_filter->addItem(QStringLiteral("Orvix Internal"), 0);
        for (const auto &entry : m_records.configuration().devices.getDevices())
            m_filter->addItem(QStringLiteral("Device %1(id:%2)").arg(entry.second.getName()).arg(entry.first),
                entry.first);
        const int index = m_filter->findData(remembered);
        // findData() gives -1 for an id that is gone, which falls back to all records. If device 4
        // was chosen and the new file has it too, it stays chosen.
        m_filter->setCurrentIndex(index >= 1 ? index : 0);
    }
    // This method runs for each opened file, but the connection must be made once: Qt cannot
    // recognise a repeated lambda connection, and a second one would fill the table twice per
    // change.
    if (!m_filterConnected) {
        connect(m_filter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { fillRecordView(m_filter->itemData(index).toInt()); });
        m_filterConnected = true;
    }
}

// For id 7 this gives "Gyro[7]" if the device is named Gyro, and just "[7]" if the configuration
// has no such device.
QString DiaTvlRawViewer::deviceText(int deviceId) const
{
    const auto *device = m_records.configuration().devices.getDevice(deviceId);
    return (device != nullptr ? device->getName() : QString()) + QStringLiteral("[%1]").arg(deviceId);
}

// Rebuilds m_rowIndex first and then the table in the same order. With entries of devices 2, 5 and
// 2 and a filter of 5, m_rowIndex holds only 1, and row 0 shows the entry at index 1.
void DiaTvlRawViewer::fillRecordView(int filterId)
{
    const auto &entries = m_records.entries();
    m_rowIndex.clear();
    for (int i = 0; i < int(entries.size()); ++i)
        if (filterId == -1 || entries[std::size_t(i)].deviceId == filterId)
            m_rowIndex.push_back(i);
    const int rows = int(m_rowIndex.size());
    // Stays null for small tables. The later uses check for that, which also keeps beginProgress()
    // and endProgress() paired.
    Tvl::AppUtil::ProgressEmitter *progress = rows > rowsWithProgress
        ? Tvl::AppUtil::beginProgress(QStringLiteral("Fill Record View..."), false, false)
        : nullptr;
    m_table->resetTable(rows, { QStringLiteral("Type"), QStringLiteral("Size"), QStringLiteral("Time"),
                                  QStringLiteral("Device ID") });
    for (int row = 0; row < rows; ++row) {
        const RawRecordEntry &entry = entries[std::size_t(m_rowIndex[std::size_t(row)])];
        QString type = RawRecordList::recordTypeName(entry.recordType);
        // Only this record type gets its raw record type added in brackets.
        if (entry.recordType == 3)
            type += "[" + Tvl::Data::rawRecordTypeName(entry.rawRecordType) + "]";
        m_table->setCellText(row, 0, type, true);
        m_table->setCellText(row, 1, QString::number(entry.size), true);
        m_table->setCellText(row, 2, entry.timeText(false), true);
        m_table->setCellText(row, 3, deviceText(entry.deviceId), true);
        // A green device cell marks a record that has decoded items.
        if (!entry.items.empty())
            m_table->setCellColor(row, 3, QColor(0, 255, 0, 50));
        // The type cell turns red for records before the start of logging and cyan for those after
        // its stop; if both flags were set, red would win.
        if (entry.beforeLoggingStart)
            m_table->setCellColor(row, 0, QColor(255, 0, 0, 50));
        else if (entry.afterLoggingStop)
            m_table->setCellColor(row, 0, QColor(0, 255, 255, 50));
        // Counts finished rows in whole percent: with 2500 rows, row 1249 gives 50 and the last
        // row 100.
        if (progress != nullptr)
            progress->setProgress(100 * (row + 1) / rows);
    }
    if (progress != nullptr)
        Tvl::AppUtil::endProgress();
    m_table->resizeColumnsToContents();
    if (rows > 0)
        m_table->selectRow(0);
    // Called directly as well, so that the text panes are cleared when the filter leaves no rows.
    onRecordSelected();
}

void DiaTvlRawViewer::onRecordSelected()
{
    const QModelIndexList selected
        = m_table->selectionModel() != nullptr ? m_table->selectionModel()->selectedIndexes() : QModelIndexList();
    // A selected row has one index per column, all with the same row number, so the first one is
    // enough.
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    // Catches a missing selection and a row beyond m_rowIndex; either would read outside the
    // vector below.
    if (row < 0 || row >= int(m_rowIndex.size())) {
        m_raw->clear();
        m_parsed->clear();
        return;
    }
    showRecord(m_records.entries()[std::size_t(m_rowIndex[std::size_t(row)])]);
}

void DiaTvlRawViewer::showRecord(const RawRecordEntry &entry)
{
    showGeneralInfo(entry);
    m_raw->setPlainText(entry.text);
    QStringList items;
    for (const Tvl::Data::IRawData_Ptr &item : entry.items)
        items << item->toStringList().join("\n");
    // A line of 60 dashes stands between the items. A single item has none, and a record without
    // items leaves the pane empty.
    m_parsed->setPlainText(items.join("\n" + QString(60, QLatin1Char('-')) + "\n"));
}

void DiaTvlRawViewer::showGeneralInfo(const RawRecordEntry &entry)
{
    m_recordSize->setText(QString::number(entry.size) + " bytes");
    m_recordType->setText(RawRecordList::recordTypeName(entry.recordType));
    // Type 0 is shown as the plain number instead of being looked up as a name; the decoder field
    // below does the same.
    m_rawRecordType->setText(entry.rawRecordType == 0 ? QStringLiteral("0")
                                                      : Tvl::Data::rawRecordTypeName(entry.rawRecordType));
    m_device->setText(deviceText(entry.deviceId));
    m_recordCount->setText(QString::number(entry.items.size()));
    m_decoder->setText(entry.decoderKind == 0 ? QStringLiteral("0") : Tvl::Data::decoderKindName(entry.decoderKind));
    m_arrivalTime->setText(entry.timeText(true));
    m_decodedTime->setText(entry.decodedTimeText());
    // The tooltip gives the full text when the field is too narrow for it.
    m_decodedTime->setToolTip(m_decodedTime->text());
    // Without a link no system is looked up. Both fields are still set before the return, or they
    // would keep the texts of the record shown before.
    if (!entry.linked) {
        m_dataType->setText(QStringLiteral("????"));
        m_systems->setText(QStringLiteral("No Slot Link To System"));
        return;
    }
    // Sets, so that several items from one system give its kind and name only once.
    std::set<QString> kinds;
    std::set<QString> names;
    for (const Tvl::Data::IRawData_Ptr &item : entry.items) {
        const auto *system = m_records.configuration().getSystem(item->getSourceId());
        if (system != nullptr) {
            kinds.insert(Tvl::SurveyConfig::systemKindToString(system->getKind()));
            names.insert(system->getName());
        } else {
            // An unknown source adds a kind but no name. If this holds for all items, the data
            // type reads Unknown System while the systems field reads No Data.
            kinds.insert(QStringLiteral("<Unknown System>"));
        }
    }
    m_dataType->setText(kinds.empty() ? QStringLiteral("<No Data>") : joined(kinds));
    m_systems->setText(names.empty() ? QStringLiteral("<No Data>") : joined(names));
}

void DiaTvlRawViewer::onViewSurveyConfig()
{
    if (m_lastFile.isEmpty())
        return;
    // Compared in lower case, so LINE.TVLRAW passes as well. Result files, which the open dialog
    // also offers, are turned away here.
    if (QFileInfo(m_lastFile).suffix().toLower() != QLatin1String("tvlraw")) {
        m_prompt->inform(QMessageBox::Critical, QString(),
            QStringLiteral("Loaded file is not a TvlRaw file. Only TvlRaw files contain a survey configuration"));
        return;
    }
    // Every page, as while online, so that the recorded CRS, profile and ports can be checked.
    using namespace Tvl::SurveyConfigWidgets;
    auto *editor = new widgetSurveyConfig(EditorGeodetics | EditorDevices | EditorOnline | EditorSvp
        | EditorFullEsProcessing);
    editor->setSurveyConfig(m_records.configuration());
    Tvl::Widgets::QWidgetDialog dialog(QStringLiteral("Survey Configuration - ") + QFileInfo(m_lastFile).fileName(),
        editor, this, Tvl::Widgets::QWidgetDialog::Close | Tvl::Widgets::QWidgetDialog::SaveAs);
    dialog.setAccessibleDescription(QStringLiteral("Survey Configuration"));
    dialog.setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/vessel_front.png")));
    {
        QSettings settings;
        editor->restoreState(settings, QStringLiteral("SurveyConfigWidget_TvlRawViewer"));
    }
    const int result = dialog.exec();
    {
        // Saved however the dialog was closed, which is why it comes before the return below.
        QSettings settings;
        editor->saveState(settings, QStringLiteral("SurveyConfigWidget_TvlRawViewer"));
    }
    // Goes on only if the dialog was accepted through Save As; a plain Close ends here.
    if (result != QDialog::Accepted || !dialog.saveAsRequested())
        return;
    const QFileInfo info(m_lastFile);
    // Proposes the raw file's folder and name with another suffix: /data/a.b.tvlraw gives
    // /data/a.b.xml.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Survey Configuration As"),
        info.absolutePath() + "/" + info.completeBaseName() + ".xml", QStringLiteral("Survey Configuration (*.xml)"));
    if (path.isEmpty())
        return;
    // Saves what the editor holds at this point, not the configuration in m_records.
    saveConfigurationAs(editor->getSurveyConfig(), path);
}

// Returns whether the file was saved. On false the user has already been told the reason, so a
// caller needs no message of its own.
bool DiaTvlRawViewer::saveConfigurationAs(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const QString &path)
{
    // Written to a temporary file that replaces the target only when complete.
    Tvl::SurveyConfig::SurveyConfiguration copy = configuration;
    QString reason;
    if (copy.saveToFile(path, &reason))
        return true;
    // Both texts go in with a single arg() call, so a percent sign in the path is not taken for a
    // place marker.
    m_prompt->inform(QMessageBox::Critical, QString(),
        QStringLiteral("The survey configuration could not be saved to %1: %2.")
            .arg(QDir::toNativeSeparators(path), reason));
    return false;
}

// Writes the keys that the constructor reads under the same group; the two have to be changed
// together.
void DiaTvlRawViewer::saveSettings() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("LastFile"), m_lastFile);
}

// The one place where the settings are saved, so they are stored only when the window gets a close
// event.
void DiaTvlRawViewer::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QDialog::closeEvent(event);
}
