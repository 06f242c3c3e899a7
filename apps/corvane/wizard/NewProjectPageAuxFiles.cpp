/*
 * Asks for the sound velocity source, an optional setup file and an optional trajectory, and
 * writes the answers into the sNewProject it shares with the wizard. On entry, initializePage
 * examines one raw file, which decides what the page can offer, and proposes files from the
 * project folder. After that enableControls derives the state of the widgets from takesSetup,
 * svpRecordCount, weekTimeFormat and the ticked boxes. The edits hold the chosen paths until
 * validatePage copies them to the project and tries the files. The survey configuration loaded on
 * entry also decides the next page.
 */
#include "wizard/NewProjectPageAuxFiles.h"

#include "wizard/NewProject.h"
#include "wizard/NewProjectWizard.h"

#include "data/traject/TrajectoryFormats.h"
#include "decode/qinsy/QINSyXMLReader.h"
#include "decode/registry/FileUtilities.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "util/FilePaths.h"
#include "util/TimeConversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

struct Model
{
    int32_t id;
    const char *name;
};

struct Manufacturer
{
    int32_t id;
    const char *name;
    std::vector<Model> models;
    // A model id, not a position in models; fillModels looks it up.
    int32_t preferred;
};

const std::vector<Model> genericModels = { { 1001, "Combined TX/RX" },
    { 1002, "Combined TX/RX Dual" }, { 1003, "Combined TX/RX Triple" }, { 1004, "Separate TX/RX" },
    { 1005, "Separate TX/RX Dual" }, { 1006, "Separate TX/RX (Aligned)" },
    { 1007, "Separate TX/RX Dual (Aligned)" } };

// The systems whose model can be imposed, with their models in list order.
const std::vector<Manufacturer> &manufacturers()
{
    // The ids travel as item data into mbeManufacturer and mbeModel, so they carry the meaning and
    // the positions do not: 2020 may stand between 2002 and 2003. The defaults in sNewProject,
    // 1000 and 1001, point at the first row here.
    static const std::vector<Manufacturer> list = {
        { 1000, "Generic", genericModels, 1001 },
        { 2000, "Kongsberg",
            { { 2001, "EM120" }, { 2002, "EM122" }, { 2020, "EM124" }, { 2003, "EM300" },
                { 2004, "EM302" }, { 2005, "EM710" }, { 2006, "EM712" }, { 2007, "EM2000" },
                { 2010, "EM3002" }, { 2011, "EM3002 Dual" }, { 2012, "EM2040" },
                { 2013, "EM2040 Dual 1TX" }, { 2014, "EM2040 Dual 2TX" }, { 2015, "EM2040C" },
                { 2016, "EM2040C Dual" }, { 2017, "EM2040P" }, { 2018, "EM2040M" },
                { 2019, "M3 Sonar" } },
            2015 },
        { 3000, "R2Sonic", genericModels, 1001 },
        { 4000, "Reson", genericModels, 1001 },
        { 5000, "ENL", { { 5002, "WASSP WMB-3250" }, { 5001, "WASSP S3" } }, 5001 },
        { 6000, "Imagenex", genericModels, 1001 },
        { 7000, "Norbit", genericModels, 1001 },
    };
    return list;
}

QString oldestMatch(const QDir &dir, const QString &pattern)
{
    // QDir::Time puts the newest file first, so Reversed brings the oldest to the front.
    // Subfolders are not searched.
    const QFileInfoList files = dir.entryInfoList({ pattern }, QDir::Files, QDir::Time | QDir::Reversed);
    return files.isEmpty() ? QString() : files.front().absoluteFilePath();
}

} // namespace

// The order is a ranking for proposedSvpFile: an earlier pattern with any match wins, whatever the
// file times. The same list feeds the browse filter and the check for unreadable names.
const QStringList NewProjectPageAuxFiles::svpPatterns = { QStringLiteral("*.svp"),
    QStringLiteral("*.csv"), QStringLiteral("*.vel"), QStringLiteral("*.vpd"),
    QStringLiteral("*.vp2"), QStringLiteral("*.asvp"), QStringLiteral("*.txt") };

// Keeps the pointer without owning the project, which must outlive the page. Signals are connected
// last, so filling the widgets here triggers no slot.
NewProjectPageAuxFiles::NewProjectPageAuxFiles(sNewProject *project, QWidget *parent)
    : QWizardPage(parent)
    , m_project(project)
{
    setTitle(tr("Sound Velocity and Vessel Setup [Step 2]"));
    auto *layout = new QVBoxLayout(this);

    auto *svpGroup = new QGroupBox(tr("Sound Velocity Profile"), this);
    svpGroup->setObjectName(QStringLiteral("gbSvp"));
    auto *svp = new QGridLayout(svpGroup);
    auto *svpText = new QLabel(tr("Corvane uses a sound velocity profile (svp) for the beam "
                                  "calculation, select below how the svp is read."),
        svpGroup);
    svpText->setWordWrap(true);
    svp->addWidget(svpText, 0, 0, 1, 3);
    m_svpFile = new QRadioButton(tr("From svp file"), svpGroup);
    m_svpFile->setToolTip(tr("Load svp data from ASCII file, various formats are automatically detected."));
    // Radio buttons with the same parent exclude each other, so checking one of the three in this
    // group clears the others. isComplete and validatePage rely on exactly one being set.
    m_svpFile->setChecked(true);
    m_svpEdit = new QLineEdit(svpGroup);
    m_svpEdit->setReadOnly(true);
    m_svpBrowse = new QPushButton(QStringLiteral("..."), svpGroup);
    svp->addWidget(m_svpFile, 1, 0);
    svp->addWidget(m_svpEdit, 1, 1);
    svp->addWidget(m_svpBrowse, 1, 2);
    m_svpInternal = new QRadioButton(tr("From the internal Svp Records of the raw files"), svpGroup);
    m_svpInternal->setToolTip(
        tr("Use svp data as found in the raw data files. Only applies to some formats."));
    svp->addWidget(m_svpInternal, 2, 0, 1, 3);
    m_fromPings = new QRadioButton(tr("Create artificial profile from raw multibeam records"), svpGroup);
    m_fromPings->setToolTip(tr("Construct a straight profile with mean sound velocity decoded from multibeam data"));
    svp->addWidget(m_fromPings, 3, 0, 1, 3);
    layout->addWidget(svpGroup);

    m_setupGroup = new QGroupBox(tr(" Additonal Setup"), this);
    m_setupGroup->setObjectName(QStringLiteral("gbSetup"));
    auto *setup = new QGridLayout(m_setupGroup);
    auto *setupText = new QLabel(tr("Select optionally an xml file to provide additional setup "
                                    "information (XTF from QINSy - separate TX/RX or Reson S7k "
                                    "files)."),
        m_setupGroup);
    setupText->setWordWrap(true);
    setup->addWidget(setupText, 0, 0, 1, 4);
    m_setup = new QCheckBox(tr("File:"), m_setupGroup);
    m_setupEdit = new QLineEdit(m_setupGroup);
    m_setupEdit->setReadOnly(true);
    m_setupBrowse = new QPushButton(QStringLiteral("..."), m_setupGroup);
    setup->addWidget(m_setup, 1, 0);
    setup->addWidget(m_setupEdit, 1, 1, 1, 2);
    setup->addWidget(m_setupBrowse, 1, 3);
    auto *overruleText = new QLabel(tr("When the multibeam system uses TX/RX offsets internally "
                                       "(e.g. Kongsberg EM2040C) and NO separate TX/RX was chosen "
                                       "in QINSy then also overrule the model."),
        m_setupGroup);
    overruleText->setWordWrap(true);
    setup->addWidget(overruleText, 2, 0, 1, 4);
    m_overrule = new QCheckBox(tr("Overrule Multibeam Model:"), m_setupGroup);
    m_manufacturer = new QComboBox(m_setupGroup);
    m_model = new QComboBox(m_setupGroup);
    m_model->setMaxVisibleItems(20);
    setup->addWidget(m_overrule, 3, 0);
    setup->addWidget(m_manufacturer, 3, 1);
    setup->addWidget(new QLabel(tr("Model:"), m_setupGroup), 3, 2);
    setup->addWidget(m_model, 3, 3);
    layout->addWidget(m_setupGroup);
    for (const Manufacturer &m : manufacturers())
        m_manufacturer->addItem(QString::fromLatin1(m.name), m.id);
    // The first addItem selects row 0 by itself. Going back to -1 makes the selection in
    // initializePage a real change, and only a change of index emits the signal that fills the
    // model list.
    m_manufacturer->setCurrentIndex(-1);

    auto *trajectoryGroup = new QGroupBox(tr("Trajectory Data"), this);
    trajectoryGroup->setObjectName(QStringLiteral("gbTrajectory"));
    auto *trajectory = new QGridLayout(trajectoryGroup);
    auto *trajectoryText = new QLabel(tr("Corvane can use post-processed trajectory data, e.g. "
                                         "Applanix SBET. Extra systems will be inserted in the "
                                         "Vessel Configuration."),
        trajectoryGroup);
    trajectoryText->setWordWrap(true);
    trajectory->addWidget(trajectoryText, 0, 0, 1, 4);
    m_trajectory = new QCheckBox(tr("Trajectory:"), trajectoryGroup);
    m_trajectoryEdit = new QLineEdit(trajectoryGroup);
    m_trajectoryEdit->setReadOnly(true);
    m_trajectoryBrowse = new QPushButton(QStringLiteral("..."), trajectoryGroup);
    trajectory->addWidget(m_trajectory, 1, 0);
    trajectory->addWidget(m_trajectoryEdit, 1, 1, 1, 2);
    trajectory->addWidget(m_trajectoryBrowse, 1, 3);
    m_dateLabel = new QLabel(tr("Start Date:"), trajectoryGroup);
    m_date = new QDateEdit(QDate::currentDate(), trajectoryGroup);
    m_date->setDisplayFormat(QStringLiteral("ddd dd MMMM yyyy"));
    m_date->setToolTip(tr("Specify the start of the week for formats that use time as second of the week"));
    m_date->setCalendarPopup(true);
    m_loadDate = new QToolButton(trajectoryGroup);
    m_loadDate->setObjectName(QStringLiteral("btnLoadRef"));
    m_loadDate->setIcon(QIcon(QStringLiteral(":/Resources/Import.png")));
    m_loadDate->setToolTip(tr("Load the reference date from the file time"));
    trajectory->addWidget(m_dateLabel, 2, 0);
    trajectory->addWidget(m_date, 2, 1);
    trajectory->addWidget(m_loadDate, 2, 2);
    layout->addWidget(trajectoryGroup);

    connect(m_svpBrowse, &QPushButton::clicked, this, &NewProjectPageAuxFiles::onBrowseSvp);
    connect(m_setupBrowse, &QPushButton::clicked, this, &NewProjectPageAuxFiles::onBrowseSetup);
    connect(m_trajectoryBrowse, &QPushButton::clicked, this, &NewProjectPageAuxFiles::onBrowseTrajectory);
    connect(m_loadDate, &QToolButton::clicked, this, &NewProjectPageAuxFiles::loadTrajectoryFileTime);
    // The signal is clicked, not toggled: setChecked from code does not emit it, so enableControls
    // can change boxes without calling itself again. The price is that code which sets a box has
    // to call enableControls afterwards.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> { m_setup, m_trajectory,
             m_overrule, m_svpFile, m_svpInternal, m_fromPings })
        connect(b, &QAbstractButton::clicked, this, &NewProjectPageAuxFiles::enableControls);
    connect(m_manufacturer, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &NewProjectPageAuxFiles::fillModels);
}

void NewProjectPageAuxFiles::fillModels()
{
    m_model->clear();
    // With no manufacturer selected the data is invalid and toInt gives 0, which matches no entry,
    // so the model list stays empty.
    const int32_t id = m_manufacturer->currentData().toInt();
    for (const Manufacturer &m : manufacturers()) {
        if (m.id != id)
            continue;
        for (const Model &model : m.models)
            m_model->addItem(QString::fromLatin1(model.name), model.id);
        // findData gives -1 for an id that is not in the list; the first model is selected then.
        const int preferred = m_model->findData(m.preferred);
        m_model->setCurrentIndex(preferred >= 0 ? preferred : 0);
    }
}

// Goes through the patterns in order and takes the oldest file of the first one that matches. With
// survey.svp and an older notes.txt in the folder the result is survey.svp. An empty string means
// that nothing matched.
QString NewProjectPageAuxFiles::proposedSvpFile(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &pattern : svpPatterns) {
        const QString found = oldestMatch(dir, pattern);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString NewProjectPageAuxFiles::proposedSetupFile(const QString &folder)
{
    // Only the oldest xml file is considered. If its path contains config.xml nothing is proposed,
    // even when other xml files lie beside it.
    const QString found = oldestMatch(QDir(folder), QStringLiteral("*.xml"));
    return found.contains(QLatin1String("config.xml")) ? QString() : found;
}

// Gives the Sunday, 00:00 UTC, on which the week of the given time begins, counted in whole weeks
// from 6 January 1980. Thursday 10 January 1980 gives 0 weeks and so 6 January; a time exactly on
// a week boundary gives itself.
QDateTime NewProjectPageAuxFiles::gpsWeekStart(const QDateTime &time)
{
    const QDateTime reference(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);
    constexpr qint64 week = 604800000;
    const qint64 elapsed = reference.msecsTo(time);
    // Integer division cuts towards zero, which would move times before the reference into the
    // following week. The second branch rounds down instead: for -1 ms it yields -1 week, so 30
    // December 1979.
    const qint64 weeks = elapsed >= 0 ? elapsed / week : -((-elapsed + week - 1) / week);
    return reference.addMSecs(weeks * week);
}

void NewProjectPageAuxFiles::initializePage()
{
    // QWizard calls this again when the user goes back and comes forward, perhaps with other raw
    // files. Resetting first keeps a failed read from leaving the previous files' results in
    // place.
    takesSetup = false;
    svpRecordCount = 0;
    m_project->surveyConfig = Tvl::SurveyConfig::SurveyConfiguration();
    if (!m_project->rawFiles.isEmpty()) {
        // One file stands for the whole set, and reading just one keeps the page quick to open.
        // For five files it is index 2, for a single one index 0.
        const QString middle = m_project->rawFiles.at(m_project->rawFiles.size() / 2);
        if (auto configuration = Tvl::Decode::surveyConfigurationFromRawFile(middle, false, false))
            m_project->surveyConfig = *configuration;
        bool flag = false;
        int count = 0;
        int capabilities = 0;
        // The results go into locals and reach the members only on success, so after a failed read
        // the page offers neither setup file nor internal records.
        if (Tvl::Decode::readRawFileInfo(middle, flag, count, capabilities)) {
            takesSetup = flag;
            svpRecordCount = count;
        }
    }
    // Records in the raw file take precedence over a separate svp file as the preselected source.
    if (svpRecordCount > 0)
        m_svpInternal->setChecked(true);
    if (!m_project->folder.isEmpty()) {
        // The proposals take the oldest file; one that cannot be opened by its name may be older.
        if (m_svpEdit->text().isEmpty() || m_setupEdit->text().isEmpty()) {
            QStringList patterns = svpPatterns;
            patterns << QStringLiteral("*.xml");
            // The user is told of such files only while a proposal is still to be made; once both
            // edits are filled, coming back to the page brings no message.
            const QStringList unreadable = Tvl::Util::unreadableFileNames(m_project->folder, patterns);
            if (!unreadable.isEmpty())
                critical(Tvl::Util::unreadableNamesText(m_project->folder, unreadable));
        }
        // Only an empty edit gets a proposal, so a file picked earlier survives going back and
        // forth. The project itself learns of the proposal in validatePage.
        if (m_svpEdit->text().isEmpty())
            m_svpEdit->setText(QDir::toNativeSeparators(proposedSvpFile(m_project->folder)));
        if (m_setupEdit->text().isEmpty()) {
            const QString setup = proposedSetupFile(m_project->folder);
            if (!setup.isEmpty()) {
                m_setupEdit->setText(QDir::toNativeSeparators(setup));
                // Ticked even when the raw file takes no setup; enableControls at the end clears
                // it again in that case.
                m_setup->setChecked(true);
            }
        }
        m_overrule->setChecked(takesSetup && m_project->overruleMbeModel);
        // The manufacturer has to be set before the model: its change of index runs fillModels,
        // which empties and refills the list that the next findData searches. The other way round
        // the stored model would be lost to the preferred one.
        const int manufacturer = m_manufacturer->findData(m_project->mbeManufacturer);
        m_manufacturer->setCurrentIndex(manufacturer >= 0 ? manufacturer : 0);
        const int model = m_model->findData(m_project->mbeModel);
        m_model->setCurrentIndex(model >= 0 ? model : 0);
    }
    // The boxes above were set from code and emitted no clicked, so the dependent states are
    // brought up to date here.
    enableControls();
}

// Can be called at any time and as often as needed, as it works from the current members and boxes
// alone. Boxes it corrects itself are corrected before the lines that read them.
void NewProjectPageAuxFiles::enableControls()
{
    m_overrule->setEnabled(takesSetup);
    m_manufacturer->setEnabled(takesSetup && m_overrule->isChecked());
    m_model->setEnabled(takesSetup && m_overrule->isChecked());
    m_setupGroup->setVisible(takesSetup);
    m_setup->setEnabled(takesSetup);
    if (!takesSetup)
        m_setup->setChecked(false);
    m_setupEdit->setEnabled(takesSetup && m_setup->isChecked());
    m_setupBrowse->setEnabled(takesSetup && m_setup->isChecked());

    QString text = m_svpInternal->text();
    // Takes off the count added by the previous call, or the label would grow each time. In "Svp
    // (found 3 records)" the bracket is at 4, and left(3) drops it together with the space before
    // it. This needs a label that does not itself end in a bracket.
    if (text.endsWith(QLatin1Char(')'))) {
        const int open = text.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            text = text.left(open - 1);
    }
    m_svpInternal->setText(
        text + QStringLiteral(" (found ") + QString::number(svpRecordCount) + QStringLiteral(" records)"));
    m_svpInternal->setEnabled(svpRecordCount > 0);
    // A disabled choice must not stay selected. The fallback comes before the next two lines,
    // which read m_svpFile.
    if (m_svpInternal->isChecked() && svpRecordCount == 0)
        m_svpFile->setChecked(true);
    m_svpEdit->setEnabled(m_svpFile->isChecked());
    m_svpBrowse->setEnabled(m_svpFile->isChecked());

    // The date matters only for times counted from the start of a week, so it is hidden for other
    // formats. The loop after it greys the fields out while no trajectory is wanted.
    for (QWidget *w : std::initializer_list<QWidget *> { m_dateLabel, m_date, m_loadDate })
        w->setVisible(weekTimeFormat);
    for (QWidget *w : std::initializer_list<QWidget *> { m_trajectoryEdit, m_trajectoryBrowse,
             m_dateLabel, m_date, m_loadDate })
        w->setEnabled(m_trajectory->isChecked());
    // QWizard asks isComplete again only on this signal; without it the Next button would keep its
    // old state.
    emit completeChanged();
}

// Looks only at whether paths are filled in, as it runs after every click. Whether the files can
// be read is left to validatePage.
bool NewProjectPageAuxFiles::isComplete() const
{
    const bool svp = m_svpInternal->isChecked() || m_fromPings->isChecked()
        || (m_svpFile->isChecked() && !m_svpEdit->text().isEmpty());
    const bool setup = !m_setup->isChecked() || !m_setupEdit->text().isEmpty();
    const bool trajectory = !m_trajectory->isChecked() || !m_trajectoryEdit->text().isEmpty();
    return svp && setup && trajectory;
}

void NewProjectPageAuxFiles::onBrowseSvp()
{
    const QString filter = tr("SVP Files (") + svpPatterns.join(QStringLiteral("; "))
        + QStringLiteral(");;All Files (*.*)");
    const QString path = QFileDialog::getOpenFileName(this, tr("Select Sound Velocity Profile"),
        m_project->svpFile.isEmpty() ? m_project->folder : m_project->svpFile, filter);
    // An empty path means that the dialog was cancelled; the earlier choice stays.
    if (path.isEmpty())
        return;
    m_svpEdit->setText(QDir::toNativeSeparators(path));
    // Stored at once and not only on Next, because this dialog and the one for the setup file
    // start from it. The edit shows native separators while the project keeps "/".
    m_project->svpFile = QDir::fromNativeSeparators(path);
    emit completeChanged();
}

void NewProjectPageAuxFiles::onBrowseSetup()
{
    // Starts beside the chosen svp file, or in the project folder if none was chosen. The picked
    // path stays in the edit until validatePage.
    const QString start = m_project->svpFile.isEmpty() ? m_project->folder
                                                       : QFileInfo(m_project->svpFile).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this,
        tr("Select QINSy DbSetup Configuration or Tarvelin Survey Config XML file"), start,
        tr("Setup XML (*.xml)"));
    if (path.isEmpty())
        return;
    m_setupEdit->setText(QDir::toNativeSeparators(path));
    emit completeChanged();
}

void NewProjectPageAuxFiles::onBrowseTrajectory()
{
    const QString start = m_project->trajectoryFile.isEmpty()
        ? m_project->folder
        : QFileInfo(m_project->trajectoryFile).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, tr("Select Trajectory File"), start,
        Tvl::Traject::formatFileFilterString(true, true));
    if (!path.isEmpty()) {
        // Decided from the file name alone, without opening the file. It must be set before
        // enableControls, which shows or hides the date by it.
        weekTimeFormat = Tvl::Traject::formatFromFileName(path) == Tvl::Traject::FormatSbet;
        m_trajectoryEdit->setText(QDir::toNativeSeparators(path));
        enableControls();
    }
    loadTrajectoryFileTime();
}

void NewProjectPageAuxFiles::loadTrajectoryFileTime()
{
    const QString path = QDir::fromNativeSeparators(m_trajectoryEdit->text());
    // An empty edit ends here too, since an empty path is not a file.
    if (!QFileInfo(path).isFile())
        return;
    QDateTime earliest = Tvl::Util::fileEarliestDateTime(path);
    // The trajectory file may have been written weeks after the survey, and its own time would
    // then point to a later week. The raw files can only move the date back: with a trajectory
    // from March and raw files from January, January wins. Files without a valid time are passed
    // over.
    for (const QString &raw : m_project->rawFiles) {
        const QDateTime t = Tvl::Util::fileEarliestDateTime(raw);
        if (t.isValid() && (!earliest.isValid() || t < earliest))
            earliest = t;
    }
    // With no valid time at all the date stays as it was. The conversion to UTC comes first, as a
    // local date could fall in the neighbouring week.
    if (earliest.isValid())
        m_date->setDate(gpsWeekStart(earliest.toUTC()).date());
}

void NewProjectPageAuxFiles::critical(const QString &text)
{
    QMessageBox::critical(this, QCoreApplication::applicationName(), text, QMessageBox::Ok);
}

// Called by QWizard on Next; returning false keeps the user on the page. The choices are stored
// before they are checked, so the project already holds them when a check fails, and the next
// attempt overwrites them.
bool NewProjectPageAuxFiles::validatePage()
{
    sNewProject &p = *m_project;
    p.useSetupFile = m_setup->isChecked();
    // Empty when the box is not ticked, which also skips the reading test further down.
    p.setupFile = p.useSetupFile ? QDir::fromNativeSeparators(m_setupEdit->text()) : QString();
    p.svpFile = QDir::fromNativeSeparators(m_svpEdit->text());
    p.useTrajectory = m_trajectory->isChecked() && !m_trajectoryEdit->text().isEmpty();
    p.trajectoryFile = p.useTrajectory ? QDir::fromNativeSeparators(m_trajectoryEdit->text()) : QString();
    // The chosen day is taken as midnight UTC, whatever the computer's time zone: 6 January 1980
    // gives 315964800. It is not moved to a Sunday here, so a date typed by hand counts as it
    // stands.
    p.trajectoryRefTime = weekTimeFormat
        ? double(QDateTime(m_date->date(), QTime(0, 0), Qt::UTC).toSecsSinceEpoch())
        : 0.0;
    p.svpSource = m_svpInternal->isChecked() ? 1 : m_fromPings->isChecked() ? 2 : 0;
    p.overruleMbeModel = m_overrule->isChecked();
    p.mbeManufacturer = m_manufacturer->currentIndex() >= 0 ? m_manufacturer->currentData().toInt() : 0;
    p.mbeModel = m_model->currentIndex() >= 0 ? m_model->currentData().toInt() : 0;
    // Without a selection both ids are 0, which is accepted as long as the model is not overruled.
    if (p.overruleMbeModel && (m_manufacturer->currentIndex() < 0 || m_model->currentIndex() < 0)) {
        critical(tr("Please select a Multibeam Manufacturer and Model."));
        return false;
    }
    // Only a profile from a file can be tried here. It is read into a temporary that is then
    // dropped, and fewer than two entries do not count as a profile.
    if (p.svpSource == 0) {
        Tvl::SurveyConfig::SvpProfile profile;
        Tvl::SurveyConfig::SvpFileImporter(profile).importFile(p.svpFile);
        if (profile.entryCount() < 2) {
            critical(tr("The selected svp file") + QStringLiteral(" '")
                + QFileInfo(p.svpFile).fileName() + QStringLiteral("' ")
                + tr("was not recognized as a valid profile."));
            return false;
        }
    }
    if (!p.setupFile.isEmpty()) {
        Tvl::SurveyConfig::SurveyConfiguration document;
        Tvl::Decode::QINSyXMLReader other;
        // Either format will do: the second reader is tried only when the file does not load as a
        // survey configuration. Both results are discarded, as only readability matters here.
        if (!document.loadFromFile(p.setupFile) && !other.read(p.setupFile)) {
            critical(tr("The selected setup file") + QStringLiteral(" '")
                + QFileInfo(p.setupFile).fileName() + QStringLiteral("' ")
                + tr("was not recognized as a valid setup file."));
            return false;
        }
    }
    // Catches what the checks above pass over, such as a ticked setup box with an empty edit,
    // where setupFile is empty and nothing was read.
    return isComplete();
}

// Depends on the configuration that initializePage took from the raw file, so the setup page
// appears only when that one contains a laser system.
int NewProjectPageAuxFiles::nextId() const
{
    return m_project->laserSystemCount() > 0 ? NewProjectWizard::PageSetup
                                             : NewProjectWizard::PageName;
}
