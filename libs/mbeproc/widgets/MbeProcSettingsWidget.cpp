/*
 * Edits the settings for raw processing: it spreads a settings record over the controls and
 * gathers it again on request. setSettings keeps the record in m_settings, reads the survey
 * configuration and fills the parts; getSettings lays the state of the controls over that record.
 * The configuration in m_configuration feeds the trajectory part with offset locations and is read
 * again when the chosen file changes. User changes end in enableControls and the isModified
 * signal, while validate does the thorough check, with files read afresh.
 */
#include "mbeproc/widgets/MbeProcSettingsWidget.h"

#include "mbeproc/widgets/SVPProcSettingsWidget.h"
#include "mbeproc/widgets/SurveyConfigFileWidget.h"
#include "mbeproc/widgets/TrajectoryWidget.h"

#include "decode/registry/FileUtilities.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "surveyconfig/validation/ConfigValidator.h"
#include "surveyconfig/widgets/ConfigCheckPrompt.h"
#include "widgets/forms/QWidgetDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tvl::ProcWidgets {

// The configuration object is created here and later refilled in place, so the pointer is never
// null and the other methods use it unchecked.
MbeProcSettingsWidget::MbeProcSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_configuration(std::make_shared<SurveyConfig::SurveyConfiguration>())
{
    setObjectName(QStringLiteral("MbeProcSettingsWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(614, 526);
    auto *grid = new QGridLayout(this);

    auto *gbConfig = new QGroupBox(tr("Survey Configuration"), this);
    gbConfig->setObjectName(QStringLiteral("gbConfig"));
    auto *configLayout = new QVBoxLayout(gbConfig);
    m_configWidget = new SurveyConfigFileWidget(gbConfig);
    m_configWidget->setObjectName(QStringLiteral("widgetConfig"));
    configLayout->addWidget(m_configWidget);
    grid->addWidget(gbConfig, 0, 0);

    auto *gbSvp = new QGroupBox(tr("Sound Velocity Options"), this);
    gbSvp->setObjectName(QStringLiteral("gbSvp"));
    auto *svpLayout = new QVBoxLayout(gbSvp);
    // The three buttons share a parent, which makes them exclusive: checking one clears the
    // others.
    m_rbConfig = new QRadioButton(tr("Use the profile in the Configuration File"), gbSvp);
    m_rbConfig->setObjectName(QStringLiteral("rbConfigSVP"));
    m_rbConfig->setChecked(true);
    m_rbInternal = new QRadioButton(tr("Use the internal profile stored in the raw files"), gbSvp);
    m_rbInternal->setObjectName(QStringLiteral("rbInternalSvp"));
    m_rbAdvanced = new QRadioButton(tr("Advanced Svp Processing"), gbSvp);
    m_rbAdvanced->setObjectName(QStringLiteral("rbAdvancedSvp"));
    svpLayout->addWidget(m_rbConfig);
    svpLayout->addWidget(m_rbInternal);
    svpLayout->addWidget(m_rbAdvanced);
    auto *advanced = new QHBoxLayout;
    advanced->setContentsMargins(25, 0, 0, 0);
    advanced->addWidget(new QLabel(tr("Settings: "), gbSvp));
    m_lbAdvanced = new QLabel(QStringLiteral("<Advanced Processing Info>"), gbSvp);
    m_lbAdvanced->setObjectName(QStringLiteral("lbAdvancedSvp"));
    m_lbAdvanced->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_lbAdvanced->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    advanced->addWidget(m_lbAdvanced);
    m_btnAdvanced = new QPushButton(tr("Settings..."), gbSvp);
    m_btnAdvanced->setObjectName(QStringLiteral("btnAdvancedSvp"));
    advanced->addWidget(m_btnAdvanced);
    svpLayout->addLayout(advanced);
    grid->addWidget(gbSvp, 1, 0);

    auto *gbTrajectory = new QGroupBox(tr("Trajectory Data"), this);
    gbTrajectory->setObjectName(QStringLiteral("gbTrajectory"));
    auto *trajectoryLayout = new QVBoxLayout(gbTrajectory);
    auto *hint = new QLabel(tr("Optionally use post-processed trajectory data, e.g. Applanix SBET."), gbTrajectory);
    hint->setWordWrap(true);
    trajectoryLayout->addWidget(hint);
    m_trajectoryWidget = new TrajectoryWidget(gbTrajectory);
    m_trajectoryWidget->setObjectName(QStringLiteral("widgetTrajectory"));
    trajectoryLayout->addWidget(m_trajectoryWidget);
    grid->addWidget(gbTrajectory, 2, 0);
    setTabOrder(m_rbConfig, m_rbInternal);

    // The address of the member is passed, not the list pointer, which is still null at this
    // point. The trajectory part can thus reach whatever list setSettings puts there later.
    m_trajectoryWidget->setRawFiles(&m_rawFiles);
    // clicked comes from the user only, not from setChecked, so filling the controls from a record
    // does not report a modification through these buttons.
    connect(m_rbConfig, &QRadioButton::clicked, this, &MbeProcSettingsWidget::onModified);
    connect(m_rbInternal, &QRadioButton::clicked, this, &MbeProcSettingsWidget::onModified);
    connect(m_rbAdvanced, &QRadioButton::clicked, this, &MbeProcSettingsWidget::onModified);
    connect(m_btnAdvanced, &QPushButton::clicked, this, &MbeProcSettingsWidget::onAdvancedSvp);
    connect(m_trajectoryWidget, &TrajectoryWidget::selectionChanged, this, &MbeProcSettingsWidget::onModified);
    connect(m_configWidget, &SurveyConfigFileWidget::isModified, this, &MbeProcSettingsWidget::onConfigModified);
}

MbeProcSettingsWidget::~MbeProcSettingsWidget() = default;

void MbeProcSettingsWidget::setProjectCRS(const Math::CRSDef &crs)
{
    m_projectCrs = crs;
    m_configWidget->setProjectCRS(crs);
}

void MbeProcSettingsWidget::setDefaultFolder(const QString &folder)
{
    m_defaultFolder = folder;
    m_configWidget->setDefaultFolder(folder);
}

// Takes over a new record. The order matters: the configuration and m_settings have to be in place
// before showSvp and updateTrajectory read them, and enableControls comes last because it may
// correct the button showSvp has checked.
void MbeProcSettingsWidget::setSettings(const MbeProc::MbeProcSettings &settings, const QStringList *rawFiles)
{
    // An empty list is turned into null, so the later null checks also guarantee that first() and
    // at() have an element to return.
    m_rawFiles = rawFiles && !rawFiles->isEmpty() ? rawFiles : nullptr;
    if (m_rawFiles) {
        m_rawDataFolder = QFileInfo(m_rawFiles->first()).absolutePath();
        m_configWidget->setRawDataFolder(m_rawDataFolder);
    }
    // Cleared first, so that an empty list or a file that cannot be read leaves 0 and not the
    // count of the previous files.
    m_internalSvpCount = 0;
    if (m_rawFiles) {
        // The middle file stands for all: reading every file would take long.
        bool flag = false;
        int count = 0;
        int capabilities = 0;
        // Half the count is always a valid index for a list that is not empty: 1 file gives 0, 2
        // give 1 and 5 give 2.
        if (Decode::readRawFileInfo(m_rawFiles->at(examinedFileIndex(m_rawFiles->size())), flag, count, capabilities))
            m_internalSvpCount = count;
    }
    {
        // The file's own signal would reload the configuration a second time.
        const QSignalBlocker blocker(m_configWidget);
        m_configWidget->setFileName(settings.configFile);
    }
    *m_configuration = SurveyConfig::SurveyConfiguration();
    // A failed read is not reported at this point; validate loads the file again and gives the
    // message.
    m_configuration->loadFromFile(settings.configFile);
    m_settings = settings;
    showSvp();
    updateTrajectory();
    enableControls();
}

// Shows m_settings, not the state of the buttons. A source other than 1, 2 or 4 leaves the checked
// button as it is.
void MbeProcSettingsWidget::showSvp()
{
    switch (m_settings.soundVelocity.source) {
    case SvpInternal: m_rbInternal->setChecked(true); break;
    case SvpConfiguration: m_rbConfig->setChecked(true); break;
    case SvpAdvanced: m_rbAdvanced->setChecked(true); break;
    default: break;
    }
    m_lbAdvanced->setText(m_settings.soundVelocity.description());
}

// Passes on what the trajectory part needs from the configuration. It has to run after each reload
// of m_configuration, or the part would go on offering the offset locations of the previous file.
void MbeProcSettingsWidget::giveOffsetLocations()
{
    // Mode 1 holds when the configuration has no computation settings; otherwise the last entry
    // decides.
    int heightMode = 1;
    if (!m_configuration->computationSettings.empty())
        heightMode = m_configuration->computationSettings.back().height.HeightMode;
    m_trajectoryWidget->setOffsetLocations(
        m_configuration->getAllOffsetLocations(), heightMode, m_configWidget->fileName());
}

// Puts the stored trajectory back into its controls, so it belongs to setSettings alone.
// onConfigModified calls giveOffsetLocations instead, because m_settings.trajectory does not
// follow what the user has entered since.
void MbeProcSettingsWidget::updateTrajectory()
{
    giveOffsetLocations();
    m_trajectoryWidget->setSettings(m_settings.trajectory,
        TrajectoryWidget::FeatureUpdateMode | TrajectoryWidget::FeaturePeriod
            | TrajectoryWidget::FeatureOnOff | TrajectoryWidget::FeatureEditorButtons);
}

MbeProc::MbeProcSettings MbeProcSettingsWidget::getSettings() const
{
    // Starting from the stored record carries along the fields that have no control here, such as
    // the prefix or the classification.
    MbeProc::MbeProcSettings settings = m_settings;
    settings.configFile = m_configWidget->fileName();
    settings.trajectory = m_trajectoryWidget->getSettings();
    // The source comes from the buttons because a click does not write to m_settings.
    // Configuration is the remaining case, so the result is always 1, 2 or 4, even if the record
    // came with another number.
    if (m_rbInternal->isChecked())
        settings.soundVelocity.source = SvpInternal;
    else if (m_rbAdvanced->isChecked())
        settings.soundVelocity.source = SvpAdvanced;
    else
        settings.soundVelocity.source = SvpConfiguration;
    return settings;
}

// A light check without messages: a file name is present and the trajectory part is content.
// Whether the configuration can be read is left to validate.
bool MbeProcSettingsWidget::isComplete() const
{
    return !m_configWidget->fileName().isEmpty() && m_trajectoryWidget->isValid();
}

void MbeProcSettingsWidget::onConfigModified()
{
    *m_configuration = SurveyConfig::SurveyConfiguration();
    // The object was reset just before, so nothing from the previous file is left if this read
    // fails.
    m_configuration->loadFromFile(m_configWidget->fileName());
    {
        // Replacing the locations may make the trajectory part send selectionChanged, which would
        // run onModified and emit isModified a second time for one change.
        const QSignalBlocker blocker(m_trajectoryWidget);
        giveOffsetLocations();
    }
    enableControls();
    emit isModified();
}

void MbeProcSettingsWidget::onModified()
{
    enableControls();
    emit isModified();
}

// Brings the texts and enabled states in line with the profile count and the checked button. It
// can be called any number of times, and it emits no isModified itself.
void MbeProcSettingsWidget::enableControls()
{
    QString text = m_rbInternal->text();
    // Takes off the count added by the previous call, or the text would grow each time. For "raw
    // files (found 3 records)" the cut is made one character before the bracket, which drops the
    // space too and leaves "raw files".
    if (text.endsWith(QLatin1Char(')'))) {
        const int open = text.lastIndexOf(QLatin1Char('('));
        if (open > 0)
            text.truncate(open - 1);
    }
    m_rbInternal->setText(text + QStringLiteral(" (found ") + QString::number(m_internalSvpCount)
        + QStringLiteral(" records)"));
    m_rbInternal->setEnabled(m_internalSvpCount > 0);
    // Disabling a button does not uncheck it, so the choice is moved by hand. A record with source
    // 1 and no internal profiles therefore comes back from getSettings with source 2, while
    // m_settings still holds 1.
    if (m_rbInternal->isChecked() && m_internalSvpCount == 0)
        m_rbConfig->setChecked(true);
    m_btnAdvanced->setEnabled(m_rbAdvanced->isChecked());
    m_lbAdvanced->setEnabled(m_rbAdvanced->isChecked());
}

// Lets the user edit the advanced options in a dialog of their own. m_settings is written only
// after Ok, so Cancel leaves the options as they were.
void MbeProcSettingsWidget::onAdvancedSvp()
{
    // Read through getSettings and not from m_settings, so that the editor gets the source that is
    // checked now.
    const MbeProc::MbeProcSettings current = getSettings();
    auto *editor = new SVPProcSettingsWidget(this);
    editor->setSettings(current.soundVelocity);
    Widgets::QWidgetDialog dialog(tr("Advanced SVP Processing"), editor, this,
        Widgets::QWidgetDialog::Ok | Widgets::QWidgetDialog::Cancel);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/images/Svp.png")));
    QSettings settings;
    editor->restoreState(settings, QStringLiteral("SVPProcSettingsWidget"));
    const int accepted = dialog.exec();
    // Saved before the result is looked at, so the editor's state is kept after Cancel as well.
    editor->saveState(settings, QStringLiteral("SVPProcSettingsWidget"));
    if (accepted != QDialog::Accepted)
        return;
    m_settings.soundVelocity = editor->getSettings();
    // Needed to refresh the description next to the button, which does not follow m_settings by
    // itself.
    showSvp();
    enableControls();
}

// Always returns false, so validate can report a problem and leave in one statement.
bool MbeProcSettingsWidget::fail(bool showMessages, const QString &message)
{
    if (showMessages)
        QMessageBox::critical(parentWidget(), QApplication::applicationName(), message, QMessageBox::Ok);
    return false;
}

// Runs the checks from the simple to the costly and stops at the first that fails, so the user
// sees one message at a time. With showMessages false, the checks that go through fail give their
// answer silently.
bool MbeProcSettingsWidget::validate(bool showMessages)
{
    const MbeProc::MbeProcSettings settings = getSettings();
    // A local object is used because m_configuration does not tell whether its last load worked,
    // and the file may have changed on disk since.
    SurveyConfig::SurveyConfiguration configuration;
    if (settings.configFile.isEmpty() || !QFileInfo::exists(settings.configFile))
        return fail(showMessages, tr("Please select or create a Survey Configuration XML."));
    if (!configuration.loadFromFile(settings.configFile))
        return fail(showMessages, tr("Invalid Survey Configuration XML. Please check the format."));
    // Trajectory mode 0 uses the raw data and skips this check, so a configuration without a CRS
    // can pass it.
    if (settings.trajectory.mode != 0
        && configuration.geodeticSettings.getCRSDef().kind == Math::CRSDef::KindNone)
        return fail(showMessages, tr("No CRS (Datum Definition) is defined in Survey Configuration "
                                     "XML. When using a trajectory always set the CRS."));
    // The collection file matters for source 4 only; with the other sources a path left in the
    // record is not looked at.
    if (settings.soundVelocity.source == SvpAdvanced) {
        if (!QFileInfo::exists(settings.soundVelocity.file))
            return fail(showMessages, tr("Advanced SVP Processing, SVP Collection File does not exist."));
        SurveyConfig::SvpProfileCollection collection;
        if (!collection.loadFromFile(settings.soundVelocity.file))
            return fail(showMessages, tr("Advanced SVP Processing, SVP Collection File could not be "
                                         "read, please check format."));
        // An empty collection and one without a selection get separate messages: 0 profiles stop
        // here, while 5 profiles with none selected stop at the next check.
        if (collection.count() == 0)
            return fail(showMessages, tr("Advanced SVP Processing, the SVP Collection File is empty."));
        if (collection.countSelected() == 0)
            return fail(showMessages, tr("Advanced SVP Processing, the SVP Collection File contains "
                                         "NO selected profiles."));
    }
    // Only the missing-profile code is dropped below, and only when the source is not the
    // configuration; any other result is passed on unchanged.
    SurveyConfig::ConfigCheckResult problem = SurveyConfig::checkConfiguration(configuration, true);
    // Profiles from the raw files or a collection do not need the configuration's own one.
    if (problem.code == SurveyConfig::CheckMissingSoundVelocityProfile
        && settings.soundVelocity.source != SvpConfiguration)
        problem = SurveyConfig::ConfigCheckResult();
    // The answer of this call is the result of the whole validation, so it can still be false
    // after all the checks above have passed.
    return SurveyConfigWidgets::confirmConfigCheck(showMessages, parentWidget(), problem);
}

} // namespace Tvl::ProcWidgets
