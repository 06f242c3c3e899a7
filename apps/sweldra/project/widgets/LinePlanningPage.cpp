#include "project/widgets/LinePlanningPage.h"

#include "project/ProjectManagement.h"

#include "decode/widgets/cad/DiaImportCad.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocator.h"
#include "planning/lines/PlannedLineList.h"
#include "viewsettings/GlobalColorProperties.h"

#include <QDateTime>
#include <QSettings>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *indentedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setIndent(30);
    return label;
}

void selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

LinePlanningPage::LinePlanningPage(ProjectManagement &project, QWidget *parent)
    : QWidget(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("tabLinePlanning"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Line Planning"), this);
    group->setObjectName(QStringLiteral("groupBox_4"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(11, 11, 11, 11);
    m_notUsed = new QRadioButton(tr("Not Used"), group);
    m_notUsed->setObjectName(QStringLiteral("rbPLNotUsed"));
    m_notUsed->setChecked(true);
    m_fileBased = new QRadioButton(
        tr("From Point File (Every point file may contain a planned line)"), group);
    m_fileBased->setObjectName(QStringLiteral("rbPLFileBased"));
    m_fileLines = new QComboBox(group);
    m_fileLines->setObjectName(QStringLiteral("cmbPLIsolated"));
    m_refresh = new QToolButton(group);
    m_refresh->setObjectName(QStringLiteral("btnRefreshLines"));
    m_refresh->setIcon(QIcon(QStringLiteral(":/images/Refresh.png")));
    m_otherSource = new QRadioButton(tr("From Other Source"), group);
    m_otherSource->setObjectName(QStringLiteral("rbPLCad"));
    m_fileName = new QLineEdit(group);
    m_fileName->setObjectName(QStringLiteral("edtPLFileName"));
    m_fileName->setReadOnly(true);
    m_otherLines = new QComboBox(group);
    m_otherLines->setObjectName(QStringLiteral("cmbPLCad"));
    m_importLines = new QPushButton(tr("Import Lines..."), group);
    m_importLines->setObjectName(QStringLiteral("btnPLImportLines"));
    m_importCad = new QPushButton(tr("Import CAD..."), group);
    m_importCad->setObjectName(QStringLiteral("btnPLImportCad"));
    m_loadGeoLocators = new QPushButton(tr("From Geo Locators..."), group);
    m_loadGeoLocators->setObjectName(QStringLiteral("btnPLLoadGeoLocators"));

    grid->addWidget(m_notUsed, 0, 0, 1, 3);
    grid->addWidget(m_fileBased, 1, 0, 1, 3);
    grid->addWidget(indentedLabel(QStringLiteral("label_6"), tr("Select Line:"), group), 2, 0);
    grid->addWidget(m_fileLines, 2, 1);
    grid->addWidget(m_refresh, 2, 2);
    grid->addWidget(m_otherSource, 3, 0, 1, 3);
    grid->addWidget(indentedLabel(QStringLiteral("label_7"), tr("File:"), group), 4, 0);
    grid->addWidget(m_fileName, 4, 1, 1, 2);
    grid->addWidget(indentedLabel(QStringLiteral("label_8"), tr("Line:"), group), 5, 0);
    grid->addWidget(m_otherLines, 5, 1, 1, 2);
    auto *imports = new QHBoxLayout;
    imports->addSpacing(20);
    imports->addWidget(m_importCad);
    imports->addWidget(m_importLines);
    imports->addWidget(m_loadGeoLocators);
    imports->addStretch(1);
    grid->addLayout(imports, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    auto *spare = new QLabel(this);
    spare->setObjectName(QStringLiteral("label_2"));
    layout->addWidget(spare);
    layout->addStretch(1);

    for (QRadioButton *radio : { m_notUsed, m_fileBased, m_otherSource })
        connect(
            radio, &QRadioButton::clicked, this, &LinePlanningPage::OnUpdatePlannedLineControls);
    for (QComboBox *box : { m_fileLines, m_otherLines })
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LinePlanningPage::OnUpdatePlannedLineControls);
    connect(m_refresh, &QToolButton::clicked, this, &LinePlanningPage::OnRefreshPlannedLines);
    connect(m_importLines, &QPushButton::clicked, this, &LinePlanningPage::OnImportPlannedLineFile);
    connect(m_importCad, &QPushButton::clicked, this, &LinePlanningPage::OnImportPlannedLineCadFile);
    connect(m_loadGeoLocators, &QPushButton::clicked, this,
        &LinePlanningPage::OnLoadPlannedLineGeoLocators);
    refreshPlannedLineControls();
}

LinePlanningPage::~LinePlanningPage() = default;

void LinePlanningPage::fillFollowLineCombo()
{
    const QSignalBlocker blocker(m_fileLines);
    m_fileLines->clear();
    m_fileLines->addItem(tr("<Follow Selected File>"), 0);
    const Tvl::Planning::PlannedLineList &lines = m_project.plannedLines().fileLines();
    for (int32_t i = 0; i < lines.count(); ++i) {
        const Tvl::Planning::PlannedLine *line = lines.lineAt(i);
        if (!line->hasGeometry())
            continue;
        const QString name = line->name().isEmpty() ? tr("<Unnamed>") : line->name();
        m_fileLines->addItem(name + QStringLiteral(" - ") + m_project.getFileName(line->id())
                + QStringLiteral(" [ID:%1]").arg(line->id()),
            line->id());
    }
    selectData(m_fileLines, m_project.projectSettings().plannedLineSelectedId);
}

void LinePlanningPage::fillOtherSourceLineCombo()
{
    const QSignalBlocker blocker(m_otherLines);
    m_otherLines->clear();
    const Tvl::Planning::PlannedLineList &lines = m_project.plannedLines().externalLines();
    for (int32_t i = 0; i < lines.count(); ++i) {
        const Tvl::Planning::PlannedLine *line = lines.lineAt(i);
        m_otherLines->addItem(QStringLiteral("%1. ").arg(line->id()) + line->name(), line->id());
    }
    selectData(m_otherLines, m_project.projectSettings().plannedLineSelectedId);
}

void LinePlanningPage::refreshPlannedLineControls()
{
    fillFollowLineCombo();
    fillOtherSourceLineCombo();
    const ProjectSettings &settings = m_project.projectSettings();
    m_notUsed->setChecked(settings.plannedLineMode == 0);
    m_fileBased->setChecked(settings.plannedLineMode == 1);
    m_otherSource->setChecked(settings.plannedLineMode == 2);
    m_fileName->setText(QDir::toNativeSeparators(settings.plannedLineFile));
    enablePlannedLineControls();
}

void LinePlanningPage::readControls(int &mode, QString &file, int &lineId) const
{
    mode = 0;
    lineId = 0;
    if (m_fileBased->isChecked()) {
        mode = 1;
        lineId = m_fileLines->currentData().toInt();
    } else if (m_otherSource->isChecked()) {
        mode = 2;
        lineId = m_otherLines->currentData().toInt();
    }
    file = QDir::fromNativeSeparators(m_fileName->text());
}

void LinePlanningPage::enablePlannedLineControls()
{
    int mode = 0, lineId = 0;
    QString file;
    readControls(mode, file, lineId);
    m_fileLines->setEnabled(mode == 1);
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_otherLines, m_fileName, m_importCad, m_importLines, m_loadGeoLocators })
        w->setEnabled(mode == 2);
}

void LinePlanningPage::OnUpdatePlannedLineControls()
{
    int mode = 0, lineId = 0;
    QString file;
    readControls(mode, file, lineId);
    ProjectSettings &settings = m_project.projectSettings();
    if (mode != settings.plannedLineMode || file != settings.plannedLineFile
        || lineId != settings.plannedLineSelectedId) {
        settings.plannedLineMode = mode;
        settings.plannedLineFile = file;
        settings.plannedLineSelectedId = lineId;
        m_changed = true;
    }
    enablePlannedLineControls();
}

bool LinePlanningPage::importLineFile(const QString &path)
{
    Tvl::Planning::PlannedLineList lines;
    const QString suffix = QFileInfo(path).suffix().toUpper();
    bool ok = false;
    if (suffix.contains(QLatin1String("CSV"))) {
        ok = lines.readFile(path);
        // Not a planned-lines file: perhaps geo-locators, one line each.
        Tvl::GL::GeoLocCollection geoLocators;
        if (!ok && geoLocators.readFile(path)) {
            for (const Tvl::GL::GeoLocator &geoLocator : geoLocators.items())
                lines.addLine(lineFromGeoLocator(geoLocator), true);
            ok = true;
        }
    } else if (suffix.contains(QLatin1String("LNW")))
        ok = lines.readLnwFile(path) > 0;
    if (!ok)
        return false;
    m_project.plannedLines().setExternalLines(lines);
    ProjectSettings &settings = m_project.projectSettings();
    settings.plannedLineFile = path;
    if (const Tvl::Planning::PlannedLine *first = lines.lineAt(0))
        settings.plannedLineSelectedId = first->id();
    m_changed = true;
    refreshPlannedLineControls();
    return true;
}

Tvl::Planning::PlannedLine LinePlanningPage::lineFromGeoLocator(
    const Tvl::GL::GeoLocator &geoLocator)
{
    Tvl::Math::PolyLine3D shape = geoLocator.shape();
    if (shape.isClosed())
        shape.removeLast();
    Tvl::Planning::PlannedLine line;
    line.setVertices(shape, 0.0);
    line.setName(geoLocator.description());
    return line;
}

bool LinePlanningPage::importCadLines(const std::vector<Tvl::Math::PolyLine3D> &objects,
    const QStringList &names, const QString &fileName)
{
    if (objects.empty())
        return false;
    Tvl::Planning::PlannedLineList lines;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].count() < 1)
            continue;
        Tvl::Planning::PlannedLine line;
        line.setName(int(i) < names.size() ? names[int(i)] : QString());
        line.setVertices(objects[i], 0.0);
        lines.addLine(line, true);
    }
    m_project.plannedLines().setExternalLines(lines);
    ProjectSettings &settings = m_project.projectSettings();
    settings.plannedLineFile = fileName;
    if (const Tvl::Planning::PlannedLine *first = lines.lineAt(0))
        settings.plannedLineSelectedId = first->id();
    m_changed = true;
    refreshPlannedLineControls();
    return true;
}

bool LinePlanningPage::importGeoLocators(const Tvl::GL::GeoLocCollection &collection)
{
    if (collection.isEmpty())
        return false;
    Tvl::Planning::PlannedLineList lines;
    for (const Tvl::GL::GeoLocator &geoLocator : collection.items())
        lines.addLine(lineFromGeoLocator(geoLocator), true);
    m_project.plannedLines().setExternalLines(lines);
    ProjectSettings &settings = m_project.projectSettings();
    settings.plannedLineFile = QStringLiteral("<From Geo Locators ")
        + QDateTime::currentDateTime().toString(Qt::TextDate) + QStringLiteral(">");
    if (lines.count() > 0)
        settings.plannedLineSelectedId = lines.lineAt(lines.count() - 1)->id();
    m_changed = true;
    refreshPlannedLineControls();
    return true;
}

void LinePlanningPage::OnImportPlannedLineCadFile()
{
    QString start = m_fileName->text();
    const QString suffix = QFileInfo(start).suffix().toUpper();
    if (start.isEmpty() || suffix.contains(QLatin1String("CSV"))
        || suffix.contains(QLatin1String("LNW")))
        start = m_project.getProjectFolder();
    Tvl::SharedWidgets::DiaImportCad dialog(
        start, m_project.getIndex().getProjectCrs(), 1, this);
    Tvl::Sweldra::GlobalColorProperties colors;
    colors.load(QSettings());
    dialog.setColors(colors.SelectedAreaColor, colors.BackgroundColor);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::vector<Tvl::Math::PolyLine3D> objects;
    QStringList names;
    dialog.importObjects(objects, names);
    importCadLines(objects, names, dialog.fileName());
}

void LinePlanningPage::OnLoadPlannedLineGeoLocators()
{
    const Tvl::GL::GeoLocCollection collection = m_project.geoLocators().copy();
    if (collection.isEmpty()) {
        QMessageBox::critical(this, QString(), tr("There are currently no Geo Locators defined."));
        return;
    }
    if (QMessageBox::question(this, QString(),
            tr("Load ") + QString::number(collection.count())
                + tr(" Geo Locators as planned lines?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    importGeoLocators(collection);
}

void LinePlanningPage::OnImportPlannedLineFile()
{
    const QString start
        = m_fileName->text().isEmpty() ? m_project.getProjectFolder() : m_fileName->text();
    const QString path = QFileDialog::getOpenFileName(this, tr("Select a Line Planning File"),
        start, QStringLiteral("Tarvelin Line Planning (*.csv);;Hypack Line Planning (*.lnw);"));
    if (path.isEmpty())
        return;
    if (!importLineFile(path))
        QMessageBox::critical(this, QString(), tr("Importing Line failed, please check format."));
}

int LinePlanningPage::rescanPlannedLines()
{
    ProjectPlannedLines &lines = m_project.plannedLines();
    lines.clearAll();
    lines.syncFileLines(m_project.getIndex(), nullptr, 0);
    refreshPlannedLineControls();
    return lines.fileLineCount();
}

QString LinePlanningPage::rescanText(int lines)
{
    return lines > 0 ? tr("Loaded ") + QString::number(lines) + tr(" planned lines.")
                     : tr("None of the files contained a planned line");
}

void LinePlanningPage::OnRefreshPlannedLines()
{
    if (QMessageBox::question(this, tr("Line Planning Info"),
            tr("Rescan Planned Line Info from Point Files, are you sure?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const int lines = rescanPlannedLines();
    QMessageBox::information(this, tr("Line Planning Info"), rescanText(lines));
}
