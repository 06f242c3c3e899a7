#include "DiaEditWLCorTable.h"

#include "util/CNumber.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace {

QString geometryKey()
{
    return QStringLiteral("DiaEditWLCorTable/geometry");
}

} // namespace

DiaEditWLCorTable::DiaEditWLCorTable(const WireLengthCorrectionSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("DiaEditWLCorTable"));
    setWindowTitle(tr("Wire Length Correction Table "));
    resize(570, 451);
    auto *note = new QLabel(
        tr("Enter wire length correction table. One Line per entry, left the boom angle (degrees) "
           "then space then the foward delta wire length (meter) then space and backward delta "
           "wire length."),
        this);
    note->setObjectName(QStringLiteral("label"));
    note->setWordWrap(true);
    auto *group = new QGroupBox(tr("Correction Table"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *header = new QLabel(tr("Boom Angle<sp>Fwd. Wire Corr.<sp>Bck. Wire Corr."), group);
    header->setObjectName(QStringLiteral("label_2"));
    header->setTextFormat(Qt::PlainText);
    m_text = new QPlainTextEdit(group);
    m_text->setObjectName(QStringLiteral("teCor"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(header);
    groupLayout->addWidget(m_text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaEditWLCorTable::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaEditWLCorTable::reject);

    m_text->setPlainText(tableText(m_settings.table));
    const QSettings application;
    if (application.contains(geometryKey())) {
        restoreGeometry(application.value(geometryKey()).toByteArray());
    }
}

DiaEditWLCorTable::~DiaEditWLCorTable() = default;

QString DiaEditWLCorTable::tableText(const QMap<double, QPair<double, double>> &table)
{
    QString text;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        text += QString::number(it.key(), 'f', 3) + QLatin1Char(' ')
            + QString::number(it.value().first, 'f', 3) + QLatin1Char(' ')
            + QString::number(it.value().second, 'f', 3) + QLatin1Char('\n');
    }
    return text;
}

QMap<double, QPair<double, double>> DiaEditWLCorTable::parseTable(const QString &text)
{
    QMap<double, QPair<double, double>> table;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2) {
            continue;
        }
        double angle = 0.0;
        double front = 0.0;
        double back = 0.0;
        if (Tvl::Util::readCDouble(parts[0], angle) && Tvl::Util::readCDouble(parts[1], front)
            && (parts.size() < 3 || Tvl::Util::readCDouble(parts[2], back))) {
            table[angle] = { front, back };
        }
    }
    return table;
}

void DiaEditWLCorTable::readTable()
{
    m_settings.table = parseTable(m_text->toPlainText());
}

WireLengthCorrectionSettings DiaEditWLCorTable::correctionSettings()
{
    readTable();
    return m_settings;
}

void DiaEditWLCorTable::accept()
{
    readTable();
    if (m_settings.table.size() < 2) {
        showError(
            tr("Correction Table should contain at least two entries! Please edit the table."));
        return;
    }
    saveGeometry();
    QDialog::accept();
}

void DiaEditWLCorTable::reject()
{
    saveGeometry();
    QDialog::reject();
}

void DiaEditWLCorTable::saveGeometry()
{
    QSettings().setValue(geometryKey(), QDialog::saveGeometry());
}

void DiaEditWLCorTable::showError(const QString &text)
{
    QMessageBox::critical(this, QString(), text, QMessageBox::Ok);
}
