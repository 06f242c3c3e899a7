#include "acquisition/widgets/ScannerPanel.h"

#include "util/log/ScopedLogSink.h"
#include "util/widgets/LogPaneSink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

namespace Tvl::OrvixShared {

namespace {

QSpinBox *angleBox(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    return box;
}

QComboBox *namedChoice(QWidget *parent, const char *name)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QString::fromLatin1(name));
    return choice;
}

} // namespace

ScannerPanel::ScannerPanel(QWidget *parent)
    : OnlineWidget(parent)
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_content = new QWidget(scroll);
    m_column = new QVBoxLayout(m_content);

    m_top = new QHBoxLayout;
    m_start = new QPushButton(tr("Start Scanning"), m_content);
    m_start->setObjectName(QStringLiteral("btnStartScan"));
    m_stop = new QPushButton(tr("Stop Scanning"), m_content);
    m_stop->setObjectName(QStringLiteral("btnStopScan"));
    m_top->addWidget(m_start);
    m_top->addWidget(m_stop);
    m_column->addLayout(m_top);

    scroll->setWidget(m_content);
    outer->addWidget(scroll, 0, 0);

    connect(m_start, &QPushButton::clicked, this, [this] {
        if (m_connected && readyToScan())
            startScan();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_connected)
            stopScan();
    });
}

// The log sink, a member, leaves the log before the pane goes.
ScannerPanel::~ScannerPanel() = default;

void ScannerPanel::addSection(QWidget *section, int stretch)
{
    m_column->addWidget(section, stretch);
}

void ScannerPanel::addEventsPane(Util::CategoryLog &log)
{
    auto *events = new QGroupBox(tr("Events"), m_content);
    events->setObjectName(QStringLiteral("groupBox"));
    auto *layout = new QVBoxLayout(events);
    m_log = new QPlainTextEdit(events);
    m_log->setObjectName(QStringLiteral("logWindow"));
    m_log->setReadOnly(true);
    layout->addWidget(m_log);
    m_column->addWidget(events, 1);
    m_logSink = AppUtil::logIntoPane(log, m_log);
}

ScannerPanel::ScanArea ScannerPanel::addScanArea(int verticalMinimum, int verticalMaximum)
{
    ScanArea area;
    area.group = new QGroupBox(tr("Scan Area"), m_content);
    area.group->setObjectName(QStringLiteral("gbScanArea"));
    auto *grid = new QGridLayout(area.group);
    area.horizontal = namedChoice(area.group, "cmbScanAreaH");
    area.vertical = namedChoice(area.group, "cmbScanAreaV");
    area.hFrom = angleBox(area.group, "spHFrom", 0, 360);
    area.hTo = angleBox(area.group, "spHTo", 0, 360);
    area.vFrom = angleBox(area.group, "spVFrom", verticalMinimum, verticalMaximum);
    area.vTo = angleBox(area.group, "spVTo", verticalMinimum, verticalMaximum);
    const auto addRow
        = [&](int row, const QString &title, QComboBox *presets, QSpinBox *from, QSpinBox *to) {
              grid->addWidget(new QLabel(title, area.group), row, 0);
              grid->addWidget(presets, row, 1, 1, 4);
              grid->addWidget(from, row + 1, 1);
              grid->addWidget(new QLabel(tr(" to "), area.group), row + 1, 2);
              grid->addWidget(to, row + 1, 3);
              grid->addWidget(new QLabel(tr("deg"), area.group), row + 1, 4);
          };
    addRow(0, tr("Horizontal:"), area.horizontal, area.hFrom, area.hTo);
    addRow(2, tr("Vertical (FOV):"), area.vertical, area.vFrom, area.vTo);
    m_column->addWidget(area.group);
    return area;
}

QLineEdit *ScannerPanel::stateField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(QStringLiteral("--"), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

void ScannerPanel::setConnected(bool connected)
{
    m_connected = connected;
}

void ScannerPanel::setScanning(bool scanning)
{
    m_scanning = scanning;
}

void ScannerPanel::updateButtons()
{
    m_start->setEnabled(m_connected && !m_scanning && readyToScan());
    m_stop->setEnabled(m_connected && m_scanning);
}

void ScannerPanel::updateScanArea(const ScanArea &area, int userDefined) const
{
    area.group->setEnabled(!m_scanning);
    const bool userH = area.horizontal->currentData().toInt() == userDefined;
    const bool userV = area.vertical->currentData().toInt() == userDefined;
    area.hFrom->setEnabled(userH);
    area.hTo->setEnabled(userH);
    area.vFrom->setEnabled(userV);
    area.vTo->setEnabled(userV);
}

} // namespace Tvl::OrvixShared
