#include "surveyconfig/widgets/AmplethWidget.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "util/CNumber.h"
#include "util/IPositionProvider.h"
#include "view/TvlPlot.h"
#include "widgets/buttons/QDropDownToolButton.h"
#include "widgets/forms/QTableWidgetEx.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace Tvl::SurveyConfigWidgets {

namespace {

const QString keyImportFolder = QStringLiteral("SurveyConfigDialog/SvpLastImportFolder");
const QString keyLoadTime = QStringLiteral("SurveyConfigDialog/LoadCurrentTime");

// Numbers in the C locale; anything else is no number.
bool readNumber(const QString &text, double &value)
{
    double read = 0.0;
    if (!Util::readCDouble(text, read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

AmplethWidget::AmplethWidget(QWidget *parent)
    : QWidget(parent)
{
    m_chooseOpen = [this](const QString &caption, const QString &start, const QString &filter) {
        return QFileDialog::getOpenFileName(this, caption, start, filter);
    };
    m_chooseSave = [this](const QString &caption, const QString &start, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, start, filter);
    };
    buildForm();
    setupPlot();
    const QSettings settings;
    m_lastImportFolder = settings.value(keyImportFolder).toString();
    m_loadCurrentTime = settings.value(keyLoadTime, false).toBool();
}

AmplethWidget::AmplethWidget(const SurveyConfig::SvpProfile &profile, QWidget *parent)
    : AmplethWidget(parent)
{
    setProfile(profile);
}

AmplethWidget::~AmplethWidget()
{
    QSettings settings;
    settings.setValue(keyImportFolder, m_lastImportFolder);
    settings.setValue(keyLoadTime, m_loadCurrentTime);
}

void AmplethWidget::buildForm()
{
    setObjectName(QStringLiteral("AmplethWidget"));
    setWindowTitle(QStringLiteral("SoundVeloWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("svpSplitter"));
    splitter->setChildrenCollapsible(false);
    outer->addWidget(splitter);

    auto *frameTable = new QFrame(splitter);
    frameTable->setObjectName(QStringLiteral("frameTable"));
    auto *tableLayout = new QVBoxLayout(frameTable);
    m_table = new Widgets::QTableWidgetEx(
        frameTable, Widgets::QTableWidgetEx::AutoResizeColumns | Widgets::QTableWidgetEx::KeepSelectionColors);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({ tr("Depth [m]"), tr("Sound Velocity [m/s]") });
    tableLayout->addWidget(m_table);
    auto *buttons = new QHBoxLayout;
    m_btnAdd = new QPushButton(QStringLiteral("+"), frameTable);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnAdd->setToolTip(tr("Add Entry to the bottom of the profile"));
    m_btnRemove = new QPushButton(QStringLiteral("X"), frameTable);
    m_btnRemove->setObjectName(QStringLiteral("btnRemove"));
    m_btnRemove->setToolTip(tr("Remove selected Entries"));
    m_btnInfo = new QPushButton(QStringLiteral("..."), frameTable);
    m_btnInfo->setObjectName(QStringLiteral("btnInfo"));
    m_btnTools = new Widgets::QDropDownToolButton(frameTable);
    m_btnTools->setObjectName(QStringLiteral("btnTools"));
    m_btnTools->setShowText(true);
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnRemove);
    buttons->addWidget(m_btnInfo);
    buttons->addStretch();
    buttons->addWidget(m_btnTools);
    tableLayout->addLayout(buttons);

    auto *menu = new QMenu(m_btnTools);
    const auto action = [&](const QString &text, const QString &tip, void (AmplethWidget::*slot)()) {
        QAction *a = menu->addAction(text);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(tr("Import ASCII File..."), tr("Import from a text file (auto format recognition)"),
        &AmplethWidget::importAscii);
    action(tr("Import Raw File..."), tr("Import from a raw data file"), &AmplethWidget::importRaw);
    action(tr("Export ASCII SVP File..."), tr("Export profile to an ASCII file"), &AmplethWidget::exportAscii);
    menu->addSeparator();
    action(tr("Remove Upcast"), tr("Remove the part of the profile when it was hoisted"),
        &AmplethWidget::removeUpcast);
    action(tr("Sort on Depth"), tr("Sort the profile on Increasing Depth"), &AmplethWidget::sortOnDepth);
    m_btnTools->setDropDownMenu(menu);

    auto *frameInfo = new QFrame(splitter);
    frameInfo->setObjectName(QStringLiteral("frameInfo"));
    auto *infoLayout = new QVBoxLayout(frameInfo);
    m_plot = new View::TvlPlot(frameInfo);
    m_plot->setObjectName(QStringLiteral("widgetPlot"));
    m_plot->setMinimumSize(150, 150);
    infoLayout->addWidget(m_plot, 1);
    auto *meta = new QGroupBox(tr("Meta Data"), frameInfo);
    meta->setObjectName(QStringLiteral("gbMetaData"));
    auto *grid = new QGridLayout(meta);
    m_edtName = new QLineEdit(meta);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_dateTimeEdit = new QDateTimeEdit(meta);
    m_dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    m_dateTimeEdit->setTimeSpec(Qt::UTC);
    m_dateTimeEdit->setCalendarPopup(true);
    m_dateTimeEdit->setWrapping(true);
    // Milliseconds shown, so a time typed or loaded keeps them.
    const QLocale locale = QLocale::system();
    m_dateTimeEdit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
        + QStringLiteral("HH:mm:ss.zzz") + QStringLiteral(" UTC"));
    auto *lbDateTime = new QLabel(tr("Date/Time:"), meta);
    lbDateTime->setObjectName(QStringLiteral("lbDateTime"));
    m_lbX = new QLabel(tr("Easting:"), meta);
    m_lbX->setObjectName(QStringLiteral("lbX"));
    m_lbY = new QLabel(tr("Northing:"), meta);
    m_lbY->setObjectName(QStringLiteral("lbY"));
    m_edtX = new QLineEdit(meta);
    m_edtX->setObjectName(QStringLiteral("edtX"));
    m_edtY = new QLineEdit(meta);
    m_edtY->setObjectName(QStringLiteral("edtY"));
    m_rbProjected = new QRadioButton(tr("Projected"), meta);
    m_rbProjected->setObjectName(QStringLiteral("rbProjected"));
    m_rbWgs84 = new QRadioButton(tr("WGS-84"), meta);
    m_rbWgs84->setObjectName(QStringLiteral("rbWGS84"));
    m_btnHere = new QToolButton(meta);
    m_btnHere->setObjectName(QStringLiteral("btnHere"));
    m_btnHere->setToolTip(tr("Load Position of Active Offset Location"));
    m_btnHere->setIcon(QIcon(QStringLiteral(":/images/Current Location.png")));
    m_btnHere->hide();
    auto *nameLabel = new QLabel(tr("Name:"), meta);
    nameLabel->setObjectName(QStringLiteral("label"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(lbDateTime, 1, 0);
    grid->addWidget(m_dateTimeEdit, 1, 1);
    grid->addWidget(m_lbX, 2, 0);
    grid->addWidget(m_edtX, 2, 1);
    grid->addWidget(m_lbY, 3, 0);
    grid->addWidget(m_edtY, 3, 1);
    grid->addWidget(m_rbProjected, 4, 0);
    grid->addWidget(m_rbWgs84, 4, 1);
    grid->addWidget(m_btnHere, 4, 3);
    infoLayout->addWidget(meta);

    setTabOrder(m_btnAdd, m_btnRemove);
    setTabOrder(m_btnRemove, m_btnTools);
    setTabOrder(m_btnTools, m_edtName);
    setTabOrder(m_edtName, m_dateTimeEdit);
    setTabOrder(m_dateTimeEdit, m_edtX);
    setTabOrder(m_edtX, m_edtY);
    setTabOrder(m_edtY, m_rbProjected);
    setTabOrder(m_rbProjected, m_rbWgs84);

    for (QLineEdit *edit : { m_edtName, m_edtX, m_edtY })
        connect(edit, &QLineEdit::textEdited, this, &AmplethWidget::onFieldEdited);
    connect(m_dateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &AmplethWidget::onFieldEdited);
    connect(m_rbProjected, &QRadioButton::clicked, this, &AmplethWidget::onModeSwitched);
    connect(m_rbWgs84, &QRadioButton::clicked, this, &AmplethWidget::onModeSwitched);
    connect(m_btnAdd, &QPushButton::clicked, this, &AmplethWidget::addEntry);
    connect(m_btnRemove, &QPushButton::clicked, this, &AmplethWidget::removeSelected);
    connect(m_btnInfo, &QPushButton::clicked, this, &AmplethWidget::showInformation);
    connect(m_btnHere, &QToolButton::clicked, this, &AmplethWidget::loadPosition);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &AmplethWidget::updateRemoveButton);
    connect(m_table, &QTableWidget::cellChanged, this, &AmplethWidget::onCellChanged);
}

void AmplethWidget::setupPlot()
{
    m_plot->setBackground(Qt::white);
    m_plot->setEqualAspect(false);
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    m_plot->xAxis->setTickLabels(true);
    m_plot->xAxis2->setVisible(true);
    m_plot->xAxis2->setTickLabels(false);
    m_plot->yAxis->setRangeReversed(true);
    m_plot->yAxis->setTickLabels(true);
    m_plot->yAxis2->setVisible(true);
    m_plot->yAxis2->setTickLabels(false);
}

void AmplethWidget::setProfile(const SurveyConfig::SvpProfile &profile)
{
    m_profile = profile;
    showTable();
    showPlot();
    showFields();
    updateRemoveButton();
}

SurveyConfig::SvpProfile AmplethWidget::getProfile()
{
    commitFields();
    return m_profile;
}

void AmplethWidget::setPositionProvider(Util::IPositionProvider *provider)
{
    m_provider = provider;
    m_btnHere->setVisible(m_provider != nullptr);
}

void AmplethWidget::showTable()
{
    std::set<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        selected.insert(index.row());
    {
        const QSignalBlocker blocker(m_table);
        m_table->setUpdatesEnabled(false);
        m_table->setRowCount(0);
        m_table->setColumnCount(2);
        m_table->setHorizontalHeaderLabels({ tr("Depth [m]"), tr("Sound Velocity [m/s]") });
        const std::vector<SurveyConfig::SvpEntry> &entries = m_profile.getEntries();
        m_table->setRowCount(int(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            m_table->setItem(int(i), 0, new QTableWidgetItem(fixed(entries[i].depth, 2)));
            m_table->setItem(int(i), 1, new QTableWidgetItem(fixed(entries[i].velocity, 2)));
        }
        m_table->clearSelection();
        for (int row : selected)
            if (row < m_table->rowCount())
                m_table->selectionModel()->select(m_table->model()->index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_table->setUpdatesEnabled(true);
    }
}

void AmplethWidget::showPlot()
{
    m_plot->clearPlottables();
    auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
    curve->setName(QStringLiteral("Svp"));
    QVector<double> x;
    QVector<double> y;
    for (const SurveyConfig::SvpEntry &entry : m_profile.getEntries()) {
        x << entry.velocity;
        y << entry.depth;
    }
    curve->setData(x, y);
    curve->setPen(QPen(Qt::black, 2));
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::black, Qt::black, 6));
    curve->setSelectable(QCP::stNone);
    m_plot->zoomAllWithMargin(10.0);
    m_plot->replot();
}

void AmplethWidget::showFields()
{
    {
        const QSignalBlocker blockName(m_edtName);
        m_edtName->setText(m_profile.getName());
    }
    {
        const QSignalBlocker blockTime(m_dateTimeEdit);
        m_dateTimeEdit->setDateTime(
            QDateTime::fromMSecsSinceEpoch(qint64(std::llround(m_profile.getTime() * 1000.0)), Qt::UTC));
        m_shownTime = m_dateTimeEdit->dateTime();
    }
    m_btnHere->setVisible(m_provider != nullptr);
    showPosition();
}

void AmplethWidget::showPosition()
{
    const QSignalBlocker blockX(m_edtX);
    const QSignalBlocker blockY(m_edtY);
    const QSignalBlocker blockProjected(m_rbProjected);
    const QSignalBlocker blockWgs(m_rbWgs84);
    const bool wgs = m_profile.isPosWgs84();
    m_lbX->setText(wgs ? tr("Latitude:") : tr("Easting:"));
    m_lbY->setText(wgs ? tr("Longitude:") : tr("Northing:"));
    m_edtX->setText(fixed(wgs ? m_profile.getY() : m_profile.getX(), 10));
    m_edtY->setText(fixed(wgs ? m_profile.getX() : m_profile.getY(), 10));
    (wgs ? m_rbWgs84 : m_rbProjected)->setChecked(true);
    m_shownX = m_edtX->text();
    m_shownY = m_edtY->text();
}

void AmplethWidget::updateRemoveButton()
{
    m_btnRemove->setEnabled(!m_table->selectionModel()->selectedRows().isEmpty());
}

void AmplethWidget::commitFields()
{
    m_profile.setName(m_edtName->text());
    // A field that still shows what was loaded keeps the exact value behind it.
    if (m_dateTimeEdit->dateTime() != m_shownTime)
        m_profile.setTime(double(m_dateTimeEdit->dateTime().toMSecsSinceEpoch()) / 1000.0);
    const bool wasWgs = m_profile.isPosWgs84();
    const bool wgs = m_rbWgs84->isChecked();
    // The two boxes as they were shown: first the value of the first box.
    double first = wasWgs ? m_profile.getY() : m_profile.getX();
    double second = wasWgs ? m_profile.getX() : m_profile.getY();
    // Text that is no number keeps the value.
    if (m_edtX->text() != m_shownX)
        readNumber(m_edtX->text(), first);
    if (m_edtY->text() != m_shownY)
        readNumber(m_edtY->text(), second);
    if (wgs)
        m_profile.setPosition(second, first, m_profile.getZ());
    else
        m_profile.setPosition(first, second, m_profile.getZ());
    m_profile.setPosIsWgs84(wgs);
}

void AmplethWidget::onFieldEdited()
{
    commitFields();
    emit profileModified();
}

void AmplethWidget::onModeSwitched()
{
    commitFields();
    showPosition();
    emit profileModified();
}

void AmplethWidget::onCellChanged(int row, int column)
{
    std::vector<SurveyConfig::SvpEntry> &entries = m_profile.entries();
    if (row < 0 || size_t(row) >= entries.size() || column > 1)
        return;
    QTableWidgetItem *item = m_table->item(row, column);
    if (item == nullptr)
        return;
    double &field = column == 0 ? entries[size_t(row)].depth : entries[size_t(row)].velocity;
    const double before = field;
    double value = before;
    // A cell that holds no number keeps its value.
    const bool number = readNumber(item->text(), value);
    if (number)
        field = value;
    {
        const QSignalBlocker blocker(m_table);
        item->setText(fixed(field, 2));
    }
    showPlot();
    if (field != before)
        emit profileModified();
}

void AmplethWidget::addEntry()
{
    std::vector<SurveyConfig::SvpEntry> &entries = m_profile.entries();
    if (entries.empty())
        entries.emplace_back(0.0, 1500.0, 0.0);
    else
        entries.emplace_back(entries.back().depth + 1.0, entries.back().velocity, 0.0);
    m_table->clearSelection();
    showTable();
    showPlot();
    m_table->selectRow(m_table->rowCount() - 1);
    emit profileModified();
}

void AmplethWidget::removeSelected()
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return;
    m_profile.removeSamplesAt(rows);
    showTable();
    showPlot();
    emit profileModified();
}

void AmplethWidget::showInformation()
{
    if (m_profile.getEntries().empty())
        return;
    const auto velocities = m_profile.getVelocityRange();
    const auto depths = m_profile.getDepthRange();
    const auto line = [](const char *text, double value, const char *unit) {
        return QString::asprintf("%s%.2f%s\n", text, value, unit);
    };
    const QString text = line("The SVP average SV is ", m_profile.getMeanVelocity(), " m/s")
        + line("The minimum SV is ", velocities.first, " m/s")
        + line("The maximum SV is ", velocities.second, " m/s")
        + line("The minimum depth is ", depths.first, " m")
        + line("The maximum depth is ", depths.second, " m");
    QMessageBox::information(this, tr("SVP Information"), text);
}

void AmplethWidget::sortOnDepth()
{
    std::vector<SurveyConfig::SvpEntry> &entries = m_profile.entries();
    std::stable_sort(entries.begin(), entries.end(),
        [](const SurveyConfig::SvpEntry &a, const SurveyConfig::SvpEntry &b) { return a.depth < b.depth; });
    showTable();
    showPlot();
    emit profileModified();
}

void AmplethWidget::removeUpcast()
{
    if (!m_profile.truncateAtMaxDepth())
        return;
    showTable();
    showPlot();
    emit profileModified();
}

void AmplethWidget::setImportFolderFrom(const QString &path)
{
    m_lastImportFolder = QFileInfo(path).absolutePath();
}

void AmplethWidget::importAscii()
{
    const QString path
        = m_chooseOpen(tr("Select ASCII File for Import"), m_lastImportFolder, tr("All Formats (*.*)"));
    if (path.isEmpty())
        return;
    setImportFolderFrom(path);
    SurveyConfig::SvpProfile imported;
    SurveyConfig::SvpFileImporter importer(imported);
    if (!importer.importFile(path)) {
        QMessageBox::critical(this, tr("Auto Import"),
            tr("The selected file could not be recognized as an svp file. Please check the format."));
        return;
    }
    setProfile(imported);
    emit profileModified();
    const size_t left = importer.furtherSections().size();
    if (left > 0)
        QMessageBox::information(this, tr("Auto Import"),
            tr("The file holds %1 more profiles; only the first was imported. Import the file "
               "into an SVP collection to take them all.")
                .arg(left));
}

void AmplethWidget::importRaw()
{
    const QString path = m_chooseOpen(tr("Select Raw Data File To import Svp from"), m_lastImportFolder,
        Decode::fileDialogFilterString(true, false, false, false, true, 0));
    if (path.isEmpty())
        return;
    setImportFolderFrom(path);
    const QString title = QCoreApplication::applicationName();
    const SurveyConfig::SurveyConfiguration_Ptr config
        = Decode::surveyConfigurationFromRawFile(path, false, false);
    if (!config || config->vehicles.empty()) {
        QMessageBox::critical(this, title, tr("Failed to read Survey Configuration."));
        return;
    }
    if (config->svpProfiles.count() == 0) {
        QMessageBox::critical(this, title, tr("Survey Configuration was read ok but contains no profile."));
        return;
    }
    SurveyConfig::SvpProfile profile = config->svpProfiles.getProfiles().front();
    if (profile.getTime() == 0.0) {
        const QFileInfo info(path);
        QDateTime earliest = info.lastModified();
        for (const QDateTime &time : { info.birthTime(), info.lastRead() })
            if (time.isValid() && time < earliest)
                earliest = time;
        profile.setTime(double(earliest.toMSecsSinceEpoch()) / 1000.0);
    }
    setProfile(profile);
    emit profileModified();
}

void AmplethWidget::exportAscii()
{
    if (m_profile.getEntries().empty()) {
        QMessageBox::critical(this, tr("Export SVP"), tr("Can not export. The Profile is empty."));
        return;
    }
    const QString name = m_profile.getName().isEmpty() ? QStringLiteral("Untitled") : m_profile.getName();
    const QString path = m_chooseSave(tr("Select ASCII File for Export"),
        m_lastImportFolder + QLatin1Char('/') + name + QStringLiteral(".txt"), tr("Svp ASCII File (*.txt)"));
    if (path.isEmpty())
        return;
    setImportFolderFrom(path);
    const SurveyConfig::SvpFileImporter writer(m_profile);
    if (!writer.writeSvpVersion2(path)) {
        QMessageBox::critical(this, tr("Export SVP"), tr("Error writing file."));
        return;
    }
    const int answer = QMessageBox::information(this, tr("Export SVP"),
        tr("Export of SVP profile was successful.") + QLatin1Char('\n')
            + tr("Press Open to load the Export folder in the Explorer."),
        QMessageBox::Ok | QMessageBox::Open, QMessageBox::Ok);
    if (answer == QMessageBox::Open)
        QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + m_lastImportFolder));
}

void AmplethWidget::loadPosition()
{
    if (m_provider == nullptr)
        return;
    const bool wgs = m_rbWgs84->isChecked();
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double time = 0.0;
    if (!m_provider->getPosition(x, y, z, time, wgs)) {
        QMessageBox::critical(this, tr("SVP Position"), tr("Position could not be obtained, are you online?"));
        return;
    }
    const QString position
        = wgs ? QString::asprintf("Lat %.5f, Lon %.5f", y, x) : QString::asprintf("E %.2f, N %.2f", x, y);
    QMessageBox box(QMessageBox::Question, QString(),
        tr("Do you want to load the Profile Position from active offset location?") + QLatin1Char('\n')
            + QLatin1Char('[') + position + QLatin1Char(']'),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    auto *check = new QCheckBox(tr("Also set Date/Time"), &box);
    check->setChecked(m_loadCurrentTime);
    connect(check, &QCheckBox::toggled, this, [this](bool on) { m_loadCurrentTime = on; });
    box.setCheckBox(check);
    if (box.exec() != QMessageBox::Yes)
        return;
    commitFields();
    m_profile.setPosition(x, y, m_profile.getZ());
    m_profile.setPosIsWgs84(wgs);
    if (m_loadCurrentTime)
        m_profile.setTime(time);
    showFields();
    emit profileModified();
}

} // namespace Tvl::SurveyConfigWidgets
