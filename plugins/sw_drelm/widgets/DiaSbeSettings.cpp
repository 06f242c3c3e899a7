#include "DiaSbeSettings.h"

#include "SbeFormGrid.h"
#include "SbeRenderingWidget.h"
#include "SbeSounding.h"

#include "math/StationedLine.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Tvl::Drelm {

namespace {

Widgets::QColorComboBox *colorPicker(QWidget *parent)
{
    auto *picker = new Widgets::QColorComboBox(parent);
    picker->setStandardColors(false);
    return picker;
}

} // namespace

DiaSbeSettings::DiaSbeSettings(const sSbeViewProperties &viewProperties, const SbeAppSettings &appSettings,
    const View::ColorMapCollection &colorMaps, const std::map<int, QString> &channelNames,
    const Math::StationedLine &fileLine, QWidget *parent)
    : QDialog(parent)
    , m_viewProperties(viewProperties)
    , m_appSettings(appSettings)
{
    buildForm();
    for (size_t i = 0; i < m_viewProperties.channels.size(); ++i) {
        const Sbe::sChannelVP &entry = m_viewProperties.channels[i];
        if (entry.systemId == sSbeViewProperties::noChannel)
            continue;
        auto *page = new QWidget(m_tabs);
        page->setProperty("ChannelIndex", int(i));
        QGridLayout *grid = sbeFormGrid(page);
        auto *widget = new SbeRenderingWidget(page);
        widget->setColorMaps(colorMaps);
        if (i < m_appSettings.filters.size())
            widget->setFilterSettings(m_appSettings.filters[i]);
        widget->setChannelProperties(entry);
        widget->setProperty("ChannelIndex", int(i));
        grid->addWidget(widget, 0, 0);
        const auto name = channelNames.find(entry.systemId);
        m_tabs->addTab(page, name != channelNames.end() ? name->second : QStringLiteral("?????"));
        connect(widget, &SbeRenderingWidget::settingsChanged, this, &DiaSbeSettings::channelSettingsChanged);
        m_pages.push_back(widget);
    }
    connect(m_browseRaw, &QPushButton::clicked, this, &DiaSbeSettings::browseRawFolder);
    connect(m_browseOverride, &QPushButton::clicked, this, &DiaSbeSettings::browseConfiguration);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *> { m_userFolder, m_projectFolder,
             m_showGridReference, m_maxRange, m_showFixMarks, m_showGeoLocators, m_override })
        connect(button, &QAbstractButton::clicked, this, &DiaSbeSettings::enableControls);

    if (fileLine.segments().empty()) {
        m_axisSurveyLine->setEnabled(false);
        if (m_viewProperties.dolMethod == AxisKind::FileLineChainage)
            m_viewProperties.dolMethod = AxisKind::Time;
    } else {
        m_axisSurveyLine->setText(m_axisSurveyLine->text() + QStringLiteral(" [")
            + QString::fromStdWString(fileLine.name()) + QStringLiteral("]"));
        m_axisSurveyLine->setEnabled(true);
    }
    setControls();
    enableControls();
}

void DiaSbeSettings::buildForm()
{
    setObjectName(QStringLiteral("DiaSbeSettings"));
    setWindowTitle(QStringLiteral("Single Beam Editor - Settings"));
    setAccessibleDescription(QStringLiteral("Drelm Settings"));
    resize(670, 753);
    QGridLayout *grid = sbeFormGrid(this);
    m_tabs = new QTabWidget(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(m_tabs, 0, 0);
    grid->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *general = new QWidget(m_tabs);
    auto *generalLayout = new QVBoxLayout(general);
    auto *location = new QGroupBox(QStringLiteral("Raw Files Location"), general);
    QGridLayout *locationGrid = sbeFormGrid(location);
    m_userFolder = new QRadioButton(QStringLiteral("User Defined Location:"), location);
    m_userFolder->setChecked(true);
    m_rawFolder = new QLineEdit(location);
    m_rawFolder->setReadOnly(true);
    m_browseRaw = new QPushButton(QStringLiteral("..."), location);
    m_projectFolder = new QRadioButton(QStringLiteral("From Project Properties"), location);
    locationGrid->addWidget(m_userFolder, 0, 0);
    locationGrid->addWidget(m_rawFolder, 0, 1);
    locationGrid->addWidget(m_browseRaw, 0, 2);
    locationGrid->addWidget(m_projectFolder, 1, 0);
    auto *various = new QGroupBox(QStringLiteral("Various"), general);
    QGridLayout *variousGrid = sbeFormGrid(various);
    m_autoSave = new QCheckBox(QStringLiteral("Automatically save when selecting other line"), various);
    m_override = new QCheckBox(QStringLiteral("Override Raw File Survey Configuration:"), various);
    m_overrideFile = new QLineEdit(various);
    m_overrideFile->setReadOnly(true);
    m_overrideFile->setToolTip(QStringLiteral(
        "Select a survey confiugration xml here that is used instead of the config that is contained "
        "inside the raw files.\nThis can be useful when changes where made to the e/s system.\nWarning:you "
        "will not see any raw image data when a wrong config file is chosen."));
    m_browseOverride = new QPushButton(QStringLiteral("..."), various);
    m_browseOverride->setToolTip(QStringLiteral("Browse to a Survey Configuration XML"));
    variousGrid->addWidget(m_autoSave, 0, 0, 1, 3);
    variousGrid->addWidget(m_override, 1, 0);
    variousGrid->addWidget(m_overrideFile, 1, 1);
    variousGrid->addWidget(m_browseOverride, 1, 2);
    generalLayout->addWidget(location);
    generalLayout->addWidget(various);
    generalLayout->addStretch();
    m_tabs->addTab(general, QStringLiteral("General"));

    auto *drawing = new QWidget(m_tabs);
    auto *drawingLayout = new QVBoxLayout(drawing);
    auto *options = new QGroupBox(QStringLiteral("Drawing Options"), drawing);
    QGridLayout *optionsGrid = sbeFormGrid(options);
    m_background = colorPicker(options);
    m_digitize = colorPicker(options);
    m_showGridReference = new QCheckBox(QStringLiteral("Show Grid Reference:"), options);
    m_gridReferenceColor = colorPicker(options);
    m_gridReferenceWidth = new QSpinBox(options);
    m_gridReferenceWidth->setMinimum(1);
    m_gridReferenceWidth->setValue(3);
    m_maxRange = new QCheckBox(QStringLiteral("Max. Range:"), options);
    m_maxRange->setToolTip(QStringLiteral("Maximum Search Range (larger will take more time!)"));
    m_searchRange = new QDoubleSpinBox(options);
    m_searchRange->setDecimals(2);
    m_searchRange->setRange(0.1, 100.0);
    m_searchRange->setValue(5.0);
    m_searchRange->setToolTip(
        QStringLiteral("Maximum Search range for reference cells. (The larger the more time it may take!)"));
    m_showFixMarks = new QCheckBox(QStringLiteral("Show Fix Marks:"), options);
    m_fixMarksColor = colorPicker(options);
    m_showGeoLocators = new QCheckBox(QStringLiteral("Show GeoLocators:"), options);
    m_offTrackLabel = new QLabel(QStringLiteral("Off-Track < "), options);
    m_offTrack = new QDoubleSpinBox(options);
    m_offTrack->setRange(0.1, 999999.0);
    m_offTrack->setValue(5.0);
    optionsGrid->addWidget(new QLabel(QStringLiteral("Background Color:"), options), 0, 0);
    optionsGrid->addWidget(m_background, 0, 1);
    optionsGrid->addWidget(new QLabel(QStringLiteral("Digitize Channel Color:"), options), 1, 0);
    optionsGrid->addWidget(m_digitize, 1, 1);
    optionsGrid->addWidget(m_showGridReference, 2, 0);
    optionsGrid->addWidget(m_gridReferenceColor, 2, 1);
    optionsGrid->addWidget(new QLabel(QStringLiteral("Point Size:"), options), 2, 2);
    optionsGrid->addWidget(m_gridReferenceWidth, 2, 3);
    optionsGrid->addWidget(m_maxRange, 3, 2);
    optionsGrid->addWidget(m_searchRange, 3, 3);
    optionsGrid->addWidget(m_showFixMarks, 4, 0);
    optionsGrid->addWidget(m_fixMarksColor, 4, 1);
    optionsGrid->addWidget(m_showGeoLocators, 5, 0);
    optionsGrid->addWidget(m_offTrackLabel, 5, 1);
    optionsGrid->addWidget(m_offTrack, 5, 2);
    auto *axis = new QGroupBox(QStringLiteral("Horizontal Axis of Profile"), drawing);
    QGridLayout *axisGrid = sbeFormGrid(axis);
    m_axisTime = new QRadioButton(QStringLiteral("Time"), axis);
    m_axisFootprint = new QRadioButton(QStringLiteral("Footprint Distance along virtual line"), axis);
    m_axisTransducer = new QRadioButton(QStringLiteral("Transducer Distance along virtual line"), axis);
    m_axisTransducer->setChecked(true);
    m_axisSurveyLine = new QRadioButton(QStringLiteral("(Planned) Survey Line"), axis);
    axisGrid->addWidget(m_axisTime, 0, 0);
    axisGrid->addWidget(m_axisFootprint, 1, 0);
    axisGrid->addWidget(m_axisTransducer, 2, 0);
    axisGrid->addWidget(m_axisSurveyLine, 3, 0);
    drawingLayout->addWidget(options);
    drawingLayout->addWidget(axis);
    drawingLayout->addStretch();
    m_tabs->addTab(drawing, QStringLiteral("Drawing"));
}

void DiaSbeSettings::setControls()
{
    m_userFolder->setChecked(m_appSettings.rawUserDefinedFolder);
    m_projectFolder->setChecked(!m_appSettings.rawUserDefinedFolder);
    m_rawFolder->setText(m_appSettings.rawFolder);
    m_autoSave->setChecked(m_appSettings.autoSave);
    m_override->setChecked(m_appSettings.overrideSurveyConfig);
    m_overrideFile->setText(m_appSettings.overrideSurveyConfigFile);

    const sSbeViewProperties &v = m_viewProperties;
    m_background->setCurrentColor(v.backgroundColor);
    m_digitize->setCurrentColor(v.digitizeChannelColor);
    m_showGridReference->setChecked(v.showGridReference);
    m_gridReferenceColor->setCurrentColor(v.gridReferenceColor);
    m_gridReferenceWidth->setValue(v.gridReferenceLineWidth);
    m_maxRange->setChecked(v.maxRefSearchRange != 0.0);
    if (v.maxRefSearchRange != 0.0)
        m_searchRange->setValue(v.maxRefSearchRange);
    m_showFixMarks->setChecked(v.showFixMarks);
    m_fixMarksColor->setCurrentColor(v.fixMarksColor);
    m_showGeoLocators->setChecked(v.showGeoLocators);
    m_offTrack->setValue(v.geoLocMaxOfftrack);
    m_axisFootprint->setChecked(v.dolMethod == AxisKind::FootprintChainage);
    m_axisTransducer->setChecked(v.dolMethod == AxisKind::TransducerChainage);
    m_axisTime->setChecked(v.dolMethod == AxisKind::Time);
    m_axisSurveyLine->setChecked(v.dolMethod == AxisKind::FileLineChainage);

    if (!m_appSettings.settingsDialogGeometry.isEmpty())
        restoreGeometry(m_appSettings.settingsDialogGeometry);
    if (m_appSettings.settingsDialogActivePage >= 0 && m_appSettings.settingsDialogActivePage < m_tabs->count())
        m_tabs->setCurrentIndex(m_appSettings.settingsDialogActivePage);
}

void DiaSbeSettings::enableControls()
{
    const bool user = m_userFolder->isChecked();
    m_rawFolder->setEnabled(user);
    m_browseRaw->setEnabled(user);
    const bool grid = m_showGridReference->isChecked();
    m_gridReferenceColor->setEnabled(grid);
    m_maxRange->setEnabled(grid);
    m_searchRange->setEnabled(grid && m_maxRange->isChecked());
    m_fixMarksColor->setEnabled(m_showFixMarks->isChecked());
    m_offTrackLabel->setEnabled(m_showGeoLocators->isChecked());
    m_offTrack->setEnabled(m_showGeoLocators->isChecked());
    m_overrideFile->setEnabled(m_override->isChecked());
    m_browseOverride->setEnabled(m_override->isChecked());
}

void DiaSbeSettings::browseRawFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this,
        QStringLiteral("Select Folder with Raw Data Files"), m_rawFolder->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        m_rawFolder->setText(folder);
}

void DiaSbeSettings::browseConfiguration()
{
    const QString start = m_overrideFile->text().isEmpty() ? m_rawFolder->text() : m_overrideFile->text();
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Select Survey Configuration"), start, QStringLiteral("Survey Configuration (*.xml)"));
    if (!file.isEmpty())
        m_overrideFile->setText(file);
}

sSbeViewProperties DiaSbeSettings::viewProperties() const
{
    sSbeViewProperties v = m_viewProperties;
    v.backgroundColor = m_background->currentColor();
    v.digitizeChannelColor = m_digitize->currentColor();
    v.gridReferenceColor = m_gridReferenceColor->currentColor();
    v.gridReferenceLineWidth = m_gridReferenceWidth->value();
    v.fixMarksColor = m_fixMarksColor->currentColor();
    v.showFixMarks = m_showFixMarks->isChecked();
    v.showGridReference = m_showGridReference->isChecked();
    v.maxRefSearchRange = m_maxRange->isChecked() ? m_searchRange->value() : 0.0;
    v.showGeoLocators = m_showGeoLocators->isChecked();
    v.geoLocMaxOfftrack = m_offTrack->value();
    if (m_axisTransducer->isChecked())
        v.dolMethod = AxisKind::TransducerChainage;
    else if (m_axisFootprint->isChecked())
        v.dolMethod = AxisKind::FootprintChainage;
    else if (m_axisSurveyLine->isChecked())
        v.dolMethod = AxisKind::FileLineChainage;
    else
        v.dolMethod = AxisKind::Time;
    for (const SbeRenderingWidget *page : m_pages) {
        const int index = page->property("ChannelIndex").toInt();
        if (index >= 0 && index < int(v.channels.size()))
            v.channels[size_t(index)] = page->channelProperties();
    }
    return v;
}

SbeAppSettings DiaSbeSettings::appSettings() const
{
    SbeAppSettings a = m_appSettings;
    a.autoSave = m_autoSave->isChecked();
    a.rawUserDefinedFolder = m_userFolder->isChecked();
    a.rawFolder = m_rawFolder->text();
    a.settingsDialogActivePage = m_tabs->currentIndex();
    a.settingsDialogGeometry = saveGeometry();
    a.overrideSurveyConfigFile = m_overrideFile->text();
    a.overrideSurveyConfig = m_override->isChecked();
    for (const SbeRenderingWidget *page : m_pages) {
        const int index = page->property("ChannelIndex").toInt();
        if (index >= 0 && index < int(a.filters.size()))
            a.filters[size_t(index)] = page->filterSettings();
    }
    return a;
}

} // namespace Tvl::Drelm
