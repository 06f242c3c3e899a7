/*
 * Asks where an advanced filter run should work and, for an inspection or selected area, which
 * survey lines it should use. The constructor enables the areas that exist, picks a default and
 * then lets restoreSettings() replace it with the last choice. The area decides which lines
 * fillLineList() offers and whether choosing lines is possible at all, so updateAreaSelectionGui()
 * has to run before the list is refilled. Callers read the result through areaMode() and
 * selectedLines(). Both closing paths save the choice.
 */
#include "editing/dialogs/DiaFilterAdvanced.h"

#include "project/ProjectManagement.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include <optional>

namespace {
const char *const KeyGeometry = "DiaFilterAdvanced/geometry";
const char *const KeyLastMode = "DiaFilterAdvanced/LastMode";
const char *const KeyLineCount = "DiaFilterAdvanced/SurveyLineCount";
const char *const KeyLinePrefix = "DiaFilterAdvanced/SurveyLine-";
} // namespace

DiaFilterAdvanced::DiaFilterAdvanced(ProjectManagement &project, FileColours fileColours,
    int selectedLineId, const QString &activeFilterGroup, QWidget *parent,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_project(project)
    , m_fileColours(std::move(fileColours))
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
    , m_selectedLineId(selectedLineId)
{
    buildForm(activeFilterGroup);

    std::optional<Tvl::Math::PolyLine3D> selectedArea;
    if (const Tvl::Util::GeometryEntry *area
        = project.selectedAreas().findById(project.currentSelectedAreaId())) {
        // Line and name are copied, so the dialog does not hold on to the project's entry.
        selectedArea = area->line;
        m_selectedAreaName = area->name;
    }
    m_lines = collectSurveyLines(project, selectedArea);
    // An area that does not exist now is disabled, and restoreSettings() respects that when it
    // brings back an older choice.
    const bool hasInspection = !project.inspection().insideBeams().empty();
    m_rbInspectionArea->setEnabled(hasInspection);
    m_rbSelectedArea->setEnabled(selectedArea.has_value());
    m_rbSelectedLine->setEnabled(selectedLineId >= 0);
    // The most specific choice wins: the selected line, then the selected area, then the
    // inspection area, then the entire survey.
    if (selectedLineId >= 0)
        m_rbSelectedLine->setChecked(true);
    else if (selectedArea)
        m_rbSelectedArea->setChecked(true);
    else if (hasInspection)
        m_rbInspectionArea->setChecked(true);
    else
        m_rbEntireSurvey->setChecked(true);

    fillLineList(true);
    m_cmbSurveyLines->setEnabled(m_rbSelectedLines->isChecked());
    updateAreaSelectionGui();
    restoreSettings();
}

DiaFilterAdvanced::~DiaFilterAdvanced() = default;

void DiaFilterAdvanced::buildForm(const QString &activeFilterGroup)
{
    setObjectName(QStringLiteral("DiaFilterAdvanced"));
    setWindowTitle(tr("Filter Advanced"));
    setAccessibleDescription(tr("Filter Advanced"));
    setWindowIcon(QIcon(QStringLiteral(":/images/filter_advanced.png")));
    resize(432, 451);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);

    auto *areaBox = new QGroupBox(tr("Area Selection"), this);
    auto *areaGrid = new QGridLayout(areaBox);
    m_rbEntireSurvey = new QRadioButton(tr("Entire Survey"), areaBox);
    m_rbEntireSurvey->setObjectName(QStringLiteral("rbEntireSurvey"));
    m_rbInspectionArea = new QRadioButton(tr("Inspection Area"), areaBox);
    m_rbInspectionArea->setObjectName(QStringLiteral("rbInspectionArea"));
    m_rbSelectedArea = new QRadioButton(tr("Selected Area"), areaBox);
    m_rbSelectedArea->setObjectName(QStringLiteral("rbSelectedArea"));
    m_rbSelectedLine = new QRadioButton(tr("Selected Line"), areaBox);
    m_rbSelectedLine->setObjectName(QStringLiteral("rbSelectedLine"));
    areaGrid->addWidget(m_rbEntireSurvey, 0, 0);
    areaGrid->addWidget(m_rbInspectionArea, 0, 1);
    areaGrid->addWidget(m_rbSelectedArea, 1, 0);
    areaGrid->addWidget(m_rbSelectedLine, 1, 1);
    m_lbAreaName = new QLabel(tr("<Selected Area Name>"), areaBox);
    m_lbAreaName->setObjectName(QStringLiteral("lbAreaName"));
    m_lbAreaName->setIndent(20);
    areaGrid->addWidget(m_lbAreaName, 2, 0, 1, 2);
    layout->addWidget(areaBox);

    auto *pointBox = new QGroupBox(tr("Point Selection"), this);
    auto *pointLayout = new QVBoxLayout(pointBox);
    m_rbAllPoints = new QRadioButton(tr("All Points"), pointBox);
    m_rbAllPoints->setObjectName(QStringLiteral("rbAllPoints"));
    m_rbAllPoints->setChecked(true);
    pointLayout->addWidget(m_rbAllPoints);
    auto *linesRow = new QHBoxLayout;
    m_rbSelectedLines = new QRadioButton(tr("Only Line(s):"), pointBox);
    m_rbSelectedLines->setObjectName(QStringLiteral("rbSelectedLines"));
    m_cmbSurveyLines = new Tvl::Widgets::QCheckComboBox(pointBox);
    m_cmbSurveyLines->setObjectName(QStringLiteral("cmbSurveyLines"));
    m_cmbSurveyLines->setMaxVisibleItems(25);
    m_cmbSurveyLines->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    linesRow->addWidget(m_rbSelectedLines);
    linesRow->addWidget(m_cmbSurveyLines);
    pointLayout->addLayout(linesRow);
    layout->addWidget(pointBox);

    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(tr("Active Filter Group:"), this));
    m_lbFilterGroup = new QLabel(tr("<filterInfo>"), this);
    m_lbFilterGroup->setObjectName(QStringLiteral("lbFilterGroup"));
    m_lbFilterGroup->setText(activeFilterGroup);
    groupRow->addWidget(m_lbFilterGroup, 1);
    layout->addLayout(groupRow);
    layout->addStretch(1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Start Filtering"));
    ok->setToolTip(tr("Press to Start Filtering - ") + activeFilterGroup);
    layout->addWidget(m_buttons);

    // The pointers name this class's own accept() and reject(), which save the settings before
    // closing.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaFilterAdvanced::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaFilterAdvanced::reject);
    // clicked is emitted for user actions and not for setChecked(), so code that checks a button
    // has to call the update functions itself. The lambda drops the signal's checked argument,
    // which would otherwise arrive as bForceReload.
    for (QRadioButton *b : { m_rbAllPoints, m_rbSelectedLines })
        connect(b, &QRadioButton::clicked, this, [this] { updateFileSelectionGui(); });
    for (QRadioButton *b : { m_rbEntireSurvey, m_rbInspectionArea, m_rbSelectedArea,
             m_rbSelectedLine })
        connect(b, &QRadioButton::clicked, this, &DiaFilterAdvanced::updateAllGui);
}

// The numbers are also what saveSettings() stores, so changing them would alter the meaning of
// saved settings. radioOfMode() is the reverse.
int DiaFilterAdvanced::areaMode() const
{
    if (m_rbInspectionArea->isChecked())
        return 2;
    if (m_rbSelectedArea->isChecked())
        return 3;
    if (m_rbSelectedLine->isChecked())
        return 5;
    return 1;
}

QRadioButton *DiaFilterAdvanced::radioOfMode(int mode) const
{
    switch (mode) {
    case 2:
        return m_rbInspectionArea;
    case 3:
        return m_rbSelectedArea;
    case 5:
        return m_rbSelectedLine;
    // Covers mode 1 as well as any unknown number found in the settings.
    default:
        return m_rbEntireSurvey;
    }
}

// In mode 5 the result is the one selected line, whatever the list shows. An empty set under All
// Points means that lines are not restricted, not that none are wanted; accept() stops the case
// where Only Line(s) is checked without a line.
std::set<int> DiaFilterAdvanced::selectedLines() const
{
    if (areaMode() == 5)
        return { m_selectedLineId };
    if (m_rbAllPoints->isChecked())
        return {};
    return m_cmbSurveyLines->checkedItemIdSet();
}

void DiaFilterAdvanced::fillLineList(bool rebuild)
{
    // Read before clear(), so lines ticked earlier can be ticked again if the new area still lists
    // them.
    const std::set<int> remembered = m_cmbSurveyLines->checkedItemIdSet();
    m_cmbSurveyLines->clear();
    m_cmbSurveyLines->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_cmbSurveyLines->setNoneSelectedText(tr("None Selected"));
    // Without a rebuild the list holds no survey lines, which is the state used with All Points.
    if (!rebuild) {
        m_cmbSurveyLines->uncheckAll();
        return;
    }
    const int mode = areaMode();
    // The colour swatch is half as high as the combo box but at least 2 pixels.
    const int edge = std::max(2, m_cmbSurveyLines->height() / 2);
    int listed = 0;
    for (const SurveyLineEntry &line : m_lines) {
        // Mode 5 matches nothing here, because its line is already fixed.
        const bool matches = mode == 1 || (mode == 2 && line.inInspectionArea)
            || (mode == 3 && line.inSelectedArea);
        if (!matches)
            continue;
        const QString id = QString::number(line.fileId);
        m_cmbSurveyLines->addIconItem(surveyLineSwatch(m_fileColours(line.fileId), edge),
            line.name + QStringLiteral(" [ID:") + id + QStringLiteral("]"),
            QStringLiteral("[") + id + QStringLiteral("]"), line.fileId);
        if (line.fileId == m_selectedLineId) {
            // The entry just added is the last one; the line selected outside the dialog is shown
            // in bold.
            const int row = m_cmbSurveyLines->count() - 1;
            QFont bold = m_cmbSurveyLines->font();
            bold.setBold(true);
            m_cmbSurveyLines->setItemData(row, bold, Qt::FontRole);
        }
        ++listed;
    }
    // Gives for example "All Selected (3 Lines)"; 0 and 1 take the singular.
    m_cmbSurveyLines->setAllSelectedText(tr("All Selected") + QStringLiteral(" (")
        + QString::number(listed) + QStringLiteral(" ")
        + (listed < 2 ? tr("Line)") : tr("Lines)")));
    // With nothing ticked before, every listed line is ticked, so a user who switches to Only
    // Line(s) starts from the full set.
    if (!remembered.empty())
        m_cmbSurveyLines->setCheckedItemIdSet(remembered);
    else
        m_cmbSurveyLines->checkAll();
}

void DiaFilterAdvanced::updateAreaSelectionGui()
{
    const int mode = areaMode();
    if (mode == 3) {
        m_lbAreaName->setText(tr("Area:") + m_selectedAreaName);
    } else if (mode == 5) {
        Tvl::Sp::Index &index = m_project.getIndex();
        const auto entry = index.find(m_selectedLineId);
        // A line missing from the index gets an empty name, and the label still shows its ID.
        const QString name = entry == index.end()
            ? QString()
            : QFileInfo(index.getFilePath(entry)).completeBaseName();
        m_lbAreaName->setText(tr("Line:") + name + QStringLiteral(" [")
            + QString::number(m_selectedLineId) + QStringLiteral("]"));
    } else {
        m_lbAreaName->clear();
    }
    const bool linesAllowed = mode == 2 || mode == 3;
    // Lines can be chosen in modes 2 and 3. In the others the choice moves to All Points before
    // the button is disabled, or a disabled button would stay checked.
    if (!linesAllowed && m_rbSelectedLines->isChecked())
        m_rbAllPoints->setChecked(true);
    m_rbSelectedLines->setEnabled(linesAllowed);
}

// The order matters: the first call may switch to All Points, and the two lines after it read that
// button.
void DiaFilterAdvanced::updateAllGui()
{
    updateAreaSelectionGui();
    fillLineList(!m_rbAllPoints->isChecked());
    m_cmbSurveyLines->setEnabled(m_rbSelectedLines->isChecked());
}

void DiaFilterAdvanced::updateFileSelectionGui(bool bForceReload)
{
    fillLineList(!m_rbAllPoints->isChecked() || bForceReload);
    m_cmbSurveyLines->setEnabled(m_rbSelectedLines->isChecked());
}

void DiaFilterAdvanced::restoreSettings()
{
    QSettings settings;
    // saveSettings() writes the geometry each time, so a missing key means that nothing was saved
    // yet and the constructor's defaults stand.
    if (!settings.contains(QLatin1String(KeyGeometry)))
        return;
    restoreGeometry(settings.value(QLatin1String(KeyGeometry)).toByteArray());
    QRadioButton *last = radioOfMode(settings.value(QLatin1String(KeyLastMode), 1).toInt());
    // A saved mode 3 is ignored when no area is selected now; the constructor's default then
    // remains.
    if (last->isEnabled())
        last->setChecked(true);
    std::set<int> remembered;
    const int count = settings.value(QLatin1String(KeyLineCount), 0).toInt();
    // Keys are numbered from 1, as saveSettings() writes them.
    for (int i = 1; i <= count; ++i)
        remembered.insert(
            settings.value(QLatin1String(KeyLinePrefix) + QString::number(i)).toInt());
    // The line list is built for the restored mode before the remembered lines are checked.
    updateAreaSelectionGui();
    fillLineList(true);
    if (!remembered.empty()) {
        m_cmbSurveyLines->setCheckedItemIdSet(remembered);
        if (m_rbSelectedLines->isEnabled())
            m_rbSelectedLines->setChecked(true);
    } else {
        m_rbAllPoints->setChecked(true);
        // fillLineList() ticks all lines when none were ticked before, which has to be undone
        // here.
        m_cmbSurveyLines->uncheckAll();
    }
    updateAreaSelectionGui();
    // The list was built for the restored mode above: a refill would check every line when
    // none of the remembered ones is listed.
    if (m_rbAllPoints->isChecked())
        fillLineList(false);
    m_cmbSurveyLines->setEnabled(m_rbSelectedLines->isChecked());
}

// Saves the result of selectedLines(), so All Points is stored as a count of 0 and comes back as
// All Points. Keys left from a longer earlier list stay in the settings, but the count keeps them
// from being read.
void DiaFilterAdvanced::saveSettings() const
{
    QSettings settings;
    settings.setValue(QLatin1String(KeyGeometry), saveGeometry());
    settings.setValue(QLatin1String(KeyLastMode), areaMode());
    const std::set<int> lines = selectedLines();
    settings.setValue(QLatin1String(KeyLineCount), int(lines.size()));
    int i = 0;
    for (const int id : lines)
        settings.setValue(QLatin1String(KeyLinePrefix) + QString::number(++i), id);
}

void DiaFilterAdvanced::accept()
{
    // Stops here because an empty set from selectedLines() would read like All Points. The dialog
    // stays open and nothing is saved.
    if (m_rbSelectedLines->isChecked() && m_cmbSurveyLines->checkedItemIdSet().empty()) {
        m_prompt->inform(QMessageBox::Critical, tr("Filter Advanced"),
            tr("No Lines were selected for filtering."));
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaFilterAdvanced::reject()
{
    // Cancelling also stores the area and lines, so the next dialog opens with them.
    saveSettings();
    QDialog::reject();
}
