/*
 * Shows the properties of a project and lets the user switch point files and systems on or off,
 * remove files, set the raw file folder and rebuild the grid. refresh fills the form from the
 * project and runs again after operations that may change it. Ticks on files are not written at
 * once: UpdateEnabledFiles gathers them in m_pendingChanges, and applyChanges writes them to the
 * index and brings the grid up to date. Closing, through accept or reject, passes confirmClose
 * first and then applyChanges. Raw folder settings and file removals do not wait for the closing.
 */
#include "project/widgets/DiaProjectProperties.h"

#include "geodesy/CrsText.h"
#include "geodesy/widgets/CRSWidget.h"
#include "project/ProjectManagement.h"
#include "project/RawFileRepairAnalyser.h"
#include "project/RawFileRepairer.h"
#include "project/widgets/DiaPointFileView.h"
#include "project/widgets/DiaRebuildGrid.h"
#include "project/widgets/DiaRenameProject.h"
#include "project/widgets/LinePlanningPage.h"
#include "project/widgets/VarTableWidgetItem.h"

#include "decode/files/FileTypes.h"
#include "grid/Grid.h"
#include "store/Index.h"
#include "store/SpatialIndexFile.h"
#include "store/SpatialTree.h"
#include "util/NumberText.h"
#include "util/RawFileLocator.h"
#include "util/TimeConversion.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double OneDay = 86400.0;
// A file whose footprint is longer or wider than this gets red length and width cells in the file
// table.
constexpr double LargestBoxSide = 30000.0;
// fillRawColumn looks for no raw file when the path of a point file contains this name.
const QString interpolatedPointsName = QStringLiteral("InterpolatedPoints.SW.tvlres");

// Column order of the file table. columnHeaders returns its texts in the same order, so a new
// column needs an entry at the same place in both. ColumnCount stays last because its value, now
// 12, is used as the number of columns.
enum Column
{
    ColName,
    ColRaw,
    ColCount,
    ColSize,
    ColStart,
    ColDuration,
    ColLength,
    ColWidth,
    ColAzimuth,
    ColType,
    ColExists,
    ColId,
    ColumnCount
};

QString dateTimeText(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toUTC().toString(
        QStringLiteral("dd-MM-yyyy hh:mm:ss"));
}

QLineEdit *readOnlyEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

bool fileExists(const QString &path)
{
    return QFileInfo::exists(path);
}

// failure is "<path>: <reason>"; nothing is told when it is empty.
void informFailedSave(QWidget *parent, const QString &failure)
{
    if (!failure.isEmpty())
        QMessageBox::critical(parent, DiaProjectProperties::tr("Save Project"),
            DiaProjectProperties::tr("The project could not be saved: ") + failure);
}

} // namespace

// The order matters: the widgets have to exist before data goes into them, and the CRS list is
// loaded before setCRS chooses from it. m_chosenCrs starts as the CRS of the project, so it holds
// a usable value even if no change is ever confirmed.
DiaProjectProperties::DiaProjectProperties(
    ProjectManagement &project, int32_t selectedTrackId, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
    , m_selectedTrackId(selectedTrackId)
{
    buildForm();
    m_crsWidget->loadCrsList();
    m_chosenCrs = m_project.getIndex().getProjectCrs();
    m_crsWidget->setCRS(m_chosenCrs, 36);
    refresh();
    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("DiaProjectProperties/geometry")).toByteArray());
    // The tab index can be restored only now that buildForm has added the tabs. QTabWidget ignores
    // an index for which it has no tab.
    m_tabs->setCurrentIndex(
        settings.value(QStringLiteral("DiaProjectProperties/tabIndex"), 0).toInt());
    m_files->setFocus();
}

DiaProjectProperties::~DiaProjectProperties() = default;

// Creates and connects the widgets but puts no project data into them; refresh does that. Each
// widget is given a Qt parent, which deletes it along with the dialog.
void DiaProjectProperties::buildForm()
{
    setObjectName(QStringLiteral("DiaProjectProperties"));
    setWindowTitle(tr("Project Properties"));
    setAccessibleDescription(tr("Project Properties"));
    setWindowIcon(QIcon(QStringLiteral(":/images/folder-settings.png")));
    resize(1172, 906);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs, 1);

    // General
    auto *general = new QWidget(m_tabs);
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto *generalLayout = new QVBoxLayout(general);
    auto *details = new QGroupBox(tr("Project Details"), general);
    details->setObjectName(QStringLiteral("groupBox"));
    auto *detailsGrid = new QGridLayout(details);
    detailsGrid->setContentsMargins(11, 11, 11, 11);
    m_projectFile = readOnlyEdit(QStringLiteral("editProjectFile"), details);
    m_gridReference = readOnlyEdit(QStringLiteral("editGridReference"), details);
    m_exploreReference = button(QStringLiteral("btnExploreGridRefFile"), tr("Explore..."), details);
    m_gridInfo = readOnlyEdit(QStringLiteral("editMatrix_Details"), details);
    m_sizeInfo = readOnlyEdit(QStringLiteral("editFileSizes"), details);
    detailsGrid->addWidget(new QLabel(tr("Index/Grid File:"), details), 0, 0);
    detailsGrid->addWidget(m_projectFile, 0, 1, 1, 2);
    detailsGrid->addWidget(new QLabel(tr("Grid Reference:"), details), 1, 0);
    detailsGrid->addWidget(m_gridReference, 1, 1);
    detailsGrid->addWidget(m_exploreReference, 1, 2);
    auto *gridLabel = new QLabel(tr("Grid Info:"), details);
    gridLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    detailsGrid->addWidget(gridLabel, 2, 0);
    detailsGrid->addWidget(m_gridInfo, 2, 1, 1, 2);
    detailsGrid->addWidget(new QLabel(tr("Size Info:"), details), 3, 0);
    detailsGrid->addWidget(m_sizeInfo, 3, 1, 1, 2);
    generalLayout->addWidget(details);

    auto *crsGroup = new QGroupBox(tr("Coordinate Reference System (CRS)"), general);
    crsGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *crsLayout = new QVBoxLayout(crsGroup);
    m_crsWidget = new Tvl::GeoWidgets::CRSWidget(crsGroup);
    m_crsWidget->setObjectName(QStringLiteral("crsWidget"));
    crsLayout->addWidget(m_crsWidget);
    generalLayout->addWidget(crsGroup);

    m_rawGroup = new QGroupBox(tr("TvlRaw File Location"), general);
    m_rawGroup->setObjectName(QStringLiteral("gbRawFolderLocation"));
    auto *rawGrid = new QGridLayout(m_rawGroup);
    rawGrid->setContentsMargins(11, 11, 11, 11);
    m_rawInProject = new QRadioButton(tr("In Project Folder / Not Applicable"), m_rawGroup);
    m_rawInProject->setObjectName(QStringLiteral("rbRawInProject"));
    m_rawInProject->setChecked(true);
    m_rawInProject->setToolTip(tr("Select this when TvlRaw files are located in project folder "
                                  "OR you are not using raw files."));
    m_rawCustom = new QRadioButton(tr("Custom Folder:"), m_rawGroup);
    m_rawCustom->setObjectName(QStringLiteral("rbRawCustomFolder"));
    m_rawCustom->setToolTip(tr("Specifiy a folder where matching TvlRaw files are located."));
    m_rawFolder = readOnlyEdit(QStringLiteral("edtRawCustomFolder"), m_rawGroup);
    m_rawFolder->setToolTip(tr("Folder where the matching TvlRaw files are located."));
    m_browseRaw = new QToolButton(m_rawGroup);
    m_browseRaw->setObjectName(QStringLiteral("btnBrowseRawCustomFolder"));
    m_browseRaw->setText(QStringLiteral("..."));
    m_browseRaw->setToolTip(tr("Press to change Raw Folder"));
    rawGrid->addWidget(m_rawInProject, 0, 0, 1, 3);
    rawGrid->addWidget(m_rawCustom, 1, 0);
    rawGrid->addWidget(m_rawFolder, 1, 1);
    rawGrid->addWidget(m_browseRaw, 1, 2);
    generalLayout->addWidget(m_rawGroup);

    auto *systemsGroup = new QGroupBox(tr("System Selection"), general);
    systemsGroup->setObjectName(QStringLiteral("groupBox_3"));
    auto *systemsLayout = new QVBoxLayout(systemsGroup);
    systemsLayout->setContentsMargins(11, 11, 11, 11);
    m_noSystems = new QLabel(tr("There is no System Information available."), systemsGroup);
    m_noSystems->setObjectName(QStringLiteral("lbSystems"));
    m_noSystems->setWordWrap(true);
    m_systems = new QTableWidget(systemsGroup);
    m_systems->setObjectName(QStringLiteral("tableSystems"));
    m_systems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_systems->setSelectionMode(QAbstractItemView::NoSelection);
    m_systems->horizontalHeader()->setStretchLastSection(true);
    systemsLayout->addWidget(m_noSystems);
    systemsLayout->addWidget(m_systems);
    generalLayout->addWidget(systemsGroup, 1);
    m_tabs->addTab(general, QIcon(QStringLiteral(":/images/system-settings.png")), tr(" General"));
    m_linePlanning = new LinePlanningPage(m_project, m_tabs);
    m_tabs->addTab(m_linePlanning, QIcon(QStringLiteral(":/images/Line.png")), tr("Line Planning"));

    // Point files
    auto *filesPage = new QWidget(m_tabs);
    filesPage->setObjectName(QStringLiteral("tabFiles"));
    auto *filesLayout = new QVBoxLayout(filesPage);
    // A placeholder that refresh replaces with the file count and the selected track.
    m_filesLabel = new QLabel(QStringLiteral("<file Remark>"), filesPage);
    m_filesLabel->setObjectName(QStringLiteral("lbFiles"));
    m_files = new QTableWidget(filesPage);
    m_files->setObjectName(QStringLiteral("tableFiles"));
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_files->setAlternatingRowColors(true);
    m_files->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_files->horizontalHeader()->setSectionsClickable(true);
    auto *fileButtons = new QHBoxLayout;
    m_enableAll = button(QStringLiteral("butEnableAllFiles"), tr("Enable All"), filesPage);
    m_disableAll = button(QStringLiteral("butDisableAllFiles"), tr("Disable All"), filesPage);
    m_view = button(QStringLiteral("butView_PointFile"), tr("View File..."), filesPage);
    m_remove = button(QStringLiteral("butRemove_PointFile"), tr("Remove File(s)"), filesPage);
    fileButtons->addWidget(m_enableAll);
    fileButtons->addWidget(m_disableAll);
    fileButtons->addStretch(1);
    fileButtons->addWidget(m_view);
    fileButtons->addWidget(m_remove);
    filesLayout->addWidget(m_filesLabel);
    filesLayout->addWidget(m_files, 1);
    filesLayout->addLayout(fileButtons);
    m_tabs->addTab(
        filesPage, QIcon(QStringLiteral(":/images/document-open-folder.png")), tr(" Point Files"));

    // Bottom row
    auto *bottom = new QHBoxLayout;
    auto *rebuild = button(QStringLiteral("butRebuild_Matrix"), tr("Rebuild Grid..."), this);
    auto *history = button(QStringLiteral("butHistory"), tr("History..."), this);
    m_analyze = button(QStringLiteral("butAnalyze"), tr("Analyze..."), this);
    auto *fixRaw = button(QStringLiteral("butFixFaultyTvlRaw"), tr("Fix Raw"), this);
    auto *rename = button(QStringLiteral("btnRename"), tr("Rename..."), this);
    auto *copy = button(QStringLiteral("btnCopyToClipBoard"), tr("Copy"), this);
    auto *close = button(QStringLiteral("butClose"), tr("Close"), this);
    for (QPushButton *b : { rebuild, history, m_analyze, fixRaw, rename, copy })
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(close, &QPushButton::clicked, this, &DiaProjectProperties::accept);
    connect(m_analyze, &QPushButton::clicked, this, &DiaProjectProperties::OnAnalyze);
    connect(fixRaw, &QPushButton::clicked, this, &DiaProjectProperties::OnFixFaultyTvlRaw);
    connect(rebuild, &QPushButton::clicked, this, &DiaProjectProperties::OnRebuildGrid);
    connect(m_remove, &QPushButton::clicked, this, &DiaProjectProperties::OnRemovePointsFile);
    connect(m_view, &QPushButton::clicked, this, &DiaProjectProperties::OnViewPointsFile);
    connect(
        m_enableAll, &QPushButton::clicked, this, &DiaProjectProperties::OnEnableAllPointsFiles);
    connect(
        m_disableAll, &QPushButton::clicked, this, &DiaProjectProperties::OnDisableAllPointsFiles);
    connect(copy, &QPushButton::clicked, this, &DiaProjectProperties::OnCopyToClipBoard);
    connect(history, &QPushButton::clicked, this, &DiaProjectProperties::OnOpenHistory);
    connect(rename, &QPushButton::clicked, this, &DiaProjectProperties::OnRenameProject);
    connect(m_files, &QTableWidget::itemSelectionChanged, this,
        &DiaProjectProperties::OnTableFilesSelectionChanged);
    // itemChanged fires for a change in any cell, also when code sets a text or a tick. The
    // methods that fill or tick the table therefore block its signals, or UpdateEnabledFiles would
    // run again for each cell they touch.
    connect(m_files, &QTableWidget::itemChanged, this, &DiaProjectProperties::UpdateEnabledFiles);
    connect(m_browseRaw, &QToolButton::clicked, this, &DiaProjectProperties::OnBrowseRawFolder);
    // setChecked does not emit clicked, so refresh can set the radio buttons without writing the
    // settings back through OnUpdateRawFolder. Code that changes a button and wants the settings
    // to follow has to call that slot itself.
    connect(m_rawCustom, &QRadioButton::clicked, this, &DiaProjectProperties::OnUpdateRawFolder);
    connect(m_rawInProject, &QRadioButton::clicked, this, &DiaProjectProperties::OnUpdateRawFolder);
    m_tabs->setCurrentIndex(0);
}

// Only 4, 5 and 6 have a name here; other values show as Unknown, so a new system type needs its
// own case.
QString DiaProjectProperties::systemTypeName(int type)
{
    switch (type) {
    case 4:
        return QStringLiteral("Multibeam");
    case 5:
        return QStringLiteral("Singlebeam");
    case 6:
        return QStringLiteral("Laser Scanner");
    default:
        return QStringLiteral("Unknown");
    }
}

// Treats the duration as a moment counted from the epoch in UTC, so no time zone offset gets into
// the clock part. 3661.9 seconds lose their fraction and give 01:01:01.
QString DiaProjectProperties::durationText(double seconds)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    return time.toString(
        seconds > OneDay ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("hh:mm:ss"));
}

// Names the first file and counts the others: three names beginning with A give "Remove A + 2
// other point files from Project?". value(0) returns an empty text for an empty list, where
// first() would need an entry.
QString DiaProjectProperties::removeQuestion(const QStringList &names)
{
    QString text = tr("Remove ") + names.value(0);
    if (names.size() > 1)
        text += QStringLiteral(" + %1").arg(names.size() - 1) + tr(" other point files");
    return text + tr(" from Project?\n[Files will be moved to the recycle bin]");
}

// Takes one line per error. OnAnalyze uses the text for both outcomes and picks only the kind of
// message box itself.
QString DiaProjectProperties::analysisText(const QStringList &errors)
{
    if (errors.isEmpty())
        return tr("No Errors Found were found.");
    QString text = tr("There are ") + QString::number(errors.size()) + tr(" errors found:\n\n");
    for (const QString &line : errors)
        text += line + QLatin1Char('\n');
    return text;
}

// Builds the title of the raw file group from the counts. With a total of 5, found 5 gives "All
// files (5) found", found 2 gives "3 out of 5 files missing" and found 0 gives "All files (5)
// missing". Without own result files, or with a total of 0 or less, the plain title stays, as
// there is nothing to look for.
QString DiaProjectProperties::rawFolderTitle(bool hasOwnResultFiles, int total, int found)
{
    QString title = tr("TvlRaw File Location");
    if (!hasOwnResultFiles || total <= 0)
        return title;
    title += QStringLiteral(" - ");
    if (found == total)
        title += tr("All files (") + QString::number(found) + tr(") found");
    else if (found != 0)
        title += QString::number(total - found) + tr(" out of ") + QString::number(total)
            + tr(" files missing");
    else
        title += tr("All files (") + QString::number(total) + tr(") missing");
    return title;
}

// Serves both the table header and the first line of the clipboard text, so a change here shows in
// both.
QStringList DiaProjectProperties::columnHeaders() const
{
    return { tr("Enabled - File Name"), tr("Raw"), tr("Pt. Count"), tr("File Size"),
        tr("Start Time"), tr("Duration"), tr("Length"), tr("Width"),
        tr("Az(") + QChar(0x00B0) + QLatin1Char(')'), tr("Original File Type"), tr("Exists"),
        tr("ID") };
}

// Reloads the form from the project. File ticks that are still pending survive, because
// fillFilesTable combines them with the stored flags, so slots can call this at any time without
// losing them. It changes no setting of the project; it only reads them into the widgets.
void DiaProjectProperties::refresh()
{
    const Tvl::Sp::Index &index = m_project.getIndex();
    const QString indexPath = index.indexFilePath();
    const QString gridPath = m_project.getGridFilePath();
    m_projectFile->setText(QDir::toNativeSeparators(indexPath)
        + (fileExists(indexPath) ? QString() : tr("<FILE NOT FOUND>")) + QStringLiteral(" (")
        + tr("Version:") + QString::number(index.version()) + QStringLiteral("), ")
        + QFileInfo(gridPath).fileName()
        + (fileExists(gridPath) ? QString() : tr("<FILE NOT FOUND>")));

    QString referenceText;
    int referenceCount = 0;
    bool referenceExists = false;
    const int kind
        = m_project.getReferenceLayerSource(referenceText, referenceCount, referenceExists);
    // Kind 0 stands for no reference layer. With several sources the text names one and counts the
    // rest, so three sources add " + 2 file(s)".
    QString reference = kind == 0 ? tr("<No Reference Layer loaded>") : referenceText;
    if (referenceCount > 1)
        reference += QStringLiteral(" + %1 ").arg(referenceCount - 1) + tr("file(s)");
    m_gridReference->setText(reference);
    m_exploreReference->setEnabled(referenceExists);

    const Tvl::Grid::Grid &grid = m_project.getGrid();
    // A grid without an extent has no meaningful centre, so the origin falls back to a default
    // point.
    const bool hasExtent = !grid.extent().isNull();
    const Tvl::Math::Point3D origin = hasExtent ? grid.centre() : Tvl::Math::Point3D();
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    grid.cellIndexRange(left, top, right, bottom);
    auto yesNo = [](bool on) { return on ? tr("Yes") : tr("No"); };
    m_gridInfo->setText(QStringLiteral("Cell Size: %1,Origin: E %2 N %3,Min Col %4 Min Row %5 "
                                       "Max Col %6 Max Row %7,")
                            .arg(grid.cellSize(), 0, 'f', 2)
                            .arg(origin.x, 0, 'f', 2)
                            .arg(origin.y, 0, 'f', 2)
                            .arg(left)
                            .arg(top)
                            .arg(right)
                            .arg(bottom)
        + tr("Cor. 95%Conf:") + yesNo(m_project.isCorrectedConfidenceOn()) + QLatin1Char(',')
        + tr("Reference:") + yesNo(m_project.hasReferenceLayerData()) + QLatin1Char(',')
        + tr("Intensity:") + yesNo(m_project.isIntensityOn()));

    // A selected track id of -1 stands for no selection, both in this text and in the row search
    // of fillFilesTable, where no file is expected to carry it.
    m_filesLabel->setText(tr("Project contains ") + QString::number(index.fileCount())
        + tr(" point files - ")
        + (m_selectedTrackId == -1
                ? tr("No Selected Track")
                : tr("Selected Track ID ") + QString::number(m_selectedTrackId)));

    m_linePlanning->refreshPlannedLineControls();
    const ProjectSettings &settings = m_project.projectSettings();
    // Location 2 is the custom folder, and any other value counts as the project folder. Both
    // calls are needed: Qt does not let setChecked(false) untick the checked button of an
    // exclusive group, so it is the call with true that makes the switch.
    m_rawCustom->setChecked(settings.rawFileLocation == 2);
    m_rawInProject->setChecked(settings.rawFileLocation != 2);
    m_rawFolder->setText(settings.rawFileUserFolder);

    fillSystemsTable();
    quint64 pointBytes = 0, indexBytes = 0, pointCount = 0;
    // Runs before the size text is set, because the totals printed there are added up while the
    // rows are made.
    fillFilesTable(pointBytes, indexBytes, pointCount);
    m_sizeInfo->setText(tr(" Total Number of Points: ") + QString::number(pointCount)
        + tr(", Point Data: ") + Tvl::Util::byteSizeText(qint64(pointBytes)) + tr(", Index Data: ")
        + Tvl::Util::byteSizeText(qint64(indexBytes)) + tr(", Grid File: ")
        + Tvl::Util::byteSizeText(QFileInfo(gridPath).size()) + tr(", Mean Transducer Height: ")
        + QString::number(index.meanTransducerHeight(), 'f', 2)
        + (m_project.validationRules().TransducerHeightSource == 2 ? tr(" (Overruled)")
                                                                   : QString()));
    // Comes last, as it looks at the row count, the selection and the radio buttons set above.
    updateButtons();
}

// Bit 0 of the flags means disabled, so the tick is the inverse of that bit. The first cell
// carries the id under UserRole and the name under UserRole + 1, where disabledSystems reads them
// back. No signal is connected to these ticks; they stay in the table until applyChanges asks for
// them.
void DiaProjectProperties::fillSystemsTable()
{
    const auto systems = m_project.getIndex().getSystemInfo().systems();
    // Either the label or the table is visible, never both.
    m_noSystems->setVisible(systems.empty());
    m_systems->setVisible(!systems.empty());
    m_systems->clear();
    m_systems->setColumnCount(3);
    m_systems->setHorizontalHeaderLabels({ tr("Enabled - Name"), tr("Type"), tr("ID") });
    m_systems->setRowCount(int(systems.size()));
    int row = 0;
    for (const auto &[id, info] : systems) {
        auto *name = new QTableWidgetItem(QString::fromStdWString(info.name));
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState((info.flags & 1) ? Qt::Unchecked : Qt::Checked);
        name->setTextAlignment(Qt::AlignCenter);
        name->setData(Qt::UserRole, id);
        name->setData(Qt::UserRole + 1, QString::fromStdWString(info.name));
        auto *type = new QTableWidgetItem(systemTypeName(info.value));
        type->setTextAlignment(Qt::AlignCenter);
        auto *idItem = new QTableWidgetItem(QString::number(id));
        idItem->setTextAlignment(Qt::AlignCenter);
        m_systems->setItem(row, 0, name);
        m_systems->setItem(row, 1, type);
        m_systems->setItem(row, 2, idItem);
        ++row;
    }
    m_systems->resizeColumnsToContents();
}

// Makes one row for each index entry, disabled files included, and adds up sizes and points on the
// way. It also sets m_hasOwnResultFiles, on which fillRawColumn and the title of the raw file
// group depend, so fillRawColumn is called only after the loop.
void DiaProjectProperties::fillFilesTable(
    quint64 &pointBytes, quint64 &indexBytes, quint64 &pointCount)
{
    pointBytes = indexBytes = pointCount = 0;
    m_hasOwnResultFiles = false;
    // Keeps itemChanged from starting UpdateEnabledFiles while the rows are only partly filled.
    const QSignalBlocker blocker(m_files);
    const Tvl::Sp::Index &index = m_project.getIndex();
    // With sorting on, setting a cell could move its row in the middle of the loop, and the next
    // cells would land in the row of another file. It is switched on again once the rows are
    // complete.
    m_files->setSortingEnabled(false);
    m_files->clear();
    m_files->setColumnCount(ColumnCount);
    m_files->setHorizontalHeaderLabels(columnHeaders());
    m_files->setRowCount(int(index.fileCount()));
    int row = 0;
    int ownResultFiles = 0;
    int selectedRow = -1;
    for (auto it = index.entries().cbegin(); it != index.entries().cend(); ++it, ++row) {
        const Tvl::Sp::FileEntry &entry = it->second;
        const QString pointPath = QDir::toNativeSeparators(index.getFilePath(it));
        const QString spatialPath = index.spatialIndexPath(it);
        const QFileInfo pointInfo(pointPath);
        // A missing point file or spatial index adds 0 bytes, while its point count is still
        // added, since that number comes from the index entry and not from the disk.
        pointBytes += quint64(pointInfo.exists() ? pointInfo.size() : 0);
        if (fileExists(spatialPath))
            indexBytes += quint64(QFileInfo(spatialPath).size());
        pointCount += entry.pointCount;
        const double duration = entry.endTime - entry.startTime;
        const double length = entry.footprint.length();
        const double width = entry.footprint.width();
        // Written as negated comparisons so that a side that is not a number counts as out of
        // bounds too. A side of exactly 30000 passes, 30000.1 does not.
        const bool outOfBounds = !(length <= LargestBoxSide) || !(width <= LargestBoxSide);

        auto *name = new QTableWidgetItem(QString::fromStdWString(entry.name)
            + (pointInfo.exists() ? QString() : tr("<FILE NOT FOUND>")));
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        const bool pending = m_pendingChanges.count(it->first) > 0;
        // A pending change means that the tick is the opposite of the stored flag. An enabled file
        // with a pending change is shown unticked, a disabled one with a pending change ticked,
        // and without one the tick equals the flag.
        name->setCheckState(entry.enabled != pending ? Qt::Checked : Qt::Unchecked);
        // The id travels with the cell, so it stays right after the user has sorted the table.
        // fileIdOfRow reads it back.
        name->setData(Qt::UserRole, it->first);
        m_files->setItem(row, ColName, name);
        m_files->setItem(row, ColRaw, new QTableWidgetItem(QStringLiteral("N/A")));
        m_files->setItem(row, ColCount,
            new VarTableWidgetItem(QString::number(entry.pointCount), entry.pointCount));
        m_files->setItem(row, ColSize,
            new VarTableWidgetItem(
                Tvl::Util::byteSizeText(pointInfo.exists() ? pointInfo.size() : 0),
                pointInfo.exists() ? pointInfo.size() : 0));
        auto *start = new VarTableWidgetItem(dateTimeText(entry.startTime), entry.startTime);
        auto *durationItem = new VarTableWidgetItem(durationText(duration), duration);
        // The duration is the end minus the start, so an odd value may come from the start time as
        // well; both cells turn red. Exactly 86400 seconds stay unmarked.
        if (duration > OneDay) {
            start->setBackground(Qt::red);
            durationItem->setBackground(Qt::red);
        }
        m_files->setItem(row, ColStart, start);
        m_files->setItem(row, ColDuration, durationItem);
        auto *lengthItem = new VarTableWidgetItem(QString::number(length, 'f', 1), length);
        auto *widthItem = new VarTableWidgetItem(QString::number(width, 'f', 1), width);
        if (outOfBounds) {
            lengthItem->setBackground(Qt::red);
            widthItem->setBackground(Qt::red);
        }
        m_files->setItem(row, ColLength, lengthItem);
        m_files->setItem(row, ColWidth, widthItem);
        m_files->setItem(row, ColAzimuth,
            new VarTableWidgetItem(
                QString::number(entry.trackHeading, 'f', 1), entry.trackHeading));
        m_files->setItem(
            row, ColType, new QTableWidgetItem(Tvl::Decode::fileTypeName(entry.fileType)));
        // Tells whether the spatial index exists, not the point file, whose absence is marked in
        // the name column. On NO the path that was looked for follows in brackets.
        m_files->setItem(row, ColExists,
            new QTableWidgetItem(
                fileExists(spatialPath) ? tr("YES") : tr("NO [") + spatialPath + QLatin1Char(']')));
        m_files->setItem(row, ColId, new VarTableWidgetItem(QString::number(it->first), it->first));
        if (entry.fileType == Tvl::Decode::FileType::TvlResult)
            ++ownResultFiles;
        if (it->first == m_selectedTrackId)
            selectedRow = row;
    }
    // The interpolated points are taken off the count of result files, so a project whose single
    // result file holds the interpolated points gets 1 - 1 = 0 and counts as having none of its
    // own.
    m_hasOwnResultFiles = ownResultFiles - (m_project.hasInterpolatedPoints() ? 1 : 0) > 0;
    m_files->setSortingEnabled(true);
    fillRawColumn();
    m_files->resizeColumnsToContents();
    if (selectedRow >= 0) {
        m_files->selectRow(selectedRow);
        m_files->scrollToItem(m_files->item(selectedRow, 0));
    }
}

// Looks for the raw file of each result file of the project and counts the hits for the group
// title. It runs as part of a full refresh and also alone when the raw folder changes, so the
// count starts at 0 each time. Other file types and the interpolated points show N/A and are not
// searched for.
void DiaProjectProperties::fillRawColumn()
{
    // A blocker restores the state it found, so when fillFilesTable is the caller the signals stay
    // blocked after this one ends.
    const QSignalBlocker blocker(m_files);
    m_rawFilesFound = 0;
    const ProjectSettings &settings = m_project.projectSettings();
    // The custom folder is used only for location 2. The locator is made anew on each run, so it
    // works with the folder that is set now.
    const QString folder
        = settings.rawFileLocation == 2 ? settings.rawFileUserFolder : m_project.getProjectFolder();
    Tvl::Util::RawFileLocator finder(folder);
    const Tvl::Sp::Index &index = m_project.getIndex();
    for (int row = 0; row < m_files->rowCount(); ++row) {
        // Once the table is sorted its rows no longer follow the index, so the entry is found by
        // the id in the row and not by counting.
        const auto it = index.find(fileIdOfRow(row));
        if (it == index.end())
            continue;
        QString text = QStringLiteral("N/A");
        QString rawPath;
        const QString pointPath = index.getFilePath(it);
        if (m_hasOwnResultFiles && !pointPath.contains(interpolatedPointsName)
            && it->second.fileType == Tvl::Decode::FileType::TvlResult) {
            rawPath = finder.findRawFile(pointPath);
            text = rawPath.isEmpty() ? tr("NO") : tr("Yes");
            if (!rawPath.isEmpty())
                ++m_rawFilesFound;
        }
        QTableWidgetItem *cell = m_files->item(row, ColRaw);
        cell->setText(text);
        // For Yes the tooltip is the path found. For NO it is set to an empty text, which removes
        // a path left over from an earlier folder.
        if (text != QLatin1String("N/A"))
            cell->setToolTip(rawPath);
    }
    FillRawFolderGroupBoxLabel();
}

// Needs the results of fillRawColumn, which calls it at its end. The interpolated points are taken
// off the row count because no raw file is looked up for them.
void DiaProjectProperties::FillRawFolderGroupBoxLabel()
{
    const int total = m_files->rowCount() - (m_project.hasInterpolatedPoints() ? 1 : 0);
    m_rawGroup->setTitle(rawFolderTitle(m_hasOwnResultFiles, total, m_rawFilesFound));
}

// The answer comes from the planning page; the dialog keeps no record of its own for planned
// lines.
bool DiaProjectProperties::plannedLinesChanged() const
{
    return m_linePlanning->plannedLinesChanged();
}

// Gives -1 for a row without a name cell. The loops over rows look the id up in the index and skip
// the row when it is not there.
int32_t DiaProjectProperties::fileIdOfRow(int row) const
{
    const QTableWidgetItem *item = m_files->item(row, ColName);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Returns -1 when nothing is selected. With several rows the first item that Qt reports decides.
int32_t DiaProjectProperties::selectedFileId() const
{
    const QList<QTableWidgetItem *> items = m_files->selectedItems();
    return items.isEmpty() ? -1 : fileIdOfRow(items.first()->row());
}

// The selection model does not promise an order, so the rows are sorted from top to bottom.
// removeSelectedFiles thereby names the topmost file first in its question.
QList<int> DiaProjectProperties::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_files->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Viewing needs exactly one selected row and removing at least one. The raw folder field and its
// browse button follow the custom folder radio button, so this also has to run after that button
// has changed.
void DiaProjectProperties::updateButtons()
{
    const int selected = int(selectedRows().size());
    m_view->setEnabled(selected == 1);
    m_remove->setEnabled(selected >= 1);
    // The limit of two rows is the one setAllChecked uses: with none or one selected the buttons
    // act on all files, from two on only on the selection. Change both places together, or the
    // text would not match the action.
    m_enableAll->setText(selected < 2 ? tr("Enable All") : tr("Enable Selection"));
    m_disableAll->setText(selected < 2 ? tr("Disable All") : tr("Disable Selection"));
    const bool hasRows = m_files->rowCount() > 0;
    m_enableAll->setEnabled(hasRows);
    m_disableAll->setEnabled(hasRows);
    m_analyze->setEnabled(hasRows);
    m_browseRaw->setEnabled(m_rawCustom->isChecked());
    m_rawFolder->setEnabled(m_rawCustom->isChecked());
}

void DiaProjectProperties::OnTableFilesSelectionChanged()
{
    updateButtons();
}

// Compares each tick with the stored flag. A difference enters the file in m_pendingChanges with
// its footprint; a tick set back to the stored state takes it out again, so ticking twice leaves
// nothing to do. Only rows of the table are visited, so the entries that removeSelectedFiles made
// for removed files stay.
void DiaProjectProperties::UpdateEnabledFiles()
{
    const Tvl::Sp::Index &index = m_project.getIndex();
    for (int row = 0; row < m_files->rowCount(); ++row) {
        const auto it = index.find(fileIdOfRow(row));
        if (it == index.end())
            continue;
        const bool checked = m_files->item(row, ColName)->checkState() == Qt::Checked;
        if (checked == it->second.enabled)
            m_pendingChanges.erase(it->first);
        else
            m_pendingChanges[it->first] = it->second.footprint;
    }
    updateButtons();
}

// Ticks or unticks the files, limited to the selection when it has two or more rows. A single
// selected row does not limit it, since viewing a file already leaves one selected.
void DiaProjectProperties::setAllChecked(bool checked)
{
    {
        // Blocked so that UpdateEnabledFiles, which walks the whole table, runs once at the end
        // and not once for each row. The inner braces end the blocking before that call.
        const QSignalBlocker blocker(m_files);
        const QList<int> rows = selectedRows();
        const bool onlySelected = rows.size() >= 2;
        for (int row = 0; row < m_files->rowCount(); ++row) {
            if (!onlySelected || rows.contains(row))
                m_files->item(row, ColName)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    UpdateEnabledFiles();
}

void DiaProjectProperties::OnEnableAllPointsFiles()
{
    setAllChecked(true);
}

void DiaProjectProperties::OnDisableAllPointsFiles()
{
    setAllChecked(false);
}

// Returns true when at least one file was removed. With ask false neither the question nor the
// hint about an empty selection appears, but a failed save and the notices of the project are
// still shown. Removed files are entered in m_pendingChanges although they are no longer tick
// changes, so that applyChanges finds something to do and updates the grid.
bool DiaProjectProperties::removeSelectedFiles(bool ask)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        if (ask)
            QMessageBox::information(
                this, tr("Remove Point File"), tr("Please select a Points File"));
        return false;
    }
    const Tvl::Sp::Index &index = m_project.getIndex();
    QStringList names;
    std::map<int32_t, Tvl::Math::OrientedBox2D> boxes;
    for (int row : rows) {
        const auto it = index.find(fileIdOfRow(row));
        if (it == index.end())
            continue;
        names << QString::fromStdWString(it->second.name);
        // Copied before removeFiles runs, because the footprint cannot be looked up through an
        // entry that has left the index.
        boxes[it->first] = it->second.footprint;
    }
    bool removed = false;
    if (ask
        && QMessageBox::question(this, tr("Remove Point Files"), removeQuestion(names),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
        refresh();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    // Only the ids that removeFiles returns are recorded, not all that were selected.
    for (int32_t id : m_project.removeFiles(names, &failure)) {
        m_pendingChanges[id] = boxes[id];
        removed = true;
    }
    // Once true it stays true, even if a later removal takes nothing out. applyChanges then
    // rebuilds the whole grid and does not settle for an area.
    m_filesRemoved = m_filesRemoved || removed;
    QApplication::restoreOverrideCursor();
    refresh();
    informFailedSave(this, failure);
    // The point edits held for the files went with them.
    if (const QStringList dropped = m_project.takeNotices(); !dropped.isEmpty())
        QMessageBox::warning(this, tr("Remove Point Files"), dropped.join(QLatin1Char('\n')));
    return removed;
}

void DiaProjectProperties::OnViewPointsFile()
{
    const QList<QTableWidgetItem *> items = m_files->selectedItems();
    if (items.isEmpty()) {
        QMessageBox::information(this, tr("View Points File"), tr("Please select a Points File"));
        return;
    }
    const Tvl::Sp::Index &index = m_project.getIndex();
    const auto it = index.find(fileIdOfRow(items.first()->row()));
    const QString path = it == index.end() ? QString() : index.getFilePath(it);
    // What another program put at the path is not this project's file to show.
    if (it != index.end() && !m_project.fileCache().isOpenedFile(it->first)) {
        QMessageBox::warning(this, tr("View Points File"),
            tr("The point file %1 was replaced or removed by another program since the project "
               "opened it: it is not shown.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    DiaPointFileView viewer(path, index.getProjectCrs(), this);
    // exec returns only when the viewer is closed, which is why the viewer can live on the stack.
    viewer.exec();
}

void DiaProjectProperties::OnRemovePointsFile()
{
    removeSelectedFiles(true);
}

// Tests each spatial index by loading it; only success or failure counts and the tree is thrown
// away. Each file gets a new tree, so nothing from one load is left in the next. Disabled files
// are tested as well, because the loop does not look at the flag.
QStringList DiaProjectProperties::analyzeSpatialIndexes() const
{
    QStringList errors;
    const Tvl::Sp::Index &index = m_project.getIndex();
    for (auto it = index.entries().cbegin(); it != index.entries().cend(); ++it) {
        const QString path = index.spatialIndexPath(it);
        Tvl::Sp::SpatialTree scratch;
        if (!Tvl::Sp::loadSpatialIndex(scratch, path))
            errors << tr("Erroneous Index File") + QStringLiteral(" (%1) ").arg(it->first) + path;
    }
    return errors;
}

// Does nothing unless the user agrees to the wait. The result box is an error box as soon as one
// index does not load.
void DiaProjectProperties::OnAnalyze()
{
    if (QMessageBox::information(this, tr("Analyze"),
            tr("Depending on the project size this may take some time.\n Do you want to "
               "continue? "),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList errors = analyzeSpatialIndexes();
    // Restored before the result is shown, so the message box does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (errors.isEmpty())
        QMessageBox::information(this, tr("Analyze"), analysisText(errors));
    else
        QMessageBox::critical(this, tr("Analyze"), analysisText(errors));
    refresh();
}

// Turns the file names of the project into raw file names by adding the extension and has them
// checked in the project folder. referencePath is an output: it is asked for after findFaulty has
// run, and OnFixFaultyTvlRaw passes it on to the repairers.
QStringList DiaProjectProperties::findFaultyRawFiles(QString &referencePath) const
{
    QStringList names = m_project.getFileNames(true);
    for (QString &name : names)
        name += QStringLiteral(".tvlraw");
    RawFileRepairAnalyser analyser(QString(), m_project.getProjectFolder(), names);
    const QStringList faulty = analyser.findFaulty();
    referencePath = analyser.referencePath();
    return faulty;
}

// Searches first, asks once and then tries all the faulty files. A failure does not stop the loop;
// it is only counted for the final message. Without faulty files, or when the answer is No, no
// repairer is created.
void DiaProjectProperties::OnFixFaultyTvlRaw()
{
    const QString title = tr("TVL RAW Check");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString referencePath;
    const QStringList faulty = findFaultyRawFiles(referencePath);
    QApplication::restoreOverrideCursor();
    if (faulty.isEmpty()) {
        QMessageBox::information(this, title, tr("No problematic tvl raw files were found"));
        return;
    }
    QString example = faulty.first();
    // The question adds the extension to the example itself, so the 7 characters of ".tvlraw" are
    // cut off here: "line12.tvlraw" becomes "line12" and does not show the extension twice.
    if (example.endsWith(QStringLiteral(".tvlraw")))
        example.chop(7);
    if (QMessageBox::question(this, title,
            tr("Corrupted TVL RAW Detected! There are ") + QString::number(faulty.size())
                + tr(" files corrupted.") + tr("for example:") + example
                + tr(".tvlraw\n. Do you want to fix them now?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList failures;
    for (const QString &path : faulty) {
        // Each file gets its own repairer, so nothing carries over from one to the next, while the
        // reference path is the same for all. Any result other than Repaired counts as a failure.
        RawFileRepairer repairer(referencePath);
        if (repairer.repair(path) != RawFileRepairer::Repaired)
            failures << path;
        // Handles waiting events between two files, so the window can repaint during a long run.
        QApplication::processEvents();
    }
    QApplication::restoreOverrideCursor();
    if (failures.isEmpty())
        QMessageBox::information(this, title,
            tr("All the ") + QString::number(faulty.size())
                + tr(" are fixed. The old tvl raw files were renamed to .bak"));
    else
        QMessageBox::critical(this, title,
            tr("There are ") + QString::number(failures.size()) + tr(" that can not be fixed."));
}

void DiaProjectProperties::OnRebuildGrid()
{
    applyChanges(false);
    const double current = m_project.getGrid().cellSize();
    DiaRebuildGrid dialog(
        current, m_project.isCorrectedConfidenceOn(), m_project.isIntensityOn(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double chosen = dialog.cellSize();
    // Asked only when the cell size differs and the reference layer holds data. With an unchanged
    // cell size, or without such data, the rebuild goes ahead without this question.
    if (!(chosen == current) && m_project.hasReferenceLayerData()
        && QMessageBox::question(this, tr("Rebuild Grid"),
               tr("The grid contains a filled Reference Layer and a different cell size was "
                  "selected. Some details may be lost during the rebuild so when you rely on "
                  "accurate designs you should consider re-import after the rebuild.\nContinue "
                  "with the rebuild operation anyway?"),
               QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
        return;
    // Taken before the rebuild, since gridBuildProblems needs it along with the error count
    // afterwards. An empty text from there is what counts as success.
    const quint64 mark = m_project.pointFileMark();
    // Each of the two options is passed as 2 when ticked and as 3 when not.
    const unsigned errors = m_project.rebuildGrid(nullptr, 1, true,
        dialog.useSlopeCorrectedConfidence() ? 2 : 3, dialog.useIntensity() ? 2 : 3, chosen);
    // Set whether or not problems are reported below, so the record of the rebuild does not depend
    // on the outcome.
    m_gridRebuilt = true;
    m_intensityLayer = dialog.useIntensity();
    // The point files the grid had to leave out are named: the count alone gives nothing to
    // act on.
    if (const QString problems = m_project.gridBuildProblems(errors, mark); !problems.isEmpty()) {
        QMessageBox::critical(this, tr("Rebuild Grid"), problems);
    } else {
        QMessageBox::information(this, tr("Rebuild Grid"), tr("Rebuilding was successful."));
    }
    refresh();
}

void DiaProjectProperties::OnOpenHistory()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + m_project.getHistoryFilePath()));
}

// Writes all rows as tab separated lines under a header line, in the order they are sorted at the
// moment and whatever is selected. The shown texts are copied, so sizes appear in their readable
// form and the ticks are not included. A missing cell gives an empty text but keeps its tab, so
// the columns stay aligned.
void DiaProjectProperties::OnCopyToClipBoard()
{
    QString text = columnHeaders().join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < m_files->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_files->columnCount(); ++column) {
            const QTableWidgetItem *item = m_files->item(row, column);
            cells << (item ? item->text() : QString());
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
    QMessageBox::information(
        this, tr("Project Properties"), tr("Exported Project Info to Clipboard successfully\n"));
}

// The dialog does not rename anything itself; it emits the new name and leaves the work to the
// connected slot. refresh follows also after a cancel, and with a direct connection it runs when
// the slot has finished.
void DiaProjectProperties::OnRenameProject()
{
    DiaRenameProject dialog(m_project.getProjectName(), this);
    if (dialog.exec() == QDialog::Accepted)
        emit RenameProject(dialog.getNewName());
    refresh();
}

// Starts in the folder already entered, or in the project folder when there is none. A cancelled
// folder dialog returns an empty text and changes nothing. Setting the text does not reach the
// settings by itself, so OnUpdateRawFolder is called directly.
void DiaProjectProperties::OnBrowseRawFolder()
{
    const QString start
        = m_rawFolder->text().isEmpty() ? m_project.getProjectFolder() : m_rawFolder->text();
    const QString folder = QFileDialog::getExistingDirectory(this,
        tr("Select Folder that contains the tvl raw files"), start, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    m_rawFolder->setText(folder);
    OnUpdateRawFolder();
}

// Writes the radio button and the folder into the project settings without waiting for the dialog
// to close, then repeats the search, because the folder decides which raw files are found. The
// location becomes 1 for the project folder and 2 for the custom one, the value that refresh and
// fillRawColumn test for.
void DiaProjectProperties::OnUpdateRawFolder()
{
    ProjectSettings &settings = m_project.projectSettings();
    settings.rawFileUserFolder = m_rawFolder->text();
    settings.rawFileLocation = m_rawInProject->isChecked() ? 1 : 2;
    fillRawColumn();
    updateButtons();
}

// Collects the unticked systems from the data that fillSystemsTable stored in the first column.
// Rows with id 0 or without a name are left out. confirmClose uses the number of entries and
// applyChanges the pairs of id and name.
std::map<int32_t, std::wstring> DiaProjectProperties::disabledSystems() const
{
    std::map<int32_t, std::wstring> disabled;
    for (int row = 0; row < m_systems->rowCount(); ++row) {
        const QTableWidgetItem *name = m_systems->item(row, 0);
        const int32_t id = name->data(Qt::UserRole).toInt();
        const QString text = name->data(Qt::UserRole + 1).toString();
        if (id != 0 && !text.isEmpty() && name->checkState() != Qt::Checked)
            disabled[id] = text.toStdWString();
    }
    return disabled;
}

// Returns false only on Cancel, which keeps the dialog open. Yes stores the picked CRS in
// m_chosenCrs; No stores the one of the project and lets the closing go on. An unchanged CRS
// passes without a question. The index itself is not changed here.
bool DiaProjectProperties::confirmCrsChange()
{
    // Held only once confirmed: a dialog ended while the question is open keeps the CRS the
    // user confirmed last.
    const Tvl::Math::CRSDef picked = m_crsWidget->getCRS();
    const Tvl::Math::CRSDef projectCrs = m_project.getIndex().getProjectCrs();
    if (picked == projectCrs) {
        m_chosenCrs = picked;
        return true;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(this, tr("Project Properties"),
        tr("Do you want to change the Coordinate Reference System (CRS) to ") + QStringLiteral("'")
            + Tvl::GDALWrapper::crsDisplayText(picked) + QStringLiteral("'?\n")
            + tr("[Please note that points will not be recalculated.]"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        m_chosenCrs = picked;
        return true;
    }
    if (answer == QMessageBox::No) {
        m_chosenCrs = projectCrs;
        return true;
    }
    return false;
}

// Runs the checks one after the other and returns false as soon as the user wants to go back.
// accept and reject call it before applyChanges, so a refused closing writes no ticks and leaves
// the grid alone. Geometry and tab are stored only when all checks have passed.
bool DiaProjectProperties::confirmClose()
{
    if (!confirmCrsChange())
        return false;
    // The test for rows is needed because a project without systems would otherwise compare 0 with
    // 0 and be asked about a choice it does not have. The General tab, index 0, is brought up so
    // that the user sees the table in question.
    if (m_systems->rowCount() > 0 && int(disabledSystems().size()) == m_systems->rowCount()) {
        m_tabs->setCurrentIndex(0);
        if (QMessageBox::question(this, QString(), tr("No System Selected. Continue anyway?"),
                QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
            return false;
    }
    if (m_rawCustom->isChecked()) {
        const QString folder = m_rawFolder->text();
        // isDir is false for a missing path and also for a path that names a file, so both lead to
        // the question. An empty text is tested on its own.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            m_tabs->setCurrentIndex(0);
            m_rawFolder->selectAll();
            m_rawFolder->setFocus();
            if (QMessageBox::question(this, QString(),
                    tr("The folder for Raw Files '") + folder + QStringLiteral("'")
                        + tr("does not exist.") + QLatin1Char('\n')
                        + tr("Reset to project folder and continue anyway ? "),
                    QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::No)
                return false;
            // setChecked does not emit clicked, so the slot is called directly; without that the
            // settings would keep the custom location and the raw column its old results.
            m_rawInProject->setChecked(true);
            OnUpdateRawFolder();
        }
    }
    QSettings settings;
    settings.setValue(QStringLiteral("DiaProjectProperties/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("DiaProjectProperties/tabIndex"), m_tabs->currentIndex());
    return true;
}

// Writes the ticks of systems and files to the index and saves it; with updateGrid it also brings
// the grid up to date. When neither a system nor a file has changed it returns without saving, so
// closing an untouched dialog costs no rebuild.
void DiaProjectProperties::applyChanges(bool updateGrid)
{
    Tvl::Sp::Index &index = m_project.getIndex();
    std::set<Tvl::Sp::Index::SystemKey> excluded;
    for (const auto &[id, name] : disabledSystems())
        excluded.insert({ id, name });
    // Comes before the early return because its result is part of the decision: a changed system
    // alone is reason enough to go on, even with no file pending.
    const bool systemsChanged = index.updateSystemFlags(excluded);
    if (m_pendingChanges.empty() && !systemsChanged)
        return;
    // Matches the set with the ticks once more before the flags are flipped. It must not run after
    // that: ticks and flags would then be equal, the entries would be erased and their boxes would
    // be missing from the area below.
    UpdateEnabledFiles();
    for (const auto &[id, box] : m_pendingChanges) {
        const auto it = index.find(id);
        // An entry means that tick and flag differ, so flipping the flag makes them equal. Files
        // that were removed are no longer in the index and are passed over.
        if (it != index.end())
            index.setFileEnabled(id, !it->second.enabled);
    }
    informFailedSave(this, m_project.saveIndex());
    if (updateGrid) {
        // The area starts as the first box and not as the default rectangle, whose own position
        // would otherwise be joined in. Boxes from 100 to 200 and from 150 to 300 along one axis
        // give 100 to 300.
        Tvl::Math::Rect2D area;
        bool first = true;
        for (const auto &[id, box] : m_pendingChanges) {
            if (first)
                area = box.boundingRect();
            else
                area.unite(box.boundingRect());
            first = false;
        }
        const quint64 mark = m_project.pointFileMark();
        unsigned errors = 0;
        // Changed file ticks touch only the ground under those files, so an area update will do.
        // Removed files or switched systems lead to a full rebuild, which does not use the area.
        // The error count stays 0 for the area update, but gridBuildProblems is asked in both
        // cases.
        if (m_filesRemoved || systemsChanged)
            errors = m_project.rebuildGrid(nullptr, 1, true, 1, 1, 0.0);
        else
            m_project.updateGridArea(nullptr, area, false, true);
        m_gridRebuilt = true;
        // Read from the project, as no option was offered to the user here, unlike in
        // OnRebuildGrid.
        m_intensityLayer = m_project.isIntensityOn();
        // The grid left out what it could not read: said now, while the user sees why.
        if (const QString problems = m_project.gridBuildProblems(errors, mark);
            !problems.isEmpty())
            QMessageBox::critical(this, tr("Rebuild Grid"), problems);
    }
    // The flags now equal the ticks, so the set is spent. An entry for a removed file would
    // otherwise stay for good, since UpdateEnabledFiles visits only the rows of the table.
    m_pendingChanges.clear();
}

// The changes are applied before QDialog::accept hides the window, so messages about a failed save
// or the grid still appear over the open dialog.
void DiaProjectProperties::accept()
{
    if (!confirmClose())
        return;
    applyChanges(true);
    QDialog::accept();
}

// Escape and the close button of the window come here, and the changes are applied just as with
// Close; only the result code differs. When confirmClose says no, the dialog stays open.
void DiaProjectProperties::reject()
{
    if (!confirmClose())
        return;
    applyChanges(true);
    QDialog::reject();
}
