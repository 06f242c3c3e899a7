#include "dialogs/AlignPane.h"

#include "project/ProjectData.h"

#include "util/UnitCodes.h"
#include "util/widgets/ColumnResizer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QTableWidget>

namespace {

constexpr int columns = 8;
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

QString pairText(const sLinePair &pair)
{
    return QString::number(pair.nFileA + 1) + QStringLiteral(" - ") + QString::number(pair.nFileB + 1);
}

QDoubleSpinBox *angleSpin(int decimals, double range, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setDecimals(decimals);
    spin->setRange(-range, range);
    spin->setSingleStep(0.1);
    spin->setAlignment(centred);
    return spin;
}

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(centred);
    return label;
}

void sendResize(QTableWidget *table)
{
    QResizeEvent event(table->size(), table->size());
    QCoreApplication::sendEvent(table, &event);
}

} // namespace

AlignPane::AlignPane(const std::vector<sLinePair> &, const std::vector<CalCombi> &combinations,
    int nTransducerID, QWidget *parent)
    : QWidget(parent)
    , m_transducerId(nTransducerID)
{
    for (const CalCombi &c : combinations) {
        if (c.rollPair.nTransducerID == nTransducerID) {
            m_combinations.push_back(c);
            m_combinations.back().nCombiIndex = static_cast<int32_t>(m_combinations.size() - 1);
        }
    }
    setObjectName(QStringLiteral("AlignPane"));
    setWindowTitle(QStringLiteral("AlignPane"));
    auto *outer = new QGridLayout(this);
    outer->setSpacing(6);
    auto *angles = new QGroupBox(this);
    auto *grid = new QGridLayout(angles);
    grid->setSpacing(6);
    grid->addWidget(centredLabel(tr("Roll"), angles), 0, 2);
    grid->addWidget(centredLabel(tr("Pitch"), angles), 0, 4);
    grid->addWidget(centredLabel(tr("Heading"), angles), 0, 6);
    grid->addWidget(centredLabel(tr("Preset"), angles), 1, 0);
    m_presetRoll = centredLabel(QStringLiteral("0.00"), angles);
    m_presetPitch = centredLabel(QStringLiteral("0.00"), angles);
    m_presetHeading = centredLabel(QStringLiteral("0.00"), angles);
    grid->addWidget(m_presetRoll, 1, 2);
    grid->addWidget(m_presetPitch, 1, 4);
    grid->addWidget(m_presetHeading, 1, 6);
    m_lastLabel = new QLabel(tr("Last calibration:"), angles);
    m_lastLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_lastLabel, 1, 7);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 8);
    m_apply = new QPushButton(tr("Apply"), angles);
    grid->addWidget(m_apply, 2, 0);
    m_roll = angleSpin(3, 360.0, angles);
    m_pitch = angleSpin(2, 360.0, angles);
    m_heading = angleSpin(2, 720.0, angles);
    grid->addWidget(m_roll, 2, 2);
    grid->addWidget(m_pitch, 2, 4);
    grid->addWidget(m_heading, 2, 6);
    m_timeLabel = new QLabel(QStringLiteral("23-11-2015 12:24"), angles);
    m_timeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_timeLabel, 2, 7);
    outer->addWidget(angles, 0, 0);
    m_run = new QPushButton(tr("Run Calibration    "), this);
    outer->addWidget(m_run, 0, 1);
    auto *results = new QGroupBox(tr("Calibration Results"), this);
    auto *inner = new QGridLayout(results);
    inner->setSpacing(6);
    m_table = new QTableWidget(results);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    inner->addWidget(m_table, 0, 0);
    outer->addWidget(results, 1, 0, 1, 2);

    m_lastLabel->hide();
    m_timeLabel->hide();
    m_apply->setEnabled(false);
    for (QLabel *label : { m_presetRoll, m_presetPitch, m_presetHeading })
        label->setStyleSheet(
            QStringLiteral("QLabel { background-color : lightsteelblue; color black; }"));
    m_table->installEventFilter(new Tvl::Util::ColumnResizer(m_table));
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_run, &QPushButton::clicked, this, &AlignPane::onAlign);
    connect(m_apply, &QPushButton::clicked, this, &AlignPane::onApply);
    for (QDoubleSpinBox *spin : { m_roll, m_pitch, m_heading })
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &AlignPane::onControlsModified);
    connect(m_table, &QTableWidget::customContextMenuRequested, this, &AlignPane::showContextMenu);
}

AlignPane::~AlignPane() = default;

QString AlignPane::angleText(double value, int decimals) const
{
    return QString::number(value, 'f', decimals) + Tvl::Util::degreeSign();
}

void AlignPane::redrawTables()
{
    const QString delta = QString(QChar(0x0394));
    m_table->clear();
    m_table->clearSpans();
    m_table->setColumnCount(columns);
    m_table->setHorizontalHeaderLabels({ tr("Combi"), tr("Roll"), tr("Pitch"), tr("Hdg"),
        tr("Quality"), delta + tr("Roll"), delta + tr("Pitch"), delta + tr("Hdg") });
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    const int n = combinationCount();
    m_table->horizontalHeader()->setResizeContentsPrecision(n);
    if (n == 0) {
        m_table->setRowCount(1);
        auto *item = new QTableWidgetItem(tr("No Combinations Available"));
        item->setTextAlignment(centred);
        m_table->setItem(0, 0, item);
        m_table->setSpan(0, 0, 1, columns);
        sendResize(m_table);
        return;
    }
    m_table->setRowCount(n + 2);
    for (int i = 0; i < n; ++i) {
        const CalCombi &c = m_combinations[static_cast<std::size_t>(i)];
        const QString texts[columns] = { QString::number(i + 1), pairText(c.rollPair),
            pairText(c.pitchPair), pairText(c.headingPair), {}, {}, {}, {} };
        for (int col = 0; col < columns; ++col) {
            auto *item = new QTableWidgetItem(texts[col]);
            item->setTextAlignment(centred);
            m_table->setItem(i, col, item);
        }
    }
    for (int row = n; row < n + 2; ++row) {
        for (int col = 0; col < columns; ++col) {
            auto *item = new QTableWidgetItem();
            QFont font = item->font();
            font.setWeight(75);
            item->setFont(font);
            item->setBackground(QColor(255, 255, 0, 64));
            item->setTextAlignment(col == 4 ? Qt::AlignRight | Qt::AlignVCenter : centred);
            m_table->setItem(row, col, item);
        }
        m_table->setSpan(row, 0, 1, 4);
        m_table->hideRow(row);
    }
    m_table->item(n, 0)->setText(tr("ADVISED MOUNTING ANGLES"));
    m_table->item(n, 4)->setText(tr("Average"));
    m_table->item(n + 1, 4)->setText(tr("SDEV"));
    sendResize(m_table);
}

void AlignPane::setMountingAngles(Tvl::Math::sRotationDef angles, QDateTime time)
{
    const int decimals = angleDecimals();
    m_roll->setDecimals(3);
    m_pitch->setDecimals(decimals);
    m_heading->setDecimals(decimals);
    m_roll->setValue(angles.roll);
    m_pitch->setValue(angles.pitch);
    m_heading->setValue(angles.heading);
    if (!time.isValid()) {
        m_timeLabel->clear();
        m_timeLabel->hide();
        m_lastLabel->hide();
        return;
    }
    m_timeLabel->setText(time.toString(time.date() == QDate::currentDate()
            ? QStringLiteral("hh:mm:ss")
            : QStringLiteral("dd-MM-yyyy hh:mm:ss")));
    m_timeLabel->show();
    m_lastLabel->show();
}

void AlignPane::setPresetMountingAngles(Tvl::Math::sRotationDef angles)
{
    const int decimals = angleDecimals();
    m_presetRoll->setText(QString::number(angles.roll, 'f', 3));
    m_presetPitch->setText(QString::number(angles.pitch, 'f', decimals));
    m_presetHeading->setText(QString::number(angles.heading, 'f', decimals));
}

void AlignPane::clearCombiTableResults()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QTableWidgetItem *item = m_table->item(row, 0))
            item->setIcon(QIcon());
    }
    m_lastLabel->hide();
    m_timeLabel->hide();
    const int n = combinationCount();
    if (n > 0) {
        m_table->hideRow(n);
        m_table->hideRow(n + 1);
    }
}

void AlignPane::updateCombiTableResults(sCalibrationResult update, bool bSetMountingAngles)
{
    const int n = combinationCount();
    if (n == 0 || m_table->rowCount() < n + 2)
        return;
    const int decimals = angleDecimals();
    const auto set = [this](int row, int col, const QString &text) {
        if (QTableWidgetItem *item = m_table->item(row, col))
            item->setText(text);
    };
    if (update.nIndex == -1) {
        if (bSetMountingAngles)
            setMountingAngles({ update.dPitch, update.dRoll, update.dHeading, 0 }, update.time);
        set(n, 5, angleText(update.dRoll, 3));
        set(n, 6, angleText(update.dPitch, decimals));
        set(n, 7, angleText(update.dHeading, decimals));
        set(n + 1, 5, angleText(update.dRollStDev, 3));
        set(n + 1, 6, angleText(update.dPitchStDev, decimals));
        set(n + 1, 7, angleText(update.dHeadingStDev, decimals));
        m_table->showRow(n);
        m_table->showRow(n + 1);
    } else {
        int row = -1;
        for (int i = 0; i < n; ++i) {
            if (m_combinations[static_cast<std::size_t>(i)].nCombiIndex == update.nIndex)
                row = i;
        }
        if (row < 0)
            return;
        const double quality
            = (update.dPitchQuality + update.dRollQuality + update.dHeadingQuality) / 3.0;
        set(row, 4, quality == 0.0 ? tr("No Data!") : QString::number(quality, 'f', 3));
        set(row, 5, angleText(update.dRoll, 3));
        set(row, 6, angleText(update.dPitch, decimals));
        set(row, 7, angleText(update.dHeading, decimals));
        m_table->scrollToItem(m_table->item(row, 0));
        m_table->item(row, 0)->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    sendResize(m_table);
}

void AlignPane::enableControls(bool bEnableCalButton, bool bEnableApplyButton, bool bEnableAngleSpins)
{
    m_run->setEnabled(bEnableCalButton);
    m_apply->setEnabled(bEnableApplyButton);
    for (QDoubleSpinBox *spin : { m_roll, m_pitch, m_heading })
        spin->setEnabled(bEnableAngleSpins);
}

bool AlignPane::isTableFilled() const
{
    return combinationCount() > 0;
}

void AlignPane::onApply()
{
    m_apply->setEnabled(false);
    Tvl::Math::sRotationDef rotation { m_pitch->value(), m_roll->value(), m_heading->value(), 0 };
    emit onApplyClicked(m_transducerId, rotation);
}

void AlignPane::onAlign()
{
    emit onAlignClicked(m_transducerId);
}

void AlignPane::onControlsModified()
{
    m_apply->setEnabled(true);
}

void AlignPane::applyIfModified()
{
    if (m_apply->isEnabled())
        onApply();
}

void AlignPane::onApplyCombi()
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return;
    int row = selected.last()->row();
    if (row == combinationCount() + 1)
        row = combinationCount();
    const auto value = [this, row](int col) {
        QTableWidgetItem *item = m_table->item(row, col);
        QString text = item ? item->text() : QString();
        return text.remove(Tvl::Util::degreeSign()).toDouble();
    };
    m_roll->setValue(value(5));
    m_pitch->setValue(value(6));
    m_heading->setValue(value(7));
    onApply();
}

void AlignPane::showContextMenu(const QPoint &position)
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (!m_run->isEnabled() || selected.isEmpty() || selected.last()->text().isEmpty())
        return;
    const int row = selected.last()->row();
    QMenu menu(this);
    const QString text = row < combinationCount()
        ? tr("Apply Result of Combi ") + QString::number(row + 1)
        : tr("Apply Average Result");
    QAction *apply = menu.addAction(text);
    connect(apply, &QAction::triggered, this, &AlignPane::onApplyCombi);
    menu.exec(m_table->viewport()->mapToGlobal(position));
}
