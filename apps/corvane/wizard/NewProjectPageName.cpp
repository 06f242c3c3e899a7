/*
 * Proposes and collects the path of the project file to create. On entry it builds a name from the
 * first raw file's date and, unless that file is XTF, from the system being calibrated; the user
 * may replace it through a save dialog. The path is kept twice, with forward slashes in the
 * project record and with native separators in the read-only field. The field is what isComplete()
 * checks and what validatePage() writes back.
 */
#include "wizard/NewProjectPageName.h"

#include "wizard/NewProject.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "surveyconfig/systems/SystemKind.h"
#include "util/FilePaths.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewProjectPageName::NewProjectPageName(sNewProject *project, QWidget *parent)
    : QWizardPage(parent)
    , m_project(project)
{
    setTitle(tr("Select Project File [Step 4]"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("Select a new project file. When the Finish button is pressed, the "
                               "project will be created, the files will be copied to the project "
                               "folder and opened."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *row = new QHBoxLayout();
    row->addWidget(new QLabel(tr("Project File:"), this));
    m_file = new QLineEdit(QDir::toNativeSeparators(project->projectFile), this);
    m_file->setReadOnly(true);
    row->addWidget(m_file);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch();
    connect(browse, &QPushButton::clicked, this, &NewProjectPageName::onSelectFile);
}

QString NewProjectPageName::proposedProjectFile(const sNewProject &project)
{
    // Without a raw file there is neither a date nor a folder to build on. The empty result leaves
    // the field empty, so isComplete() holds the page back.
    if (project.rawFiles.isEmpty())
        return {};
    const QString first = project.rawFiles.front();
    const double seconds = Tvl::Decode::firstPositionTime(first);
    // Seconds become milliseconds, so 1.5 turns into 1500. The day is taken in local time, so data
    // recorded near midnight UTC can carry the neighbouring date.
    const QString date = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(seconds * 1000.0))
                             .toLocalTime()
                             .toString(QStringLiteral("yyyyMMdd"));
    QString name;
    if (Tvl::Decode::detectFileType(first) == Tvl::Decode::FileType::Xtf) {
        name = date + QStringLiteral("NewProject.prj");
    } else {
        // Depends on calibrateMultibeam, so the choice of system must be in the record before this
        // runs.
        const int32_t kind = project.calibrateMultibeam ? Tvl::SurveyConfig::SystemKindMultibeam
                                                        : Tvl::SurveyConfig::SystemKindLaser;
        QString systemName = QStringLiteral("Unknown");
        QString vehicleName = project.surveyConfig.vehicles.isEmpty()
            ? QStringLiteral("??")
            : project.surveyConfig.vehicles.first().getName();
        bool found = false;
        for (const auto &vehicle : project.surveyConfig.vehicles) {
            const auto system = vehicle.getSystems().findFirstSystemOfKind(kind);
            // The first vehicle with a matching system wins; later ones are passed over.
            if (!system || found)
                continue;
            found = true;
            systemName = system->getName();
            const QList<int32_t> offsets = system->getObservationOffsetIds();
            // The vehicle holding the system's first offset gives the name, which need not be the
            // first vehicle. Date 20240131, vehicle Alpha and system Scan give
            // 20240131Alpha-Scan.prj.
            const auto *owner = offsets.isEmpty()
                ? nullptr
                : project.surveyConfig.getVehicleOfOffset(offsets.first());
            if (owner)
                vehicleName = owner->getName();
        }
        name = date + vehicleName + QLatin1Char('-') + systemName + QStringLiteral(".prj");
    }
    return Tvl::Util::uniqueFileName(
        Tvl::Util::joinPath(QFileInfo(first).absolutePath(), name));
}

void NewProjectPageName::initializePage()
{
    // Data without a laser skip the laser page, which makes this the third step.
    setTitle(m_project->laserSystemCount() > 0 ? tr("Select Project File [Step 4]")
                                               : tr("Select Project File [Step 3]"));
    // Runs on each forward entry, so going back and returning replaces a path picked by hand.
    m_project->projectFile = QDir::fromNativeSeparators(proposedProjectFile(*m_project));
    m_file->setText(QDir::toNativeSeparators(m_project->projectFile));
    emit completeChanged();
}

void NewProjectPageName::onSelectFile()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Select a new Corvane project file"),
        m_file->text(), tr("Corvane Project Files (*.prj)"));
    // A cancelled dialog returns an empty path and leaves the earlier choice in place.
    if (path.isEmpty())
        return;
    m_project->projectFile = QDir::fromNativeSeparators(path);
    m_file->setText(QDir::toNativeSeparators(path));
    emit completeChanged();
}

bool NewProjectPageName::isComplete() const
{
    const QString path = QDir::fromNativeSeparators(m_file->text());
    // Only the folder has to exist: for D:/survey/a.prj this tests D:/survey.
    return !path.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

bool NewProjectPageName::validatePage()
{
    m_project->projectFile = QDir::fromNativeSeparators(m_file->text());
    return isComplete();
}
