#include "project/widgets/wizard/DiaAddFilesByTrajectory.h"

#include "data/traject/IO.h"
#include "data/traject/Position.h"
#include "data/traject/Trajectory.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {

const QString geometryKey = QStringLiteral("DiaAddFilesByTrajectory/geometry");
const QString trajectoryKey = QStringLiteral("DiaAddFilesByTrajectory/TrajectoryFile");
// Marks of a fixed anomaly on a position record.
constexpr quint32 fixedAnomalyMask = 514;

} // namespace

DiaAddFilesByTrajectory::DiaAddFilesByTrajectory(const QString &rawFolder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaAddFilesByTrajectory"));
    setWindowTitle(tr("Select Files By Trajectory"));
    resize(619, 410);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Select raw files that were used to create a trajectory."), this);
    intro->setObjectName(QStringLiteral("label_3"));
    layout->addWidget(intro);

    auto *input = new QGroupBox(tr("Input"), this);
    input->setObjectName(QStringLiteral("gbInput"));
    auto *inputGrid = new QGridLayout(input);
    inputGrid->addWidget(new QLabel(tr("Trajectory:"), input), 0, 0);
    m_trajectory = new QLineEdit(input);
    m_trajectory->setObjectName(QStringLiteral("edtTrajectoryFile"));
    m_trajectory->setReadOnly(true);
    inputGrid->addWidget(m_trajectory, 0, 1);
    auto *selectTrajectory = new QToolButton(input);
    selectTrajectory->setObjectName(QStringLiteral("btnSelectTrajectory"));
    selectTrajectory->setText(QStringLiteral("..."));
    inputGrid->addWidget(selectTrajectory, 0, 2);
    inputGrid->addWidget(new QLabel(tr("Raw File Folder:"), input), 1, 0);
    m_rawFolder = new QLineEdit(input);
    m_rawFolder->setObjectName(QStringLiteral("edtRawFolder"));
    m_rawFolder->setReadOnly(true);
    inputGrid->addWidget(m_rawFolder, 1, 1);
    auto *selectFolder = new QToolButton(input);
    selectFolder->setObjectName(QStringLiteral("btnSelectRawFolder"));
    selectFolder->setText(QStringLiteral("..."));
    inputGrid->addWidget(selectFolder, 1, 2);
    layout->addWidget(input);

    auto *selection = new QGroupBox(tr("Selection"), this);
    selection->setObjectName(QStringLiteral("gbSelection"));
    auto *selectionLayout = new QVBoxLayout(selection);
    m_editedFiles = new QRadioButton(tr("Files covered by Edits"), selection);
    m_editedFiles->setObjectName(QStringLiteral("rbEditedFiles"));
    m_editedFiles->setToolTip(tr("Select Raw files from trajectory that have one or more fixed anomalies"));
    m_editedFiles->setChecked(true);
    m_allFiles = new QRadioButton(tr("All Files in Trajectory"), selection);
    m_allFiles->setObjectName(QStringLiteral("rbAllFiles"));
    m_allFiles->setToolTip(tr("Select All files mentioned in the trajectory"));
    selectionLayout->addWidget(m_editedFiles);
    selectionLayout->addWidget(m_allFiles);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(tr("File Status: "), selection));
    m_status = new QLabel(QStringLiteral("<???\?>"), selection);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    statusRow->addWidget(m_status, 1);
    selectionLayout->addLayout(statusRow);
    layout->addWidget(selection);
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);

    m_editedBase = m_editedFiles->text();
    m_allBase = m_allFiles->text();
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaAddFilesByTrajectory::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaAddFilesByTrajectory::reject);
    connect(selectTrajectory, &QToolButton::clicked, this, &DiaAddFilesByTrajectory::selectTrajectory);
    connect(selectFolder, &QToolButton::clicked, this, &DiaAddFilesByTrajectory::selectRawFolder);
    connect(m_editedFiles, &QRadioButton::toggled, this, &DiaAddFilesByTrajectory::updateStatus);
    connect(m_allFiles, &QRadioButton::toggled, this, &DiaAddFilesByTrajectory::updateStatus);

    QSettings settings;
    restoreGeometry(settings.value(geometryKey).toByteArray());
    m_rawFolder->setText(rawFolder);
    m_trajectory->setText(settings.value(trajectoryKey).toString());
    updateStatus();
    QTimer::singleShot(250, this, &DiaAddFilesByTrajectory::offerLastTrajectory);
}

DiaAddFilesByTrajectory::~DiaAddFilesByTrajectory() = default;

void DiaAddFilesByTrajectory::offerLastTrajectory()
{
    const QString path = m_trajectory->text();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (QMessageBox::question(this, QString(),
            tr("Load last used trajectory:\n '") + QFileInfo(path).fileName() + tr("' ?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        m_trajectory->clear();
        return;
    }
    if (readTrajectory(QDir::fromNativeSeparators(path))) {
        m_trajectory->setText(QDir::toNativeSeparators(path));
        updateStatus();
    }
}

void DiaAddFilesByTrajectory::selectTrajectory()
{
    const QString start = m_trajectory->text().isEmpty() ? m_rawFolder->text() : m_trajectory->text();
    const QString path = QFileDialog::getOpenFileName(this, tr("Select Trajectory File"), start,
        tr("Tarvelin Trajectory (*.tvltrj)"));
    if (path.isEmpty())
        return;
    if (readTrajectory(path)) {
        m_trajectory->setText(QDir::toNativeSeparators(path));
        updateStatus();
    } else {
        QMessageBox::critical(this, tr("Add Files By Trajectory"),
            m_readError.isEmpty() ? tr("Failed to read trajectory file.")
                                  : tr("Failed to read trajectory file: ") + m_readError);
    }
}

void DiaAddFilesByTrajectory::selectRawFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Raw File Folder"), m_rawFolder->text(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    setRawFolder(folder);
}

void DiaAddFilesByTrajectory::setRawFolder(const QString &folder)
{
    m_rawFolder->setText(QDir::toNativeSeparators(folder));
    resolvePaths();
    updateStatus();
}

bool DiaAddFilesByTrajectory::readTrajectory(const QString &path)
{
    Tvl::Traject::Trajectory trajectory;
    Tvl::AppUtil::ProgressEmitter *progress
        = Tvl::AppUtil::beginProgressSimple(tr("Reading Trajectory"), true);
    const bool loaded
        = Tvl::Traject::IO::readFile(path, trajectory, nullptr, progress, &m_readError);
    m_rows.clear();
    for (const auto &entry : trajectory.fileNames)
        m_rows.push_back({ entry.second, QString(), 0 });
    std::map<quint16, int> counts;
    for (const qint64 index : trajectory.editedIndexes(fixedAnomalyMask))
        ++counts[quint16(trajectory.positions[size_t(index)].fileNumber)];
    for (const auto &[number, count] : counts) {
        if (number >= 1 && number <= m_rows.size())
            m_rows[number - 1].editCount = count;
    }
    if (progress != nullptr)
        Tvl::AppUtil::endProgress();
    resolvePaths();
    if (loaded)
        m_trajectory->setText(QDir::toNativeSeparators(path));
    updateStatus();
    return loaded;
}

void DiaAddFilesByTrajectory::resolvePaths()
{
    const QString folder = QDir::fromNativeSeparators(m_rawFolder->text());
    const bool exists = !folder.isEmpty() && QFileInfo(folder).isDir();
    for (Row &row : m_rows) {
        row.foundPath.clear();
        if (!exists)
            continue;
        const QString path = QDir(folder).absoluteFilePath(row.rawFile);
        if (QFileInfo(path).isFile())
            row.foundPath = path;
    }
}

int DiaAddFilesByTrajectory::countFiles(bool allFiles, bool foundOnly) const
{
    int count = 0;
    for (const Row &row : m_rows)
        if ((!foundOnly || !row.foundPath.isEmpty()) && (allFiles || row.editCount > 0))
            ++count;
    return count;
}

QStringList DiaAddFilesByTrajectory::selectedFiles() const
{
    QStringList files;
    const bool all = m_allFiles->isChecked();
    for (const Row &row : m_rows)
        if (!row.foundPath.isEmpty() && (all || row.editCount > 0))
            files << row.foundPath;
    return files;
}

void DiaAddFilesByTrajectory::updateStatus()
{
    const int edited = countFiles(false, false);
    m_editedFiles->setText(edited > 0 ? m_editedBase + QStringLiteral(" (") + QString::number(edited) + QLatin1Char(')')
                                      : m_editedBase);
    m_allFiles->setText(m_rows.empty() ? m_allBase
                                       : m_allBase + QStringLiteral(" (") + QString::number(m_rows.size()) + QLatin1Char(')'));
    const bool all = m_allFiles->isChecked();
    const int selected = countFiles(all, false);
    const int found = countFiles(all, true);
    if (selected == 0)
        m_status->setText(tr("No Files"));
    else if (found < selected)
        m_status->setText(tr("Selected ") + QString::number(selected) + tr(" files, only ")
            + QString::number(found) + tr(" found in raw folder"));
    else
        m_status->setText(tr("Found ") + QString::number(selected) + tr(" files"));
}

void DiaAddFilesByTrajectory::storeSettings()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(trajectoryKey, m_trajectory->text());
}

void DiaAddFilesByTrajectory::accept()
{
    if (countFiles(m_allFiles->isChecked(), true) == 0) {
        QMessageBox::critical(this, QString(), tr("No files were selected."));
        return;
    }
    storeSettings();
    QDialog::accept();
}

void DiaAddFilesByTrajectory::reject()
{
    storeSettings();
    QDialog::reject();
}
