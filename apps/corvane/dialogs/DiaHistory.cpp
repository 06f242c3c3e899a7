/*
 * Lists the ASCII calibration reports found below a chosen folder and opens the selected report,
 * its PDF or its folder on the desktop. loadFolder reads the reports into m_entries and fillTable
 * turns them into rows. Row n always stands for the nth entry of m_entries, and selectedEntry uses
 * that to get from the table back to the report. enableControls runs on each change of selection,
 * and the view actions look the selection up again when clicked.
 */
#include "dialogs/DiaHistory.h"

#include "platform/desktop/DesktopUrlOpener.h"
#include "util/FilePaths.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/ColumnResizer.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTableWidget>
#include <QUrl>

namespace {

const QString geometryKey = QStringLiteral("DiaHistory/geometry");
const QString reportPattern = QStringLiteral("*.txt");

} // namespace

// Installs the desktop opener and the file dialog as defaults, builds the widgets, and ends with
// an empty table and the report buttons disabled.
DiaHistory::DiaHistory(QWidget *parent)
    : QDialog(parent)
    , m_opener(std::make_shared<Tvl::Platform::DesktopUrlOpener>())
{
    setObjectName(QStringLiteral("DiaHistory"));
    setWindowTitle(tr("Calibration History"));
    setAccessibleDescription(QStringLiteral("Reporting"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/History.png")));
    setSizeGripEnabled(true);
    resize(617, 621);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Calibration History"), this);
    group->setObjectName(QStringLiteral("grp"));
    auto *inner = new QGridLayout(group);
    inner->setObjectName(QStringLiteral("gridLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(11, 11, 11, 11);
    auto *intro = new QLabel(tr("Below an overview is presented of all found ASCII reports in the selected folder "
                                "and all its child folders."),
        group);
    intro->setObjectName(QStringLiteral("label_2"));
    intro->setWordWrap(true);
    inner->addWidget(intro, 0, 0, 1, 3);
    auto *folderLabel = new QLabel(tr("Folder:"), group);
    folderLabel->setObjectName(QStringLiteral("label"));
    inner->addWidget(folderLabel, 1, 0);
    m_folder = new QLineEdit(group);
    m_folder->setObjectName(QStringLiteral("edtFolder"));
    m_folder->setReadOnly(true);
    inner->addWidget(m_folder, 1, 1);
    auto *browse = new QPushButton(tr("Browse..."), group);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    inner->addWidget(browse, 1, 2);
    m_table = new QTableWidget(group);
    m_table->setObjectName(QStringLiteral("tableCalibrations"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->horizontalHeader()->setStretchLastSection(false);
    inner->addWidget(m_table, 2, 0, 1, 3);
    grid->addWidget(group, 0, 0, 1, 5);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_explore = new QPushButton(tr("Explore"), this);
    m_explore->setObjectName(QStringLiteral("btnExplore"));
    grid->addWidget(m_explore, 1, 1);
    m_viewAscii = new QPushButton(tr("View ASCII..."), this);
    m_viewAscii->setObjectName(QStringLiteral("btnViewASCII"));
    grid->addWidget(m_viewAscii, 1, 2);
    m_viewPdf = new QPushButton(tr("View PDF..."), this);
    m_viewPdf->setObjectName(QStringLiteral("btnViewPDF"));
    grid->addWidget(m_viewPdf, 1, 3);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Makes Enter close the dialog unless another button has the focus.
    close->setDefault(true);
    grid->addWidget(close, 1, 4);
    setTabOrder(m_folder, browse);
    setTabOrder(browse, m_table);
    setTabOrder(m_table, m_explore);
    setTabOrder(m_explore, m_viewAscii);
    setTabOrder(m_viewAscii, m_viewPdf);
    setTabOrder(m_viewPdf, close);

    new Tvl::Util::ColumnResizer(m_table);
    connect(close, &QPushButton::clicked, this, &DiaHistory::reject);
    connect(browse, &QPushButton::clicked, this, &DiaHistory::onBrowse);
    connect(m_viewAscii, &QPushButton::clicked, this, &DiaHistory::onViewASCII);
    connect(m_viewPdf, &QPushButton::clicked, this, &DiaHistory::onViewPDF);
    connect(m_explore, &QPushButton::clicked, this, &DiaHistory::onExplore);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DiaHistory::enableControls);

    // Cancelling the folder dialog returns an empty string, which onBrowse takes as no choice. The
    // lambda uses this as the dialog's parent, so it must not outlive the window.
    m_chooseFolder = [this](const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
    };
    const QSettings settings;
    if (settings.contains(geometryKey))
        restoreGeometry(settings.value(geometryKey).toByteArray());
    fillTable();
    // The selection signal hasn't fired yet at this point, so the buttons need this first call to
    // become disabled.
    enableControls();
}

DiaHistory::~DiaHistory() = default;

// Replaces the opener set by the constructor. A null pointer is accepted and makes the open
// actions do nothing.
void DiaHistory::setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener)
{
    m_opener = std::move(opener);
}

void DiaHistory::loadFolder(const QString &folder)
{
    // Results of the previous folder are dropped first, so the list never mixes two folders.
    m_entries.clear();
    m_folder->setText(folder);
    Tvl::AppUtil::setWaitCursor();
    // Hidden files and folders are left out; links to folders are not followed.
    QDirIterator it(folder, { reportPattern }, QDir::Files | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    // The paths are collected before any report is read, which keeps the folder walk apart from
    // the parsing.
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        ReportHistoryEntry entry = readAsciiReport(path);
        // Other text files also match the pattern; only reports with advised angles become
        // entries. The full path is the key, so reports with the same name in different folders
        // each keep their own row.
        if (entry.hasAdvisedAngles)
            m_entries[path] = std::move(entry);
    }
    fillTable();
    // The normal cursor is back before the warning below can open, so the message box isn't shown
    // under a wait cursor.
    Tvl::AppUtil::restoreCursor();
    const QString unreadable = Tvl::Util::unreadableNamesText(
        folder, Tvl::Util::unreadableFileNamesBelow(folder, { reportPattern }));
    if (!unreadable.isEmpty())
        QMessageBox::warning(this, windowTitle(), unreadable);
}

void DiaHistory::fillTable()
{
    // clear() removes items, headers and selection but keeps the table's dimensions, so both
    // counts are set again below.
    m_table->clear();
    bool twoHeads = false;
    // One report with two sets of angles switches the whole table to eight columns; otherwise it
    // has five. Reports with a single set then leave the second head's columns empty.
    for (const auto &entry : m_entries)
        twoHeads = twoHeads || entry.second.advisedAngles.size() >= 2;
    QStringList labels { tr("File Name"), tr("Date d-m-y") };
    if (twoHeads)
        labels << tr("Roll Head1") << tr("Pitch Head1") << tr("Heading Head1") << tr("Roll Head2")
               << tr("Pitch Head 2") << tr("Heading Head2");
    else
        labels << tr("Roll") << tr("Pitch") << tr("Heading");
    m_table->setColumnCount(static_cast<int>(labels.size()));
    m_table->setRowCount(static_cast<int>(m_entries.size()));
    m_table->setHorizontalHeaderLabels(labels);
    int row = 0;
    for (const auto &[path, entry] : m_entries) {
        m_table->setItem(row, 0, new QTableWidgetItem(QFileInfo(path).fileName()));
        m_table->setItem(row, 1,
            new QTableWidgetItem(entry.reportDate.isNull() ? QString()
                                                           : entry.reportDate.toString(QStringLiteral("dd-MM-yyyy"))));
        // At most two sets are shown, or one when the table has a single group of columns; further
        // sets are left out. A report without any gets only its name and date.
        for (std::size_t set = 0; set < std::min<std::size_t>(entry.advisedAngles.size(), twoHeads ? 2 : 1); ++set) {
            const Tvl::Math::sRotationDef &a = entry.advisedAngles[set];
            // Two columns for name and date come first and each set takes three: set 0 starts at
            // column 2, set 1 at 2 + 3 * 1 = 5. Roll, pitch and heading follow in the order of the
            // labels.
            const int column = 2 + 3 * static_cast<int>(set);
            m_table->setItem(row, column, new QTableWidgetItem(QString::number(a.roll, 'f', 2)));
            m_table->setItem(row, column + 1, new QTableWidgetItem(QString::number(a.pitch, 'f', 2)));
            m_table->setItem(row, column + 2, new QTableWidgetItem(QString::number(a.heading, 'f', 2)));
        }
        ++row;
    }
    m_table->resizeColumnsToContents();
}

// Returns a pointer into m_entries, or null without a selection; it is valid only until the next
// loadFolder clears the entries.
const ReportHistoryEntry *DiaHistory::selectedEntry() const
{
    const QList<QTableWidgetItem *> items = m_table->selectedItems();
    if (items.isEmpty())
        return nullptr;
    const int row = items.front()->row();
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return nullptr;
    // Counts through the entries in the same order fillTable used. Sorting the table by a column
    // would break this match and pick the wrong report.
    return &std::next(m_entries.begin(), row)->second;
}

// The PDF is expected beside the report under the same base name, run.pdf for run.txt. An empty
// string means there is no selection or no such file at the moment.
QString DiaHistory::selectedPdfPath() const
{
    const ReportHistoryEntry *entry = selectedEntry();
    if (!entry)
        return QString();
    const QString pdf = Tvl::Util::withExtension(entry->path, QStringLiteral("pdf"), false);
    return QFileInfo::exists(pdf) ? pdf : QString();
}

void DiaHistory::enableControls()
{
    const bool selected = selectedEntry() != nullptr;
    m_viewAscii->setEnabled(selected);
    m_explore->setEnabled(selected);
    // Depends on the file being there and not just on the selection, so a report without a PDF
    // leaves only this button off.
    m_viewPdf->setEnabled(!selectedPdfPath().isEmpty());
}

QUrl DiaHistory::fileUrl(const QString &path)
{
    // An absolute path of this platform already brings the slash that "file:///" ends with.
    const QString local = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    return QUrl(QStringLiteral("file:///") + local, QUrl::TolerantMode);
}

void DiaHistory::openWithDesktop(const QString &path)
{
    // The desktop's answer is not a failure of ours.
    if (m_opener)
        m_opener->openUrl(fileUrl(path));
}

void DiaHistory::onViewASCII()
{
    if (const ReportHistoryEntry *entry = selectedEntry())
        openWithDesktop(entry->path);
}

void DiaHistory::onViewPDF()
{
    // Looks for the file again, so a PDF removed since the row was selected opens nothing.
    const QString pdf = selectedPdfPath();
    if (!pdf.isEmpty())
        openWithDesktop(pdf);
}

void DiaHistory::onExplore()
{
    // Opens the folder that holds the report, which may lie deep below the folder shown in the
    // edit field.
    if (const ReportHistoryEntry *entry = selectedEntry())
        openWithDesktop(QFileInfo(entry->path).absolutePath());
}

void DiaHistory::onBrowse()
{
    const QString folder = m_chooseFolder(tr("Select parent folder of calibration projects"), m_folder->text());
    if (!folder.isEmpty())
        loadFolder(folder);
}

// The Close button is connected here, and Escape and the window's close button end up here as
// well, so the geometry is stored on each of these ways out.
void DiaHistory::reject()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    QDialog::reject();
}
