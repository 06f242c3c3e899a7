/*
 * Works out a height shift for each enabled file and hands the result over as a map from file id
 * to shift. The table is the working copy: fillTable creates a row per file, onAutoFit overwrites
 * the shift column, the user may edit it, and only accept parses it into m_shifts. A fit runs to
 * its end inside onAutoFit while the dialog is in its busy state, and setIdle brings back the
 * normal one.
 */
#include "gridtools/widgets/DiaFitHeight.h"

#include "gridtools/HeightFitCalculator.h"
#include "gridtools/HeightFitCalculatorRef.h"
#include "math/ScalarMath.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/QProgressBarEx.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {
const char *GeometryKey = "DiaFitHeight/geometry";
} // namespace

// Expects n to be 0 or more, because fmod keeps the sign of its first argument. For n = 3 the
// product 412.524 wraps to 52.524 and gives hue 52.
QColor DiaFitHeight::distinctColor(int n)
{
    // Hues a golden angle apart stay apart for many files.
    const int hue = int(std::fmod(n * 137.508, 360.0));
    // Low saturation at full brightness keeps the colour pale enough for the black id text that
    // fillTable puts on it.
    return QColor::fromHsv(hue, 90, 255);
}

DiaFitHeight::DiaFitHeight(bool referenceAvailable, SpatialAccessor &accessor, QWidget *parent)
    : QDialog(parent)
    , m_accessor(accessor)
    , m_referenceAvailable(referenceAvailable)
{
    setObjectName(QStringLiteral("DiaFitHeight"));
    resize(623, 621);
    setWindowIcon(QIcon(QStringLiteral(":/images/Surface-Spread.png")));
    setSizeGripEnabled(true);
    setWindowTitle(tr("Auto Height Fitting"));
    setAccessibleDescription(tr("Auto Height Fitting"));
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Overview"), this);
    group->setObjectName(QStringLiteral("gbOverview"));
    auto *grid = new QGridLayout(group);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("<html><head/><body><p>Press &quot;Auto Fit&quot; to determine automatically the optimal height shifts. Press &quot;Auto Fit to Reference&quot; to fit the heights to the refence layer. The values can be overruled in the table with manual values. [+=shift up, -=shift down, 0 = no shift].</p></body></html>"), group);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 2);
    m_table = new QTableWidget(group);
    m_table->setObjectName(QStringLiteral("tableHeightCor"));
    grid->addWidget(m_table, 1, 0, 1, 2);
    auto *row = new QHBoxLayout();
    m_autoFit = new QPushButton(tr("Auto Fit"), group);
    m_autoFit->setObjectName(QStringLiteral("btnAutoFit"));
    m_autoFit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_autoFitReference = new QPushButton(tr("Auto Fit to Reference"), group);
    m_autoFitReference->setObjectName(QStringLiteral("btnAutoFitReference"));
    m_copy = new QPushButton(tr("Copy Clipboard"), group);
    m_copy->setObjectName(QStringLiteral("btnCopyClipboard"));
    row->addWidget(m_autoFit);
    row->addWidget(m_autoFitReference);
    row->addWidget(m_copy);
    grid->addLayout(row, 2, 0);
    m_progress = new Tvl::Widgets::QProgressBarEx(group);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(m_progress, 2, 1);
    outer->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons);
    Tvl::Util::installColumnResizer(m_table);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaFitHeight::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaFitHeight::reject);
    // The clicked signal carries a bool that a direct connection would pass on as the reference
    // argument; the lambda drops it, so this button starts the pairwise fit.
    connect(m_autoFit, &QPushButton::clicked, this, [this]() { onAutoFit(); });
    connect(m_autoFitReference, &QPushButton::clicked, this, &DiaFitHeight::onAutoFitReference);
    connect(m_copy, &QPushButton::clicked, this, &DiaFitHeight::onCopyClipboard);
    fillTable();
    restoreGeometry(QSettings().value(GeometryKey).toByteArray());
    setIdle();
}

// Appends rows without clearing the table, so it is meant to run once, from the constructor. Each
// row gets an item in all three columns, and onAutoFit and accept rely on that when they use
// item().
void DiaFitHeight::fillTable()
{
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({tr("ID:"), tr("File Name"), tr("Height Shift")});
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tvl::Sp::Index &index = m_accessor.getIndex();
    for (const auto &entry : index.entries()) {
        if (!index.isFileEnabled(entry.first))
            continue;
        const int r = m_table->rowCount();
        m_table->insertRow(r);
        auto *id = new QTableWidgetItem(QString::number(entry.first));
        // The number is kept apart from the visible text. Later lookups read this role, so typing
        // over the ID cell does not move a shift to another file.
        id->setData(Qt::UserRole, entry.first);
        id->setForeground(QColor(Qt::black));
        id->setBackground(distinctColor(entry.first));
        m_table->setItem(r, 0, id);
        m_table->setItem(r, 1, new QTableWidgetItem(QString::fromStdWString(entry.second.name)));
        m_table->setItem(r, 2, new QTableWidgetItem(QStringLiteral("0.000")));
    }
}

void DiaFitHeight::setIdle()
{
    m_progress->hide();
    m_autoFit->setEnabled(true);
    m_copy->setEnabled(true);
    m_copy->show();
    m_autoFitReference->setEnabled(m_referenceAvailable);
}

// Both fit buttons are disabled for the run, so a click handled meanwhile cannot start a second
// fit.
void DiaFitHeight::onAutoFit(bool reference)
{
    m_progress->show();
    m_autoFit->setEnabled(false);
    m_autoFitReference->setEnabled(false);
    m_copy->setEnabled(false);
    m_copy->hide();
    // The emitter lives for one run only. Qt drops the connection when it is destroyed, so
    // repeated fits do not pile up cancel receivers.
    Tvl::AppUtil::ProgressEmitter emitter(m_progress);
    connect(m_progress, &Tvl::Widgets::QProgressBarEx::canceled, &emitter,
        &Tvl::AppUtil::ProgressEmitter::Cancel);
    std::unique_ptr<Tvl::Grid::HeightFitCalculatorBase> calculator;
    if (reference)
        calculator = std::make_unique<HeightFitCalculatorRef>(m_accessor);
    else
        calculator = std::make_unique<HeightFitCalculator>(m_accessor);
    const auto result = calculator->calculate(&emitter);
    // Comes before the result is judged, so that the early returns below also leave the dialog
    // usable. A cancelled or empty fit keeps the table as it was.
    setIdle();
    if (emitter.isCancelled())
        return;
    if (result.empty()) {
        QMessageBox::information(this, tr("Height Shift"),
            tr("No fitting results were calculated. Do the files overlap?\n"));
        return;
    }
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const int32_t id = m_table->item(r, 0)->data(Qt::UserRole).toInt();
        const auto it = result.find(id);
        // A file without a result is set to 0, which also replaces a value typed by hand. Shifts
        // are rounded to the three decimals shown: 0.12345 becomes 0.123, while 0.0004 becomes
        // 0.000 and is then no shift for accept.
        const double shift = it == result.end() ? 0.0 : Tvl::Math::round(it->second, 3);
        m_table->item(r, 2)->setText(QString::number(shift, 'f', 3));
    }
}

void DiaFitHeight::onAutoFitReference()
{
    onAutoFit(true);
}

void DiaFitHeight::onCopyClipboard()
{
    QString text;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList cells;
        // A missing item still gives an empty cell, so the columns stay aligned when the text is
        // pasted into a spreadsheet.
        for (int c = 0; c < m_table->columnCount(); ++c)
            cells << (m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
    QMessageBox::information(this, QString(), tr("Exported Table to Clipboard successfully\n"));
}

void DiaFitHeight::accept()
{
    // The map is rebuilt at each OK, so shifts taken over earlier do not linger.
    m_shifts.clear();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        bool ok = false;
        const double shift = m_table->item(r, 2)->text().toDouble(&ok);
        if (ok && shift != 0.0)
            m_shifts[m_table->item(r, 0)->data(Qt::UserRole).toInt()] = shift;
    }
    if (m_shifts.empty()) {
        QMessageBox::warning(this, tr("Height Shift"), tr("No Height shifts were selected."));
        return;
    }
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::accept();
}

void DiaFitHeight::reject()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::reject();
}
