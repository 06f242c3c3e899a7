/*
 * Lets the user build one planned line from a recorded survey line by choosing the recording,
 * system, track, overlap and vertex limit. The constructor takes its own list of the recordings,
 * fills the combo boxes, restores the saved choices and then adjusts what is enabled. Combo rows
 * carry numbers as item data, and createdLine() passes these to a CoverageLineBuilder. No line is
 * made on accept: createdLine() works from the current widget state each time it is called.
 */
#include "lineplanning/DiaCreateLineByCoverage.h"

#include "lineplanning/CoverageLineBuilder.h"
#include "lineplanning/LinePlanningHandling.h"
#include "planning/widgets/DialogGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString settingsGroup = QStringLiteral("DiaCreateLineByCoverage");

template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// An unknown value selects the first row, so a saved id that is absent now still leaves a valid
// choice.
void selectData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

// QVariant gives an empty pointer when it holds another type, so callers must test the result
// before using it.
MbeLineCoverage_Ptr recordOf(const QVariant &record)
{
    return record.value<MbeLineCoverage_Ptr>();
}

} // namespace

// The list of records is held by value, so the indexes stored in the rows of m_lines stay valid
// while the dialog is open, whatever the service does to its own list.
DiaCreateLineByCoverage::DiaCreateLineByCoverage(QWidget *parent, LinePlanningHandling *service)
    : QDialog(parent)
    , m_records((service ? service : &LinePlanningHandling::instance())->coverageRecords())
{
    setObjectName(QStringLiteral("DiaCreateLineByCoverage"));
    setWindowTitle(tr("Create Line By Coverage"));
    resize(470, 522);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *source = new QGroupBox(tr("Source Track"), this);
    auto *sourceLayout = new QFormLayout(source);
    m_lines = named(new QComboBox(source), QStringLiteral("cmbLines"));
    m_system = named(new QComboBox(source), QStringLiteral("cmbSystem"));
    m_location = named(new QComboBox(source), QStringLiteral("cmbLocation"));
    sourceLayout->addRow(tr("Surveyed Line:"), m_lines);
    sourceLayout->addRow(tr("System:"), m_system);
    sourceLayout->addRow(tr("Location:"), m_location);
    layout->addWidget(source);

    m_offset = named(new QGroupBox(tr("Apply Offset"), this), QStringLiteral("gbOffset"));
    m_offset->setCheckable(true);
    auto *offsetLayout = new QFormLayout(m_offset);
    m_offsetMode = named(new QComboBox(m_offset), QStringLiteral("cmbOffsetMode"));
    m_overlap = named(new QComboBox(m_offset), QStringLiteral("cmbOffset"));
    offsetLayout->addRow(tr("Mode:             "), m_offsetMode);
    offsetLayout->addRow(tr("Offset:"), m_overlap);
    layout->addWidget(m_offset);

    auto *options = new QGroupBox(tr("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    m_reverse
        = named(new QCheckBox(tr("Reverse Bearing"), options), QStringLiteral("cbReverseBearing"));
    m_reduce = named(
        new QCheckBox(tr("Reduce Vertex Count:"), options), QStringLiteral("cbReduceVertexCount"));
    m_vertexCount = named(new QComboBox(options), QStringLiteral("cmbReduceVertexCount"));
    optionsLayout->addWidget(m_reverse);
    auto *reduceRow = new QHBoxLayout;
    reduceRow->addWidget(m_reduce);
    reduceRow->addWidget(m_vertexCount, 1);
    optionsLayout->addLayout(reduceRow);
    layout->addWidget(options);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    m_create = buttons->button(QDialogButtonBox::Ok);
    m_create->setText(tr("Create Line"));
    layout->addWidget(buttons);
    QWidget *order[] = { m_lines, m_system, m_location, m_offsetMode, m_overlap, m_reverse,
        m_reduce, m_vertexCount };
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaCreateLineByCoverage::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaCreateLineByCoverage::reject);
    connect(m_reduce, &QCheckBox::clicked, this, &DiaCreateLineByCoverage::updateEnabled);
    // Adding the first location in fillCombos() already fires this signal, so each widget that
    // updateEnabled() touches must exist by now. qOverload picks the form of the signal that
    // carries the index.
    connect(m_location, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaCreateLineByCoverage::updateEnabled);

    // Saved values are searched among the rows, so filling comes before reading, and the enabled
    // states depend on both.
    fillCombos();
    readSettings();
    updateEnabled();
    if (m_records.isEmpty()) {
        // The delay lets the constructor return and the dialog appear before the message box
        // blocks. With this as context the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(250, this, [this] {
            QMessageBox::critical(
                this, QString(), tr("There are no survey line recordings available."));
        });
    }
}

DiaCreateLineByCoverage::~DiaCreateLineByCoverage() = default;

void DiaCreateLineByCoverage::fillCombos()
{
    for (int k = 0; k < m_records.size(); ++k) {
        const MbeLineCoverage_Ptr record = recordOf(m_records[k]);
        // The item data is the index into m_records. An empty record still gets a row, with a
        // blank name. baseName() cuts at the first dot, so "0012.a.b" shows as "0012".
        m_lines->addItem(record ? QFileInfo(record->fileName).baseName() : QString(), k);
    }
    // Preselects the newest recording. Without records this sets -1, which means no selection.
    m_lines->setCurrentIndex(m_lines->count() - 1);
    // From the most recent recording only; another choice does not refill it.
    if (!m_records.isEmpty()) {
        if (const MbeLineCoverage_Ptr record = recordOf(m_records.last())) {
            for (const MbeLineCoverageEntry &entry : record->entries)
                m_system->addItem(entry.systemName, entry.systemId);
        }
    }
    // The numbers 0, 1 and 2 are the values of CoverageLineBuilder::Side and go to makeLine()
    // unchanged, so both places must change together.
    m_location->addItem(tr("Transducer"), 0);
    m_location->addItem(tr("Outer Beam - Port"), 1);
    m_location->addItem(tr("Outer Beam - Starboard"), 2);
    // Each count lies above 3, the point from which makeLine() starts to thin. The smallest, 5,
    // asks for 3 smoothed points plus the two ends.
    for (const int n : { 5, 10, 20, 50, 100 })
        m_vertexCount->addItem(QStringLiteral("<= ") + QString::number(n) + tr(" vertices"), n);
    m_offsetMode->addItem(tr("Smart Overlap"), 0);
    for (int percent = 0; percent <= 90; percent += 5)
        m_overlap->addItem(QString::number(percent) + tr(" Percent Overlap"), percent);
    selectData(m_overlap, 15);
}

void DiaCreateLineByCoverage::readSettings()
{
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    selectData(m_system, settings.value(QStringLiteral("SelectedSystemID"), 0).toInt());
    selectData(m_location, settings.value(QStringLiteral("SelectedLocation"), 0).toInt());
    m_offset->setChecked(settings.value(QStringLiteral("UseOffset"), false).toBool());
    selectData(m_overlap, settings.value(QStringLiteral("OffsetOverlapPercentage"), 25).toInt());
    // The setting is a word, not a flag. A missing or unknown word leaves the reduction off.
    m_reduce->setChecked(settings.value(QStringLiteral("ReductionMethod")).toString()
        == QStringLiteral("VertexCount"));
    // The default 0 matches no row, so the first one, 5 vertices, is selected when nothing was
    // saved.
    selectData(m_vertexCount, settings.value(QStringLiteral("ReductionVertexCount"), 0).toInt());
    m_reverse->setChecked(settings.value(QStringLiteral("ReverseBearing"), false).toBool());
}

// Stores item data for system, location, overlap and vertex count, the same values that
// readSettings() searches for. The two must keep their key names alike.
void DiaCreateLineByCoverage::writeSettings() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("FileIndex"), m_lines->currentIndex());
    settings.setValue(QStringLiteral("SelectedSystemID"), m_system->currentData().toInt());
    settings.setValue(QStringLiteral("SelectedLocation"), m_location->currentData().toInt());
    settings.setValue(QStringLiteral("UseOffset"), m_offset->isChecked());
    settings.setValue(QStringLiteral("OffsetOverlapPercentage"), m_overlap->currentData().toInt());
    settings.setValue(QStringLiteral("ReductionMethod"),
        m_reduce->isChecked() ? QStringLiteral("VertexCount") : QStringLiteral("NotUsed"));
    settings.setValue(QStringLiteral("ReductionVertexCount"), m_vertexCount->currentData().toInt());
    settings.setValue(QStringLiteral("ReverseBearing"), m_reverse->isChecked());
}

void DiaCreateLineByCoverage::updateEnabled()
{
    m_vertexCount->setEnabled(m_reduce->isChecked());
    m_system->setEnabled(m_system->count() > 0);
    const bool transducer = m_location->currentData().toInt() == 0;
    // The transducer track has no side to move towards, so the offset is switched off as well as
    // greyed out. It stays off when the user goes back to an outer beam.
    if (transducer && m_offset->isChecked())
        m_offset->setChecked(false);
    m_offset->setEnabled(!transducer);
    m_create->setEnabled(!m_records.isEmpty());
}

Tvl::Planning::PlannedLine DiaCreateLineByCoverage::createdLine() const
{
    Tvl::Planning::PlannedLine line;
    if (!m_records.isEmpty()) {
        // Without a current row toInt() yields 0, a valid-looking index; the test for an empty
        // list above is what catches that case.
        const int index = m_lines->currentData().toInt();
        const MbeLineCoverage_Ptr record
            = index >= 0 && index < m_records.size() ? recordOf(m_records[index]) : nullptr;
        if (record) {
            // The builder only refers to the coverage, so record must stay in scope until
            // makeLine() has returned.
            const CoverageLineBuilder builder(*record);
            // The -1 for no reduction is below the thinning limit in makeLine() and so leaves the
            // vertices as they are. A system id that the recording lacks gives an empty line.
            line = builder.makeLine(m_system->currentData().toInt(),
                m_location->currentData().toInt(),
                m_offset->isChecked() ? m_overlap->currentData().toInt() : 0,
                m_reverse->isChecked(),
                m_reduce->isChecked() ? m_vertexCount->currentData().toInt() : -1);
        }
    }
    // Set on the empty line too, so a caller must look at the geometry, not the note, to see
    // whether a line was made.
    line.setNote(tr("By Mbe Coverage"));
    return line;
}

void DiaCreateLineByCoverage::accept()
{
    writeSettings();
    QDialog::accept();
}

// Saves the choices as accept() does, so a cancelled dialog opens the same way next time.
void DiaCreateLineByCoverage::reject()
{
    writeSettings();
    QDialog::reject();
}
