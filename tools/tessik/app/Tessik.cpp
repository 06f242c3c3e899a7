#include "tessik/app/Tessik.h"

#include "tessik/app/PortTab.h"

#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/SettingsSave.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

const QString title = QStringLiteral("Tessik");

QLineEdit *counterField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setMaxLength(6);
    return field;
}

} // namespace

Tessik::Tessik(QWidget *parent)
    : QMainWindow(parent)
{
    m_prompts.tell = [this](QMessageBox::Icon icon, const QString &caption, const QString &text) {
        QMessageBox box(
            icon, caption, text, QMessageBox::Ok, icon == QMessageBox::Warning ? nullptr : this);
        box.exec();
    };
    m_prompts.ask = [this](const QString &caption, const QString &text) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    buildForm();
    connect(&m_files, &LogFileWrapper::fileChanged, this, &Tessik::onFileOpened);
    connect(&m_files, &LogFileWrapper::warning, this,
        [this](const QString &text) { m_prompts.tell(QMessageBox::Warning, title, text); });
    {
        QSettings settings;
        readSettings(settings);
    }
    if (portTabs().isEmpty())
        AddPortTab(0);
    Tvl::AppUtil::addAboutToSystemMenu({ QStringLiteral("Tarvelin Tessik") }, this);
}

Tessik::~Tessik()
{
    m_files.closeReader();
}

void Tessik::buildForm()
{
    setWindowTitle(QStringLiteral("Tarvelin Tessik"));
    setWindowIcon(QIcon(QStringLiteral(":/Tessik/tessik.png")));
    resize(873, 1025);
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("mainToolBar"));
    addToolBar(toolBar);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *source = new QGroupBox(QStringLiteral("Source File"), central);
    source->setObjectName(QStringLiteral("groupBox"));
    auto *sourceGrid = new QGridLayout(source);
    m_edtFileName = new QLineEdit(source);
    m_edtFileName->setObjectName(QStringLiteral("edtFileName"));
    m_edtFileName->setReadOnly(true);
    m_butBrowse = new QPushButton(QStringLiteral("Browse..."), source);
    m_butBrowse->setObjectName(QStringLiteral("butBrowse"));
    m_cbRepeat = new QCheckBox(QStringLiteral("Repeat when end of file is reached"), source);
    m_cbRepeat->setObjectName(QStringLiteral("cbRepeat"));
    m_spDelay = new QDoubleSpinBox(source);
    m_spDelay->setObjectName(QStringLiteral("spDelay"));
    m_spDelay->setRange(0.0, 99999.0);
    m_spDelay->setDecimals(2);
    m_spDelay->setValue(10.0);
    m_spDelay->setSuffix(QStringLiteral(" ms"));
    m_btnAutoDetect = new QPushButton(QStringLiteral("Auto Detect"), source);
    m_btnAutoDetect->setObjectName(QStringLiteral("btnAutoDetect"));
    auto *note = new QLabel(
        QStringLiteral(
            "Note: For fastest possible replay set delay to zero and minimize this window."),
        source);
    note->setObjectName(QStringLiteral("label_7"));
    sourceGrid->addWidget(new QLabel(QStringLiteral("File:"), source), 0, 0);
    sourceGrid->addWidget(m_edtFileName, 0, 1);
    sourceGrid->addWidget(m_butBrowse, 0, 2);
    sourceGrid->addWidget(m_cbRepeat, 1, 1, 1, 2);
    sourceGrid->addWidget(new QLabel(QStringLiteral("Send Delay between messages:"), source), 2, 0);
    sourceGrid->addWidget(m_spDelay, 2, 1);
    sourceGrid->addWidget(m_btnAutoDetect, 2, 2);
    sourceGrid->addWidget(note, 3, 0, 1, 3);
    layout->addWidget(source);

    auto *ports = new QGroupBox(QStringLiteral("Ports"), central);
    ports->setObjectName(QStringLiteral("groupBox_2"));
    auto *portsLayout = new QVBoxLayout(ports);
    m_tabWidget = new QTabWidget(ports);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->setTabsClosable(true);
    m_tabWidget->setMovable(true);
    portsLayout->addWidget(m_tabWidget);
    layout->addWidget(ports, 1);

    auto *bottom = new QGridLayout;
    m_edtPacketCounter = counterField(central, "edtPacketCounter");
    m_edtPacketCounterFailed = counterField(central, "edtPacketCounterFailed");
    m_edtPacketCounterNoPort = counterField(central, "edtPacketCounterNoPort");
    m_edtFileInfo = new QLineEdit(central);
    m_edtFileInfo->setObjectName(QStringLiteral("edtFileInfo"));
    m_edtFileInfo->setReadOnly(true);
    m_butTransmit = new QPushButton(QStringLiteral("Start"), central);
    m_butTransmit->setObjectName(QStringLiteral("butTransmit"));
    bottom->addWidget(new QLabel(QStringLiteral("TX:"), central), 0, 0);
    bottom->addWidget(m_edtPacketCounter, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Failed:"), central), 0, 2);
    bottom->addWidget(m_edtPacketCounterFailed, 0, 3);
    bottom->addWidget(new QLabel(QStringLiteral("No Port:"), central), 0, 4);
    bottom->addWidget(m_edtPacketCounterNoPort, 0, 5);
    bottom->addWidget(new QLabel(QStringLiteral("File:"), central), 0, 7);
    bottom->addWidget(m_edtFileInfo, 0, 8);
    bottom->addWidget(m_butTransmit, 0, 9);
    bottom->setColumnStretch(8, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);

    QWidget::setTabOrder(m_edtFileName, m_butBrowse);
    QWidget::setTabOrder(m_butBrowse, m_cbRepeat);
    QWidget::setTabOrder(m_cbRepeat, m_spDelay);
    QWidget::setTabOrder(m_spDelay, m_btnAutoDetect);
    QWidget::setTabOrder(m_btnAutoDetect, m_tabWidget);
    QWidget::setTabOrder(m_tabWidget, m_edtPacketCounter);
    QWidget::setTabOrder(m_edtPacketCounter, m_edtPacketCounterFailed);
    QWidget::setTabOrder(m_edtPacketCounterFailed, m_edtPacketCounterNoPort);
    QWidget::setTabOrder(m_edtPacketCounterNoPort, m_edtFileInfo);
    QWidget::setTabOrder(m_edtFileInfo, m_butTransmit);

    connect(m_butBrowse, &QPushButton::clicked, this, &Tessik::OnBrowse);
    connect(m_btnAutoDetect, &QPushButton::clicked, this, &Tessik::OnAutoDetectInterval);
    connect(m_butTransmit, &QPushButton::clicked, this, &Tessik::OnTransmit);
    connect(m_tabWidget, &QTabWidget::tabCloseRequested, this, &Tessik::onTabClose);
}

void Tessik::readSettings(QSettings &settings)
{
    if (!settings.contains(QStringLiteral("window/geometry")))
        return;
    setGeometry(settings.value(QStringLiteral("window/geometry")).toRect());
    restoreState(settings.value(QStringLiteral("window/State")).toByteArray());
    if (settings.value(QStringLiteral("window/maximized")).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    const QString last = settings.value(QStringLiteral("LastFile")).toString();
    if (!last.isEmpty()) {
        m_files.setSingleFile(last);
        m_edtFileName->setText(last);
    }
    m_spDelay->setValue(settings.value(QStringLiteral("Delay"), 10.0).toDouble());
    m_cbRepeat->setChecked(settings.value(QStringLiteral("RepeatEOF")).toBool());
    const uint count = settings.value(QStringLiteral("PortCount")).toUInt();
    while (m_tabWidget->count() > 0) {
        QWidget *page = m_tabWidget->widget(0);
        m_tabWidget->removeTab(0);
        delete page;
    }
    for (uint i = 0; i < count; ++i)
        AddPortTab(static_cast<int>(i))->loadSettings(static_cast<int>(i), settings);
}

void Tessik::saveSettings(QSettings &settings) const
{
    settings.setValue(QStringLiteral("window/geometry"), geometry());
    settings.setValue(QStringLiteral("window/State"), saveState());
    settings.setValue(QStringLiteral("window/maximized"), isMaximized());
    settings.setValue(QStringLiteral("LastFile"), m_files.firstFile());
    settings.setValue(QStringLiteral("Delay"), m_spDelay->value());
    settings.setValue(QStringLiteral("RepeatEOF"), m_cbRepeat->isChecked());
    const QList<PortTab *> tabs = portTabs();
    settings.setValue(QStringLiteral("PortCount"), static_cast<uint>(tabs.size()));
    for (int i = 0; i < tabs.size(); ++i)
        tabs[i]->saveSettings(i, settings);
}

void Tessik::closeEvent(QCloseEvent *event)
{
    QSettings settings;
    saveSettings(settings);
    Tvl::AppUtil::saveSettingsOrTell(settings,
        [this](const QString &text) { m_prompts.tell(QMessageBox::Critical, title, text); });
    event->accept();
}

QList<PortTab *> Tessik::portTabs() const
{
    QList<PortTab *> tabs;
    for (int i = 0; i < m_tabWidget->count(); ++i)
        if (auto *tab = qobject_cast<PortTab *>(m_tabWidget->widget(i)))
            tabs << tab;
    return tabs;
}

PortTab *Tessik::findPortTab(qint32 portId) const
{
    for (PortTab *tab : portTabs())
        if (tab->portId() == portId)
            return tab;
    return nullptr;
}

PortTab *Tessik::AddPortTab(int nPortID)
{
    auto *tab = new PortTab(nPortID, m_tabWidget);
    connect(tab, &PortTab::PacketTransmitted, this, &Tessik::OnPortWritten);
    m_tabWidget->addTab(tab, QStringLiteral("Port ") + QString::number(nPortID + 1));
    return tab;
}

void Tessik::onTabClose(int nTabIndex)
{
    if (m_tabWidget->count() <= 1) {
        m_prompts.tell(
            QMessageBox::Information, title, QStringLiteral("The last Port can not be closed"));
        return;
    }
    QWidget *page = m_tabWidget->widget(nTabIndex);
    m_tabWidget->removeTab(nTabIndex);
    delete page;
}

void Tessik::applyRecordedPorts(const LogFileInfo &info)
{
    if (!info.opened)
        return;
    QList<RecordedPort> recorded = info.recordedPorts;
    if (recorded.isEmpty()) {
        RecordedPort port;
        port.portNumber = 2000;
        recorded << port;
    }
    QSet<qint32> recordedIds;
    for (const RecordedPort &port : recorded)
        recordedIds.insert(port.portId);
    bool differ = false;
    for (qint32 id : recordedIds)
        differ = differ || findPortTab(id) == nullptr;
    for (PortTab *tab : portTabs())
        differ = differ || !recordedIds.contains(tab->portId());
    if (!differ
        || !m_prompts.ask(
            title, QStringLiteral("File contains different Port Info, open/close ports now?")))
        return;
    while (m_tabWidget->count() > 0) {
        QWidget *page = m_tabWidget->widget(0);
        m_tabWidget->removeTab(0);
        delete page;
    }
    for (const RecordedPort &port : recorded)
        AddPortTab(port.portId)->setRecordedPort(port.portNumber, port.connectionType);
}

void Tessik::setControlsEnabled(bool on)
{
    m_butBrowse->setEnabled(on);
    m_btnAutoDetect->setEnabled(on);
    m_spDelay->setEnabled(on);
    m_cbRepeat->setEnabled(on);
    for (PortTab *tab : portTabs())
        tab->setAddressControlsEnabled(on);
    m_butTransmit->setText(on ? QStringLiteral("Start") : QStringLiteral("Stop"));
}

void Tessik::onFileOpened(const QString &sfile, int index, int fileCount)
{
    m_edtFileInfo->setText(QFileInfo(sfile).fileName() + QStringLiteral(" [")
        + QString::number(index + 1) + QLatin1Char('/') + QString::number(fileCount)
        + QLatin1Char(']'));
}

void Tessik::chooseFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    QString shown = files.first();
    if (files.size() > 1)
        shown += QStringLiteral("+ ") + QString::number(files.size() - 1) + QStringLiteral(" More");
    m_edtFileName->setText(shown);
    m_files.setFiles(files);
    const LogFileInfo info = m_files.openFirst();
    m_files.closeReader();
    applyRecordedPorts(info);
}

void Tessik::OnBrowse()
{
    const QStringList filters = { QStringLiteral("Tarvelin Raw files(*.tvlraw)"),
        QStringLiteral("Kongsberg All files(*.all)"),
        QStringLiteral("Kongsberg KmAll files(*.kmall)"), QStringLiteral("TEXT Files(*.txt)"),
        QStringLiteral("QINSy IOTester Log Files (*.log)"),
        QStringLiteral("WASSP Raw Wmbf Files (*.wmbf)"), QStringLiteral("Binary Files (*.bin)"),
        QStringLiteral("Reson Seabat 7K (*.s7k)"), QStringLiteral("EdgeTech JSF(*.jsf)"),
        QStringLiteral("GeoSwath RDF (*.rdf)"), QStringLiteral("Wireshark loggings (*.pcap)") };
    const QString first = m_files.firstFile();
    const QString suffix = QFileInfo(first).suffix();
    QString selected;
    if (!suffix.isEmpty()) {
        for (const QString &filter : filters) {
            if (filter.contains(QStringLiteral("*.") + suffix, Qt::CaseInsensitive)) {
                selected = filter;
                break;
            }
        }
    }
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QStringLiteral("Open Data File"),
        first, filters.join(QStringLiteral(";;")), &selected);
    chooseFiles(chosen);
}

void Tessik::showCounters()
{
    m_edtPacketCounter->setText(QString::number(m_sent));
    m_edtPacketCounterFailed->setText(QString::number(m_failed));
    m_edtPacketCounterNoPort->setText(QString::number(m_noPort));
}

void Tessik::stopTransmission()
{
    m_files.closeReader();
    for (PortTab *tab : portTabs())
        tab->closePort();
    setControlsEnabled(true);
}

void Tessik::OnTransmit()
{
    if (isTransmitting()) {
        stopTransmission();
        return;
    }
    m_sent = m_failed = m_noPort = 0;
    m_sendDelay = m_spDelay->value();
    const LogFileInfo info = m_files.openFirst();
    if (info.opened) {
        for (PortTab *tab : portTabs())
            tab->clearLog();
        applyRecordedPorts(info);
        setControlsEnabled(false);
        for (PortTab *tab : portTabs())
            tab->openPort();
        SendNextPacket();
    } else {
        m_prompts.tell(
            QMessageBox::Critical, title, QStringLiteral("File Failed to load, unknown format"));
    }
    showCounters();
}

void Tessik::scheduleNext(int ms)
{
    QTimer::singleShot(ms, this, &Tessik::SendNextPacket);
}

void Tessik::SendNextPacket()
{
    if (!isTransmitting())
        return;
    m_packet.clear();
    bool read = m_files.readNext(m_packet);
    if (!read && m_cbRepeat->isChecked()) {
        m_files.restart();
        m_sent = m_failed = m_noPort = 0;
        read = m_files.readNext(m_packet);
    }
    if (!read) {
        m_prompts.tell(
            QMessageBox::Information, title, QStringLiteral("Source File is at the end."));
        stopTransmission();
        return;
    }
    if (PortTab *tab = findPortTab(m_packet.portId)) {
        tab->sendPacket(m_packet);
        return;
    }
    ++m_noPort;
    m_edtPacketCounterNoPort->setText(QString::number(m_noPort));
    scheduleNext(0);
}

int Tessik::timerIntervalMs(double delayMs)
{
    if (delayMs < busyWaitBelowMs)
        return 0;
    return static_cast<int>(delayMs + 0.5);
}

void Tessik::OnPortWritten(qint64 nBytesWritten)
{
    if (nBytesWritten != 0) {
        ++m_sent;
        m_edtPacketCounter->setText(QString::number(m_sent));
    } else {
        ++m_failed;
        m_edtPacketCounterFailed->setText(QString::number(m_failed));
    }
    if (m_sendDelay < busyWaitBelowMs && m_sendDelay > 0.0) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double, std::milli>(m_sendDelay);
        while (Clock::now() < until) { }
    }
    scheduleNext(timerIntervalMs(m_sendDelay));
}

void Tessik::OnAutoDetectInterval()
{
    if (isTransmitting())
        return;
    const LogFileInfo info = m_files.openFirst();
    if (!info.opened || !info.hasTimeTags) {
        m_files.closeReader();
        m_prompts.tell(QMessageBox::Critical, QString(),
            QStringLiteral(
                "Can not determine the interval, the selected file format contains no timetags."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    double smallest = std::numeric_limits<double>::max();
    double largest = std::numeric_limits<double>::lowest();
    qint64 count = 0;
    LogPacket packet;
    while (m_files.readNext(packet)) {
        if (packet.bytes.isEmpty() || packet.time == 0.0)
            continue;
        smallest = std::min(smallest, packet.time);
        largest = std::max(largest, packet.time);
        ++count;
    }
    QApplication::restoreOverrideCursor();
    m_files.closeReader();
    if (count <= 1) {
        m_prompts.tell(QMessageBox::Critical, QString(),
            QStringLiteral(
                "Can not determine the interval, no (timetagged) messages could be read."));
        return;
    }
    const double span = largest - smallest;
    m_prompts.tell(QMessageBox::Information, QString(),
        QStringLiteral("Read ") + QString::number(count)
            + QStringLiteral(" messages over a period of ") + QString::number(span, 'f', 0)
            + QStringLiteral(" seconds."));
    m_spDelay->setValue(span / static_cast<double>(count - 1) * 1000.0);
}
