#include "project/widgets/wizard/PageRawOptions.h"

#include "project/AddFilesSetup.h"
#include "project/widgets/wizard/AreaFilterControls.h"

#include "decode/files/FileTypes.h"
#include "surveyconfig/widgets/ClassLists.h"
#include "util/FilePaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

PageRawOptions::PageRawOptions(AddFilesWizardData *data, QWidget *parent)
    : QWizardPage(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("PageRawOptions"));
    resize(664, 432);
    setTitle(tr("Options"));
    auto *layout = new QVBoxLayout(this);
    auto *processing = new QGroupBox(tr("Data Processing Options"), this);
    auto *grid = new QGridLayout(processing);
    m_includeRejected = new QCheckBox(tr("Include Rejected Points in result file"), processing);
    grid->addWidget(m_includeRejected, 0, 0);
    m_usePrefix = new QCheckBox(tr("Add Prefix to result file names:"), processing);
    m_prefix = new QLineEdit(processing);
    m_prefix->setObjectName(QStringLiteral("edtPrefix"));
    grid->addWidget(m_usePrefix, 1, 0);
    grid->addWidget(m_prefix, 1, 1, 1, 2);
    m_setClassification = new QCheckBox(tr("Overrule Point Classification:"), processing);
    m_classification = new QComboBox(processing);
    m_classification->setObjectName(QStringLiteral("cmbClassification"));
    grid->addWidget(m_setClassification, 2, 0);
    grid->addWidget(m_classification, 2, 1, 1, 2);
    m_areaFilter = std::make_unique<AreaFilterControls>(processing, grid, 3);
    layout->addWidget(processing);

    m_various = new QGroupBox(tr("Various Options"), this);
    auto *variousLayout = new QVBoxLayout(m_various);
    m_copyRaw = new QCheckBox(tr("Copy Tvl Raw Files to Project Folder"), m_various);
    m_copyRaw->setToolTip(tr("When this option is selected all the matching tvl raw files are also "
                             "copied to the project folder.\nThis can be handy for the Singlebeam editor."));
    m_rawInfo = new QLabel(QStringLiteral("Raw INFO"), m_various);
    variousLayout->addWidget(m_copyRaw);
    variousLayout->addWidget(m_rawInfo);
    layout->addWidget(m_various);
    auto *finish = new QLabel(tr("Press Finish to start processing the raw files. Note that exisitng "
                                 "result files will be overwritten!"),
        this);
    finish->setWordWrap(true);
    layout->addWidget(finish);
    layout->addStretch(1);

    Tvl::SurveyConfigWidgets::fillClassComboBox(m_classification);
    for (QCheckBox *box : { m_usePrefix, m_setClassification, m_copyRaw, m_areaFilter->check })
        connect(box, &QCheckBox::clicked, this, &PageRawOptions::updateEnabled);
}

PageRawOptions::~PageRawOptions() = default;

void PageRawOptions::initializePage()
{
    m_hasOwnRaw = false;
    for (const QString &file : m_data->files)
        m_hasOwnRaw = m_hasOwnRaw || Tvl::Decode::detectFileType(file) == Tvl::Decode::FileType::TvlRaw;
    const Tvl::MbeProc::MbeProcSettings &settings = m_data->procSettings;
    m_setClassification->setChecked(settings.setClassification);
    m_classification->setCurrentIndex(m_classification->findData(settings.classification));
    m_includeRejected->setChecked(m_data->includeRejected);
    m_usePrefix->setChecked(settings.usePrefix);
    m_prefix->setText(settings.prefix);
    m_copyRaw->setChecked(settings.copyRawFiles);
    if (m_hasOwnRaw)
        m_rawInfo->setText(rawFileSummary(m_data->files));
    m_areaFilter->show(*m_data);
    updateEnabled();
}

void PageRawOptions::updateEnabled()
{
    m_prefix->setEnabled(m_usePrefix->isChecked());
    m_classification->setEnabled(m_setClassification->isChecked());
    m_various->setVisible(m_hasOwnRaw);
    m_rawInfo->setEnabled(m_copyRaw->isChecked());
    m_areaFilter->updateEnabled();
}

void PageRawOptions::storeOptions()
{
    Tvl::MbeProc::MbeProcSettings &settings = m_data->procSettings;
    settings.setClassification = m_setClassification->isChecked();
    settings.classification = m_classification->currentIndex() >= 0 ? m_classification->currentData().toInt() : 0;
    settings.mergeExistingEdits = false;
    settings.usePrefix = m_usePrefix->isChecked();
    settings.prefix = m_prefix->text();
    m_data->includeRejected = m_includeRejected->isChecked();
    m_data->copyRawFiles = m_hasOwnRaw && m_copyRaw->isChecked();
    settings.copyRawFiles = m_data->copyRawFiles;
    m_areaFilter->store(*m_data);
}

void PageRawOptions::cleanupPage()
{
    storeOptions();
}

bool PageRawOptions::validatePage()
{
    const QString title = QApplication::applicationName();
    if (m_usePrefix->isChecked()) {
        if (m_prefix->text().isEmpty()) {
            QMessageBox::critical(wizard(), title, tr("Please fill in the prefix, it can not be empty."));
            m_prefix->setFocus();
            return false;
        }
        // The prefix starts every result file name: it must not lead elsewhere.
        const QString forbidden = Tvl::Util::forbiddenFileNameChars(m_prefix->text());
        if (!forbidden.isEmpty() || m_prefix->text().contains(QLatin1String(".."))) {
            QMessageBox::critical(wizard(), title,
                tr("The prefix contains characters that are not allowed in a file name: ")
                    + (forbidden.isEmpty() ? QStringLiteral("..") : forbidden));
            m_prefix->setFocus();
            return false;
        }
    }
    if (m_setClassification->isChecked() && m_classification->currentIndex() < 0) {
        QMessageBox::critical(wizard(), title, tr("Please select a classification."));
        m_classification->setFocus();
        return false;
    }
    storeOptions();
    return true;
}
