#include "surveyconfig/widgets/widgetLaser.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/MountingAnglesClipboard.h"
#include "surveyconfig/widgets/PageForm.h"
#include "util/NumberText.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

enum eCorrectionMode
{
    ModeNone = 0,
    ModeSingle = 1,
    ModeTiltCorrection = 2,
    ModeTiltReplacement = 3
};

bool isTableMode(int mode)
{
    return mode == ModeTiltCorrection || mode == ModeTiltReplacement;
}

// A number from a cell; text that is no number reads as 0.
double cellNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

widgetLaser::widgetLaser(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetLaser"));
    auto *layout = new QVBoxLayout(this);
    const auto label = [](QWidget *box, const char *name, const QString &text) {
        auto *caption = new QLabel(text, box);
        if (name)
            caption->setObjectName(QLatin1String(name));
        return caption;
    };
    const auto toolButton = [](QWidget *box, const char *name, const char *icon, const QString &tip, int size) {
        auto *button = new QToolButton(box);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setToolTip(tip);
        button->setMinimumSize(size, size);
        return button;
    };

    auto *general = new QGroupBox(tr("Laser Scanner - General"), this);
    general->setObjectName(QStringLiteral("groupBox_2"));
    auto *generalGrid = new QGridLayout(general);
    m_edtName = new QLineEdit(general);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setToolTip(tr("Enter name of the system here"));
    m_lbUsed = label(general, "lbUsed", tr("State:"));
    m_cmbActive = new QComboBox(general);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_spLatency = numberBox(general, "spLatency", -100000.0, 100000.0, 1);
    m_spLatency->setToolTip(tr("Optionally apply a latency to the sysmtem data"));
    generalGrid->addWidget(label(general, "label_3", tr("Name:")), 0, 0);
    generalGrid->addWidget(m_edtName, 0, 1, 1, 2);
    generalGrid->addWidget(m_lbUsed, 1, 0);
    generalGrid->addWidget(m_cmbActive, 1, 1, 1, 2);
    addUnitRow(generalGrid, 2, tr("Latency:"), m_spLatency, tr("[msec]"));
    generalGrid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto *scanner = new QGroupBox(tr("Scanner Setup"), this);
    scanner->setObjectName(QStringLiteral("groupBox"));
    auto *scannerGrid = new QGridLayout(scanner);
    m_cmbLocation = new QComboBox(scanner);
    m_cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    m_cmbLocation->setToolTip(tr("Offset Location on Vehicle that represents the reference point of the scanner"));
    m_spRoll = numberBox(scanner, "spRoll", -359.999, 359.999, 3);
    m_spRoll->setToolTip(tr("Roll mounting offset of scanner (port-starboard direction)"));
    m_spPitch = numberBox(scanner, "spPitch", -359.999, 359.999, 3);
    m_spPitch->setToolTip(tr("Pitch mounting offset of scanner (fwd-aft direction)"));
    m_spHeading = numberBox(scanner, "spHeading", -359.999, 359.99, 3);
    m_spHeading->setToolTip(tr("Heading (yaw) offset of scanner"));
    m_btnCopyMountingAngles = toolButton(scanner, "btnCopyMountingAngles", ":/images/angle-copy.png",
        tr("Copy transducer mounting angles"), 40);
    m_btnPasteMountingAngles = toolButton(scanner, "btnPasteMountingAngles", ":/images/angle-paste.png",
        tr("Paste transducer mounting angles"), 40);
    scannerGrid->addWidget(label(scanner, nullptr, tr("Reference Offset Location:")), 0, 0);
    scannerGrid->addWidget(m_cmbLocation, 0, 1, 1, 2);
    addUnitRow(scannerGrid, 1, tr("Roll Offset:"), m_spRoll, tr("[deg]"));
    addUnitRow(scannerGrid, 2, tr("Pitch Offset:"), m_spPitch, tr("[deg]"));
    addUnitRow(scannerGrid, 3, tr("Heading Offset:"), m_spHeading, tr("[deg]"));
    auto *clipboardRow = new QHBoxLayout;
    clipboardRow->addWidget(m_btnCopyMountingAngles);
    clipboardRow->addWidget(m_btnPasteMountingAngles);
    clipboardRow->addStretch();
    scannerGrid->addLayout(clipboardRow, 4, 0, 1, 3);
    scannerGrid->setColumnStretch(1, 1);
    layout->addWidget(scanner);

    auto *corrections = new QGroupBox(tr("Beam Corrections"), this);
    corrections->setObjectName(QStringLiteral("gbBeamCorrections"));
    auto *correctionsLayout = new QVBoxLayout(corrections);
    auto *modeRow = new QHBoxLayout;
    m_cmbCorrectionMode = new QComboBox(corrections);
    m_cmbCorrectionMode->setObjectName(QStringLiteral("cmbCorrectionMode"));
    m_cmbCorrectionMode->setToolTip(
        tr("Mode to apply (optional) beam corrections, choose none, from table or single value"));
    modeRow->addWidget(label(corrections, nullptr, tr("Mode:")));
    modeRow->addWidget(m_cmbCorrectionMode, 1);
    correctionsLayout->addLayout(modeRow);
    m_stackedWidget = new QStackedWidget(corrections);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    auto *single = new QWidget(m_stackedWidget);
    single->setObjectName(QStringLiteral("pageSingleCorrection"));
    auto *singleGrid = new QGridLayout(single);
    m_spBeamAngleCmO = numberBox(single, "spBeamAngleCmO", -360.0, 360.0, 4);
    m_spTiltAngleCmO = numberBox(single, "spTiltAngleCmO", -360.0, 360.0, 4);
    m_spRangeCmO = numberBox(single, "spRangeCmO", -99999.0, 99999.0, 4);
    addUnitRow(singleGrid, 0, tr("Beam Angle C-O:"), m_spBeamAngleCmO, tr("[deg]"));
    addUnitRow(singleGrid, 1, tr("Tilt Angle C-O:"), m_spTiltAngleCmO, tr("[deg]"));
    addUnitRow(singleGrid, 2, tr("Range C-O:"), m_spRangeCmO, tr("[m]"));
    singleGrid->setRowStretch(3, 1);
    singleGrid->setColumnStretch(1, 1);
    auto *tablePage = new QWidget(m_stackedWidget);
    tablePage->setObjectName(QStringLiteral("pageCorrectionTable"));
    auto *tableRow = new QHBoxLayout(tablePage);
    m_tableCorrections = new QTableWidget(tablePage);
    m_tableCorrections->setObjectName(QStringLiteral("tableCorrections"));
    m_tableCorrections->setAlternatingRowColors(true);
    m_tableCorrections->setColumnCount(4);
    m_btnAddCorrection = toolButton(tablePage, "btnAddCorrection", ":/images/edit-add-2.png",
        tr("Add a new entry to the table"), 32);
    m_btnRemoveCorrection = toolButton(tablePage, "btnRemoveCorrection", ":/images/dialog-close.png",
        tr("Remove selected entry from table"), 32);
    m_btnCloneCorrection = toolButton(tablePage, "btnCloneCorrection", ":/images/edit-copy-5.png",
        tr("Clone the selected entry and add it to the table"), 32);
    m_btnImport = toolButton(tablePage, "btnImport", ":/images/go-down.png",
        tr("Import info from laser scanner correction file (e.g. XML)"), 32);
    auto *buttons = new QVBoxLayout;
    for (QToolButton *button : { m_btnAddCorrection, m_btnRemoveCorrection, m_btnCloneCorrection, m_btnImport })
        buttons->addWidget(button);
    buttons->addStretch();
    tableRow->addWidget(m_tableCorrections, 1);
    tableRow->addLayout(buttons);
    m_stackedWidget->addWidget(single);
    m_stackedWidget->addWidget(tablePage);
    correctionsLayout->addWidget(m_stackedWidget);
    layout->addWidget(corrections, 1);

    QWidget *order[] = { m_edtName, m_cmbActive, m_spLatency, m_cmbLocation, m_spRoll, m_spPitch,
        m_spHeading, m_cmbCorrectionMode, m_spBeamAngleCmO, m_spTiltAngleCmO, m_spRangeCmO,
        m_tableCorrections, m_btnAddCorrection, m_btnRemoveCorrection, m_btnCloneCorrection, m_btnImport };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_monitor.addWidget(this);
    m_cmbCorrectionMode->addItem(tr("No Corrections"), ModeNone);
    m_cmbCorrectionMode->addItem(tr("Single Correction for All Beams"), ModeSingle);
    m_cmbCorrectionMode->addItem(tr("Beam Table - Tilt Angle Correction"), ModeTiltCorrection);
    m_cmbCorrectionMode->addItem(tr("Beam Table - Tilt Angle Replacement"), ModeTiltReplacement);
    m_cmbCorrectionMode->setCurrentIndex(-1);
    connect(m_cmbCorrectionMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &widgetLaser::onModeChanged);
    updateCorrectionControls();

    connect(m_btnCopyMountingAngles, &QToolButton::clicked, this, &widgetLaser::copyMountingAngles);
    connect(m_btnPasteMountingAngles, &QToolButton::clicked, this, &widgetLaser::pasteMountingAngles);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &widgetLaser::updatePasteButton);
    connect(m_tableCorrections, &QTableWidget::itemSelectionChanged, this, &widgetLaser::updateCorrectionControls);
    connect(m_tableCorrections, &QTableWidget::cellChanged, this, &widgetLaser::onCellChanged);
    connect(m_btnAddCorrection, &QToolButton::clicked, this, [this] { addCorrection(false); });
    connect(m_btnRemoveCorrection, &QToolButton::clicked, this, &widgetLaser::removeCorrection);
    connect(m_btnCloneCorrection, &QToolButton::clicked, this, [this] { addCorrection(true); });
    connect(m_btnImport, &QToolButton::clicked, this, &widgetLaser::importCorrections);
}

widgetLaser::~widgetLaser() = default;

QString widgetLaser::pageTitle()
{
    return m_edtName->text();
}

void widgetLaser::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemLaser *>(item);
    if (!system)
        return;
    m_system = *system;
    load();
}

void widgetLaser::load()
{
    m_monitor.setSuspended(true);
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    m_spHeading->setValue(m_system.getMountingHeading());
    m_spPitch->setValue(m_system.getMountingPitch());
    m_spRoll->setValue(m_system.getMountingRoll());
    const LaserBeamCorrections &corrections = m_system.getBeamCorrections();
    {
        const QSignalBlocker blocker(m_cmbCorrectionMode);
        const int index = m_cmbCorrectionMode->findData(corrections.mode);
        m_cmbCorrectionMode->setCurrentIndex(index >= 0 ? index : 0);
    }
    if (corrections.mode <= ModeSingle) {
        const LaserBeamCorrection first = corrections.firstCorrection();
        m_spBeamAngleCmO->setValue(first.beamAngleCor);
        m_spTiltAngleCmO->setValue(first.tiltAngleCor);
        m_spRangeCmO->setValue(first.rangeCor);
    }
    m_shownModeIndex = m_cmbCorrectionMode->currentIndex();
    m_shownCorrections[0] = m_spBeamAngleCmO->value();
    m_shownCorrections[1] = m_spTiltAngleCmO->value();
    m_shownCorrections[2] = m_spRangeCmO->value();
    onModeChanged();
    updatePasteButton();
    m_monitor.setSuspended(false);
}

void widgetLaser::onModeChanged()
{
    const int mode = m_cmbCorrectionMode->currentIndex() >= 0 ? m_cmbCorrectionMode->currentData().toInt() : 0;
    m_stackedWidget->setCurrentIndex(isTableMode(mode) ? 1 : 0);
    updateCorrectionControls();
    fillCorrectionTable();
}

void widgetLaser::updateCorrectionControls()
{
    const bool selected = selectedRow() >= 0;
    m_btnRemoveCorrection->setEnabled(selected);
    m_btnCloneCorrection->setEnabled(selected);
    const int mode = m_cmbCorrectionMode->currentIndex() >= 0 ? m_cmbCorrectionMode->currentData().toInt() : 0;
    m_stackedWidget->setEnabled(mode != ModeNone);
}

int widgetLaser::selectedRow() const
{
    const QList<QTableWidgetItem *> items = m_tableCorrections->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

int widgetLaser::selectedBeamId() const
{
    const int row = selectedRow();
    const QTableWidgetItem *cell = row >= 0 ? m_tableCorrections->item(row, 0) : nullptr;
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

void widgetLaser::selectRow(int row)
{
    if (row >= 0 && row < m_tableCorrections->rowCount())
        m_tableCorrections->selectRow(row);
}

void widgetLaser::fillCorrectionTable()
{
    const QSignalBlocker blocker(m_tableCorrections);
    const int remembered = selectedRow();
    const LaserBeamCorrections &corrections = m_system.getBeamCorrections();
    m_tableCorrections->clearContents();
    m_tableCorrections->setRowCount(static_cast<int>(corrections.entries.size()));
    const QString delta = QString(QChar(0x0394));
    const QString degree = QString(QChar(0x00B0));
    m_tableCorrections->setHorizontalHeaderLabels({ tr("Beam ID"),
        delta + tr("Beam Angle[") + degree + QStringLiteral("]"),
        (corrections.mode == ModeTiltReplacement ? QString() : delta) + tr("Tilt Angle[") + degree
            + QStringLiteral("]"),
        delta + tr("Range[m]") });
    m_tableCorrections->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableCorrections->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableCorrections->horizontalHeader()->setStretchLastSection(true);
    int row = 0;
    for (const auto &[beamId, entry] : corrections.entries) {
        const QString texts[] = { QString::number(beamId), Util::numberTextTrimmed(entry.beamAngleCor, 3, 10),
            Util::numberTextTrimmed(entry.tiltAngleCor, 3, 10), Util::numberTextTrimmed(entry.rangeCor, 3, 10) };
        for (int column = 0; column < 4; ++column) {
            auto *cell = new QTableWidgetItem(texts[column]);
            cell->setTextAlignment(Qt::AlignCenter);
            if (column == 0)
                cell->setData(Qt::UserRole, beamId);
            m_tableCorrections->setItem(row, column, cell);
        }
        ++row;
    }
    m_tableCorrections->resizeColumnsToContents();
    if (m_tableCorrections->rowCount() > 0)
        selectRow(0);
    selectRow(remembered);
    updateCorrectionControls();
}

void widgetLaser::store(SystemLaser &system)
{
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    // Only changed angles are set: each setter aligns the receiver with the transmitter.
    if (m_spHeading->value() != m_system.getMountingHeading())
        m_system.setMountingHeading(m_spHeading->value());
    if (m_spPitch->value() != m_system.getMountingPitch())
        m_system.setMountingPitch(m_spPitch->value());
    if (m_spRoll->value() != m_system.getMountingRoll())
        m_system.setMountingRoll(m_spRoll->value());
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());

    const int mode = m_cmbCorrectionMode->currentIndex() >= 0 ? m_cmbCorrectionMode->currentData().toInt() : 0;
    // The table modes edit the copy's table directly; the other modes keep the loaded
    // corrections while the mode and the three boxes show what load put there.
    const bool untouched = m_cmbCorrectionMode->currentIndex() == m_shownModeIndex
        && (isTableMode(mode)
            || (m_spBeamAngleCmO->value() == m_shownCorrections[0]
                && m_spTiltAngleCmO->value() == m_shownCorrections[1]
                && m_spRangeCmO->value() == m_shownCorrections[2]));
    if (!untouched) {
        LaserBeamCorrections corrections;
        corrections.mode = mode;
        corrections.correctionEnabled = mode != ModeNone ? 1 : 0;
        if (mode == ModeSingle) {
            LaserBeamCorrection entry;
            entry.beamId = 1;
            entry.beamAngleCor = m_spBeamAngleCmO->value();
            entry.tiltAngleCor = m_spTiltAngleCmO->value();
            entry.rangeCor = m_spRangeCmO->value();
            corrections.setEntry(entry);
        } else if (isTableMode(mode)) {
            const std::map<int32_t, LaserBeamCorrection> &shown = m_system.getBeamCorrections().entries;
            for (int row = 0; row < m_tableCorrections->rowCount(); ++row) {
                const auto text = [this, row](int column) {
                    const QTableWidgetItem *cell = m_tableCorrections->item(row, column);
                    return cell ? cell->text() : QString();
                };
                LaserBeamCorrection entry;
                entry.beamId = text(0).trimmed().toInt();
                const auto known = shown.find(entry.beamId);
                // A row that shows its entry gives the entry's exact values.
                if (known != shown.end() && Util::numberTextTrimmed(known->second.beamAngleCor, 3, 10) == text(1)
                    && Util::numberTextTrimmed(known->second.tiltAngleCor, 3, 10) == text(2)
                    && Util::numberTextTrimmed(known->second.rangeCor, 3, 10) == text(3)) {
                    entry = known->second;
                } else {
                    entry.beamAngleCor = cellNumber(text(1));
                    entry.tiltAngleCor = cellNumber(text(2));
                    entry.rangeCor = cellNumber(text(3));
                }
                corrections.setEntry(entry);
            }
        }
        m_system.getBeamCorrections() = corrections;
        m_shownModeIndex = m_cmbCorrectionMode->currentIndex();
        m_shownCorrections[0] = m_spBeamAngleCmO->value();
        m_shownCorrections[1] = m_spTiltAngleCmO->value();
        m_shownCorrections[2] = m_spRangeCmO->value();
    }
    if (&system != &m_system)
        system = m_system;
}

void widgetLaser::storeItem(ConfigBase *item)
{
    if (auto *system = dynamic_cast<SystemLaser *>(item))
        store(*system);
}

void widgetLaser::addCorrection(bool clone)
{
    store(m_system);
    LaserBeamCorrections &corrections = m_system.getBeamCorrections();
    const auto selected = corrections.entries.find(selectedBeamId());
    if (clone && selected == corrections.entries.end())
        return;
    LaserBeamCorrection entry = selected != corrections.entries.end() ? selected->second : LaserBeamCorrection();
    entry.beamId = corrections.maxBeamId() + 1;
    corrections.setEntry(entry);
    load();
    selectRow(m_tableCorrections->rowCount() - 1);
}

void widgetLaser::removeCorrection()
{
    const int beamId = selectedBeamId();
    const int row = selectedRow();
    m_system.getBeamCorrections().entries.erase(beamId);
    load();
    selectRow(std::min(row, m_tableCorrections->rowCount() - 1));
}

void widgetLaser::onCellChanged(int row, int column)
{
    const QTableWidgetItem *idCell = m_tableCorrections->item(row, 0);
    const QTableWidgetItem *edited = m_tableCorrections->item(row, column);
    LaserBeamCorrections &corrections = m_system.getBeamCorrections();
    const auto found = idCell ? corrections.entries.find(idCell->data(Qt::UserRole).toInt()) : corrections.entries.end();
    if (found == corrections.entries.end() || !edited) {
        fillCorrectionTable();
        return;
    }
    LaserBeamCorrection entry = found->second;
    const QString text = edited->text();
    if (!text.isEmpty()) {
        const double value = cellNumber(text);
        switch (column) {
        case 0:
            entry.beamId = std::max(1, static_cast<int>(std::trunc(value)));
            break;
        case 1:
            entry.beamAngleCor = value;
            break;
        case 2:
            entry.tiltAngleCor = value;
            break;
        case 3:
            entry.rangeCor = value;
            break;
        default:
            break;
        }
    }
    corrections.setEntry(entry);
    fillCorrectionTable();
}

void widgetLaser::importCorrections()
{
    const QString title = tr("Select a Beam Correction Table");
    const QString filter = QStringLiteral("[ID,TiltAngle,BeamAngle,Range] (*.csv)");
    QString chosen;
    if (m_chooseFile) {
        chosen = m_chooseFile(title, m_lastImportFile, filter);
    } else {
        QString selectedFilter = filter;
        chosen = QFileDialog::getOpenFileName(this, title, m_lastImportFile, filter, &selectedFilter);
    }
    if (chosen.isEmpty())
        return;
    if (m_system.getBeamCorrections().importFile(chosen))
        QMessageBox::information(this, tr("Corrections"), tr("Imported CSV File OK"), QMessageBox::Ok);
    else
        QMessageBox::critical(this, tr("Corrections"), tr("Failed to read correction file, is the format valid?"),
            QMessageBox::Ok);
    load();
    m_lastImportFile = chosen;
}

void widgetLaser::copyMountingAngles()
{
    SystemLaser copy;
    store(copy);
    copySystemToClipboard(copy);
}

void widgetLaser::pasteMountingAngles()
{
    SystemLaser target;
    store(target);
    sMountingAngles tx;
    sMountingAngles rx;
    if (!clipboardMountingAngles(tx, rx)) {
        reportMountingPaste(this, false, false);
        return;
    }
    target.getHead().setTxMounting(tx);
    target.getHead().setRxMounting(rx);
    m_system = target;
    load();
    reportMountingPaste(this, true, false);
}

void widgetLaser::updatePasteButton()
{
    sMountingAngles tx;
    sMountingAngles rx;
    m_btnPasteMountingAngles->setEnabled(clipboardMountingAngles(tx, rx));
}

} // namespace Tvl::SurveyConfigWidgets
