/*
 * Builds and runs the form that edits one device's port record. The record is held in m_stored;
 * fillControls writes it to the controls of the hidden pages as well as the visible one, then
 * saves what they show in m_shown. ioProperties starts from m_stored and overwrites the fields of
 * the selected type, using m_shown to tell an edited control from an untouched one. Picking
 * another type runs onConnectionTypeChanged, which reads the record back under the new type and
 * refills the form. Set the adaptor, serial port and shared device lists before setIOProperties,
 * because the fill picks entries from them and the snapshot records the outcome.
 */
#include "surveyconfig/widgets/IOPropertiesWidget.h"

#include "util/ListText.h"
#include "util/TextUtils.h"
#include "widgets/forms/QStackedWidgetEx.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig::Devices;

namespace {

// Highest port number that fits the 16 bits TCP and UDP give it; the port boxes and the multi-UDP
// parser share this limit.
constexpr int kMaxPort = 65535;

// The values are indexes into m_stack, so their order must match the order in which buildForm adds
// the pages. A page inserted in one place but not the other makes a type open the wrong form.
enum ePage
{
    PageSerial,
    PageUdp,
    PageMultiUdp,
    PageTcp,
    PageSnooper,
    PageNotUsed
};

struct IOTypeEntry
{
    const char *text;
    int type;
};

// The order here is the order in the type list. Types that are not offered are left out of the
// list, so a list position is no index into this table; the type travels as item data instead.
const IOTypeEntry kIOTypes[] = {
    { "Serial", ConnectionSerial },
    { "Network UDP", ConnectionUdpClient },
    { "Network Multi-UDP", ConnectionUdpMultiClient },
    { "Network TCP Client", ConnectionTcpClient },
    { "Network TCP Server", ConnectionTcpServer },
    { "Shared I/O Port", ConnectionSnoop },
    { "Internal Port", ConnectionPseudo },
};

// Client and server share the TCP page, where fillTCPIPNumber hides the address boxes for a
// server. The result is -1 for a type without a page, and fillControls then leaves the current
// page in place.
int pageOfType(int type)
{
    switch (type) {
    case ConnectionSerial:
        return PageSerial;
    case ConnectionUdpClient:
        return PageUdp;
    case ConnectionUdpMultiClient:
        return PageMultiUdp;
    case ConnectionTcpClient:
    case ConnectionTcpServer:
        return PageTcp;
    case ConnectionSnoop:
        return PageSnooper;
    case ConnectionPseudo:
        return PageNotUsed;
    default:
        return -1;
    }
}

QSpinBox *portSpinBox(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The box clamps what is set: a record without ports is filled in as 0 and shows 1. The
    // snapshot in m_shown is taken after that clamp, so the 1 does not count as an edit.
    spin->setRange(1, kMaxPort);
    spin->setToolTip(IOPropertiesWidget::tr("Enter Port Number here."));
    return spin;
}

QComboBox *comboBox(QWidget *parent, const char *name, bool editable)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    // Pressing Enter on typed text must not add an item: it would carry no address or port number
    // as data, and the lookups by data rely on that.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Selects by stored value, not by position. When no item carries the value, findData gives -1 and
// the combo ends up with no selection, which ioProperties takes as "keep the stored value".
void selectData(QComboBox *combo, const QVariant &data)
{
    combo->setCurrentIndex(combo->findData(data));
}

// An offset of 100 with the broadcast flag set reads "Output Offset:100[B]" in the untranslated
// text.
QString offsetText(const sPortProperties &props)
{
    QString text = IOPropertiesWidget::tr("Output Offset:")
        + QString::number(props.networkOutputPortOffset);
    if (props.networkFlags & NetworkFlagBroadcast)
        text += QStringLiteral("[B]");
    return text;
}

} // namespace

// buildForm has to run first because the lines after it use the control pointers it sets. The
// signals are connected last, so filling the lists here does not start a read-back of a record
// that has not been loaded yet.
IOPropertiesWidget::IOPropertiesWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    m_lbOutputPortOffset->hide();
    fillIOTypeComboBox();
    for (int baud : { 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 57600, 115200, 230400,
             460800, 921600 })
        m_cmbBaudRate->addItem(QString::number(baud), baud);
    for (int bits = 5; bits <= 8; ++bits)
        m_cmbDataBits->addItem(QString::number(bits), bits);
    // The number beside each text is the value kept in the record, not the position in the list:
    // Space is 4 and Mark is 5 although Mark comes first. Items can be reordered freely, but their
    // numbers cannot change without changing what stored records mean.
    m_cmbParity->addItem(tr("No Parity"), 0);
    m_cmbParity->addItem(tr("Even"), 2);
    m_cmbParity->addItem(tr("Odd"), 3);
    m_cmbParity->addItem(tr("Mark"), 5);
    m_cmbParity->addItem(tr("Space"), 4);
    m_cmbStopBits->addItem(QStringLiteral("1"), 1);
    // The data is a code and not the count of bits: 1.5 stop bits is stored as 3, while 2 stop
    // bits is stored as 2.
    m_cmbStopBits->addItem(QStringLiteral("1.5"), 3);
    m_cmbStopBits->addItem(QStringLiteral("2"), 2);
    m_cmbSnoopDevices->addItem(tr("<not available>"), 0);
    connect(m_cmbIOType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &IOPropertiesWidget::onConnectionTypeChanged);
    // Typing updates the mark through this signal. fillControls blocks it while it sets the text
    // and calls updateMultiUdpMark itself.
    connect(m_edtMultiUdpPorts, &QLineEdit::textChanged, this, &IOPropertiesWidget::updateMultiUdpMark);
}

IOPropertiesWidget::~IOPropertiesWidget() = default;

// Creates the controls and gives them a Qt parent, which deletes them, so the destructor has
// nothing to free. Values are not loaded here, apart from a first TCP port that the next fill
// replaces.
void IOPropertiesWidget::buildForm()
{
    setObjectName(QStringLiteral("IOPropertiesWidget"));
    setToolTip(tr("Fill In the I/O Properties here"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *typeRow = new QHBoxLayout;
    auto *typeLabel = new QLabel(tr("IO Type:"), this);
    typeRow->addWidget(typeLabel);
    m_cmbIOType = comboBox(this, "cmbIOType", false);
    m_cmbIOType->setToolTip(tr("Select the type of IO, e.g. serial, Network UDP etc."));
    typeRow->addWidget(m_cmbIOType, 1);
    layout->addLayout(typeRow);
    // addWidget appends, so the pages get indexes 0, 1, 2 and so on in the order they are added
    // below. That order has to stay the one of ePage.
    m_stack = new Widgets::QStackedWidgetEx(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack);

    const QString adaptorTip = tr("Select an adaptor to recieve on.") + QLatin1Char('\n')
        + tr("When driver is also sending enter the IP Address of the target machine.");

    // Serial.
    auto *pageSerial = new QWidget(m_stack);
    pageSerial->setObjectName(QStringLiteral("pageSerial"));
    auto *serialLayout = new QVBoxLayout(pageSerial);
    serialLayout->setContentsMargins(0, 0, 0, 0);
    auto *serialFrame = new QFrame(pageSerial);
    serialFrame->setFrameShape(QFrame::StyledPanel);
    auto *serialGrid = new QGridLayout(serialFrame);
    m_cmbSerialPort = comboBox(serialFrame, "cmbSerialPort", true);
    m_cmbBaudRate = comboBox(serialFrame, "cmbBaudRate", false);
    m_cmbDataBits = comboBox(serialFrame, "cmbDataBits", false);
    m_cmbParity = comboBox(serialFrame, "cmbParity", false);
    m_cmbStopBits = comboBox(serialFrame, "cmbStopBits", false);
    const QPair<QString, QComboBox *> serialRows[] = { { tr("Port:"), m_cmbSerialPort },
        { tr("Baudrate:"), m_cmbBaudRate }, { tr("Databits:"), m_cmbDataBits },
        { tr("Paritiy:"), m_cmbParity }, { tr("Stopbits:"), m_cmbStopBits } };
    int row = 0;
    // Each pass places a label and its combo on one grid row; row moves on in the second call,
    // after the label has used it.
    for (const auto &entry : serialRows) {
        serialGrid->addWidget(new QLabel(entry.first, serialFrame), row, 0);
        serialGrid->addWidget(entry.second, row++, 1);
    }
    serialGrid->setColumnStretch(1, 1);
    serialLayout->addWidget(serialFrame);
    m_stack->addWidget(pageSerial);

    // UDP.
    auto *pageUdp = new QWidget(m_stack);
    pageUdp->setObjectName(QStringLiteral("pageUdp"));
    auto *udpGrid = new QGridLayout(pageUdp);
    udpGrid->setContentsMargins(0, 0, 0, 0);
    m_cmbUdpAdaptor = comboBox(pageUdp, "cmbUdpAdaptor", true);
    m_cmbUdpAdaptor->setToolTip(adaptorTip);
    udpGrid->addWidget(new QLabel(tr("IP/Adapter:"), pageUdp), 0, 0);
    udpGrid->addWidget(m_cmbUdpAdaptor, 0, 1, 1, 2);
    m_spPortUdp = portSpinBox(pageUdp, "spPortUdp");
    udpGrid->addWidget(new QLabel(tr("Port:"), pageUdp), 1, 0);
    udpGrid->addWidget(m_spPortUdp, 1, 1);
    m_lbOutputPortOffset = new QLabel(pageUdp);
    m_lbOutputPortOffset->setObjectName(QStringLiteral("lbOutputPortOffset"));
    m_lbOutputPortOffset->setToolTip(
        tr("The driver will send output messages on a different UDP port (input+offset)"));
    udpGrid->addWidget(m_lbOutputPortOffset, 1, 2);
    udpGrid->setColumnStretch(1, 1);
    m_stack->addWidget(pageUdp);

    // Multi-UDP.
    auto *pageMulti = new QWidget(m_stack);
    pageMulti->setObjectName(QStringLiteral("pageMultiUdp"));
    auto *multiGrid = new QGridLayout(pageMulti);
    multiGrid->setContentsMargins(0, 0, 0, 0);
    m_cmbMultiUdpAdaptor = comboBox(pageMulti, "cmbMultiUdpAdaptor", true);
    m_cmbMultiUdpAdaptor->setToolTip(adaptorTip);
    multiGrid->addWidget(new QLabel(tr("IP/Adapter:"), pageMulti), 0, 0);
    multiGrid->addWidget(m_cmbMultiUdpAdaptor, 0, 1);
    m_edtMultiUdpPorts = new QLineEdit(pageMulti);
    m_edtMultiUdpPorts->setObjectName(QStringLiteral("edtMultiUdpPorts"));
    m_edtMultiUdpPorts->setToolTip(tr("Select a range of ports, e.g. 2000,2001,2005-2010."));
    multiGrid->addWidget(new QLabel(tr("Ports:"), pageMulti), 1, 0);
    multiGrid->addWidget(m_edtMultiUdpPorts, 1, 1);
    m_lbMultiUdpOutputPortOffset = new QLabel(pageMulti);
    m_lbMultiUdpOutputPortOffset->setObjectName(QStringLiteral("lbMultiUdpOutputPortOffset"));
    m_lbMultiUdpOutputPortOffset->setToolTip(
        tr("The driver sends on a different port then it recieves on."));
    multiGrid->addWidget(m_lbMultiUdpOutputPortOffset, 2, 1);
    multiGrid->setColumnStretch(1, 1);
    m_stack->addWidget(pageMulti);

    // TCP client and server.
    auto *pageTcp = new QWidget(m_stack);
    pageTcp->setObjectName(QStringLiteral("pageTcp"));
    auto *tcpGrid = new QGridLayout(pageTcp);
    tcpGrid->setContentsMargins(0, 0, 0, 0);
    m_lbTcpAddress = new QLabel(tr("IP Address:"), pageTcp);
    m_lbTcpAddress->setObjectName(QStringLiteral("lbTcpAddress"));
    tcpGrid->addWidget(m_lbTcpAddress, 0, 0);
    auto *addressRow = new QHBoxLayout;
    for (int position = 0; position < 4; ++position) {
        auto *spin = new QSpinBox(pageTcp);
        // The object names count down while the array counts up: the leftmost box is
        // m_spTcpAddr[0] but is named spTcpAddr3. Code that finds a box by name must allow for
        // this.
        spin->setObjectName(QStringLiteral("spTcpAddr%1").arg(3 - position));
        spin->setRange(0, 255);
        addressRow->addWidget(spin);
        m_spTcpAddr[position] = spin;
    }
    tcpGrid->addLayout(addressRow, 0, 1);
    m_spPortTcp = portSpinBox(pageTcp, "spPortTcp");
    m_spPortTcp->setValue(1028);
    tcpGrid->addWidget(new QLabel(tr("Port:"), pageTcp), 1, 0);
    tcpGrid->addWidget(m_spPortTcp, 1, 1);
    m_stack->addWidget(pageTcp);

    // Shared port.
    auto *pageSnooper = new QWidget(m_stack);
    pageSnooper->setObjectName(QStringLiteral("pageSnooper"));
    auto *snoopLayout = new QGridLayout(pageSnooper);
    snoopLayout->setContentsMargins(0, 0, 0, 0);
    snoopLayout->addWidget(new QLabel(tr("Re-use data from another device port:"), pageSnooper), 0, 0, 1, 2);
    m_cmbSnoopDevices = comboBox(pageSnooper, "cmbSnoopDevices", false);
    snoopLayout->addWidget(new QLabel(tr("Device:"), pageSnooper), 1, 0);
    snoopLayout->addWidget(m_cmbSnoopDevices, 1, 1);
    m_stack->addWidget(pageSnooper);

    // Internal port.
    auto *pageNotUsed = new QWidget(m_stack);
    pageNotUsed->setObjectName(QStringLiteral("pageNotUsed"));
    auto *notUsedLayout = new QVBoxLayout(pageNotUsed);
    notUsedLayout->setContentsMargins(0, 0, 0, 0);
    auto *notNeeded = new QLabel(tr("The Device uses an internal (pseudo) port. Often used for "
                                    "file-based drivers or drivers that use a third party "
                                    "interface like most laser scanners.."),
        pageNotUsed);
    notNeeded->setObjectName(QStringLiteral("lbIONotNeeded"));
    notNeeded->setWordWrap(true);
    notUsedLayout->addWidget(notNeeded);
    m_stack->addWidget(pageNotUsed);
    // Until a record is filled in, the page without input fields is shown.
    m_stack->setCurrentIndex(PageNotUsed);
}

// Fills both UDP pages with the same list. The first text is displayed and the second is the
// address, kept as item data; adaptorAddress returns that data when the item is chosen. Refilling
// changes the shown text without renewing m_shown, so call setIOProperties afterwards to select
// the stored address again.
void IOPropertiesWidget::setUDPAdaptors(const QList<QPair<QString, QString>> &adaptors)
{
    for (QComboBox *combo : { m_cmbUdpAdaptor, m_cmbMultiUdpAdaptor }) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const auto &adaptor : adaptors)
            combo->addItem(adaptor.first, adaptor.second);
    }
}

// The port number is the item data, which fillControls searches for the stored number. As with the
// adaptors, the record has to be filled in again after the list changes.
void IOPropertiesWidget::setAvailableSerialPorts(const QList<QPair<QString, int>> &ports)
{
    const QSignalBlocker blocker(m_cmbSerialPort);
    m_cmbSerialPort->clear();
    for (const auto &port : ports)
        m_cmbSerialPort->addItem(port.first, port.second);
}

// The number given with a device is what ioProperties stores as the port of a shared connection.
// An empty list gets the placeholder with number 0 and a disabled combo, so there is always an
// item at index 0 for fillControls to fall back on.
void IOPropertiesWidget::setAvailableDevicesForSnooping(const QList<QPair<QString, int>> &devices)
{
    const QSignalBlocker blocker(m_cmbSnoopDevices);
    m_cmbSnoopDevices->clear();
    if (devices.isEmpty())
        m_cmbSnoopDevices->addItem(tr("<not available>"), 0);
    for (const auto &device : devices)
        m_cmbSnoopDevices->addItem(device.first, device.second);
    m_cmbSnoopDevices->setEnabled(!devices.isEmpty());
}

// Replaces the record and drops edits that were not read back. The flags are stored before the
// fill because fillIOTypeComboBox uses them to decide which types to list. A record whose type is
// left out by the flags still loads: its page opens, but the type list has no selection.
void IOPropertiesWidget::setIOProperties(const sPortProperties &props, bool bIncludeUdp,
    bool bIncludeSerial, bool bIncludeTcpClient, bool bIncludeTcpServer, bool bIncludeSnooping,
    bool bIncludePseudoPort)
{
    m_includeUdp = bIncludeUdp;
    m_includeSerial = bIncludeSerial;
    m_includeTcpClient = bIncludeTcpClient;
    m_includeTcpServer = bIncludeTcpServer;
    m_includeSnooping = bIncludeSnooping;
    m_includePseudo = bIncludePseudoPort;
    m_stored = props;
    fillControls();
}

void IOPropertiesWidget::fillIOTypeComboBox()
{
    const int index = m_cmbIOType->currentIndex();
    // Clearing and adding items changes the current index. Unblocked, that would run
    // onConnectionTypeChanged in the middle of the refill.
    const QSignalBlocker blocker(m_cmbIOType);
    m_cmbIOType->clear();
    for (const IOTypeEntry &entry : kIOTypes) {
        bool include = false;
        switch (entry.type) {
        case ConnectionSerial:
            include = m_includeSerial;
            break;
        case ConnectionUdpClient:
        case ConnectionUdpMultiClient:
            include = m_includeUdp;
            break;
        case ConnectionTcpClient:
            include = m_includeTcpClient;
            break;
        case ConnectionTcpServer:
            include = m_includeTcpServer;
            break;
        case ConnectionSnoop:
            include = m_includeSnooping;
            break;
        // ConnectionPseudo is the one entry of kIOTypes that ends up here. A type added to the
        // table needs its own case, or it follows the flag of the internal port.
        default:
            include = m_includePseudo;
            break;
        }
        if (include)
            m_cmbIOType->addItem(tr(entry.text), entry.type);
    }
    // Restores the position, not the type: after a change of flags the same position can hold
    // another type. fillControls therefore selects by type right after this call.
    if (index >= 0 && index < m_cmbIOType->count())
        m_cmbIOType->setCurrentIndex(index);
}

// Writes m_stored to the controls and finishes with the snapshot that ioProperties compares
// against. Pages of other types are filled too, so a later change of type starts from the same
// address and port.
void IOPropertiesWidget::fillControls()
{
    fillIOTypeComboBox();
    {
        // The type combo is connected to onConnectionTypeChanged, which calls this method; without
        // the blocker the selection would lead back into the fill.
        const QSignalBlocker blocker(m_cmbIOType);
        selectData(m_cmbIOType, m_stored.connectionType);
    }
    for (QComboBox *combo : { m_cmbUdpAdaptor, m_cmbMultiUdpAdaptor }) {
        const QSignalBlocker blocker(combo);
        // A stored address that belongs to a listed adaptor shows the adaptor's name. Otherwise
        // the address or host name itself appears as free text, and the current index does not say
        // what is shown; adaptorAddress compares texts for that reason.
        const int index = combo->findData(m_stored.networkIp);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(m_stored.networkIp);
    }
    // The set is sorted, so this is the lowest port. The single-port pages show just that one:
    // with 2000 and 2001 stored the box shows 2000, and both ports survive as long as the box is
    // left alone.
    const int firstPort = m_stored.networkPorts.empty() ? 0 : *m_stored.networkPorts.begin();
    m_spPortUdp->setValue(firstPort);
    m_spPortTcp->setValue(firstPort);
    {
        const QSignalBlocker blocker(m_edtMultiUdpPorts);
        m_edtMultiUdpPorts->setText(Util::intSetToRangeText(m_stored.networkPorts));
    }
    updateMultiUdpMark();
    {
        const QSignalBlocker blocker(m_cmbSnoopDevices);
        // When the stored source is not in the list, the first entry is shown in its place.
        // ioProperties recognises this case and does not take the first entry for a choice.
        const int index = m_cmbSnoopDevices->findData(firstPort);
        m_cmbSnoopDevices->setCurrentIndex(index >= 0 ? index : 0);
    }
    const QString offset = offsetText(m_stored);
    for (QLabel *label : { m_lbOutputPortOffset, m_lbMultiUdpOutputPortOffset }) {
        label->setText(offset);
        // An offset of 0 means output goes to the input port, so there is nothing to show.
        label->setVisible(m_stored.networkOutputPortOffset != 0);
    }
    fillTCPIPNumber(m_stored);
    {
        const QSignalBlocker blocker(m_cmbSerialPort);
        // The record holds a number while the combo shows a name. A stored port 7 that is not in
        // the list appears as "COM7", from which ioProperties can read 7 back.
        const int index = m_cmbSerialPort->findData(m_stored.serialPortNumber);
        if (index >= 0)
            m_cmbSerialPort->setCurrentIndex(index);
        else
            m_cmbSerialPort->setEditText(QStringLiteral("COM") + QString::number(m_stored.serialPortNumber));
    }
    // These four combos cannot be edited, so a stored baud rate of 12345 leaves the combo empty
    // instead of showing a wrong rate. ioProperties then keeps the 12345.
    selectData(m_cmbBaudRate, m_stored.serialBaudRate);
    selectData(m_cmbDataBits, m_stored.serialDataBits);
    selectData(m_cmbStopBits, m_stored.serialStopBits);
    selectData(m_cmbParity, m_stored.serialParity);
    const int page = pageOfType(m_stored.connectionType);
    if (page >= 0)
        m_stack->setCurrentIndex(page);

    // The snapshot must come after all controls are set, and it reads the controls and not
    // m_stored, because they may have clamped or replaced a value. An empty port set, for example,
    // is recorded here as 1.
    m_shown.serialPort = m_cmbSerialPort->currentText();
    m_shown.baudIndex = m_cmbBaudRate->currentIndex();
    m_shown.dataBitsIndex = m_cmbDataBits->currentIndex();
    m_shown.parityIndex = m_cmbParity->currentIndex();
    m_shown.stopBitsIndex = m_cmbStopBits->currentIndex();
    m_shown.udpAdaptor = m_cmbUdpAdaptor->currentText();
    m_shown.multiUdpAdaptor = m_cmbMultiUdpAdaptor->currentText();
    m_shown.multiUdpPorts = m_edtMultiUdpPorts->text();
    m_shown.udpPort = m_spPortUdp->value();
    m_shown.tcpPort = m_spPortTcp->value();
    for (int position = 0; position < 4; ++position)
        m_shown.tcpAddress[position] = m_spTcpAddr[position]->value();
    m_shown.snoopIndex = m_cmbSnoopDevices->currentIndex();
}

// Spreads the address over four boxes, leftmost part first. A missing or non-numeric part becomes
// 0 and the box clamps a part of 300 to 255, so a host name shows as zeros; the name itself stays
// in m_stored until a box is changed. For a server the boxes hold zeros and are hidden with their
// label.
void IOPropertiesWidget::fillTCPIPNumber(const sPortProperties &props)
{
    const bool server = props.connectionType == ConnectionTcpServer;
    const QString address = server ? QStringLiteral("0.0.0.0") : props.networkIp;
    m_lbTcpAddress->setVisible(!server);
    const QStringList parts = address.split(QLatin1Char('.'));
    for (int position = 0; position < 4; ++position) {
        m_spTcpAddr[position]->setVisible(!server);
        bool ok = false;
        const int value = position < parts.size() ? parts.at(position).toInt(&ok) : 0;
        m_spTcpAddr[position]->setValue(ok ? value : 0);
    }
}

// Turns the text of an adaptor combo into an address. keep is true when the type has not changed;
// together with an unchanged text it returns the stored address as it is. After that the chosen
// item is tried, then an item with the same text, and finally the text itself.
QString IOPropertiesWidget::adaptorAddress(QComboBox *combo, const QString &shown, bool keep) const
{
    // An untouched text that named no adaptor (a host name, say) is not cut to digits.
    if (keep && combo->currentText() == shown)
        return m_stored.networkIp;
    const QString text = combo->currentText();
    // Typing can leave the current index on an earlier item, so the index counts only if its text
    // is still what is shown. Checking it before the loop also matters when two adaptors have the
    // same text: the chosen one wins over the first match.
    if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text)
        return combo->currentData().toString();
    // Catches an adaptor name typed in full without picking it from the list.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return combo->itemData(i).toString();
    }
    QString address = text;
    Util::keepDigitsAndPoints(address);
    return address;
}

// Works on a copy of the stored record, so fields that the page of this type does not edit, such
// as the output offset and the flags, pass through unchanged. m_stored itself is not modified
// here; onConnectionTypeChanged does that.
sPortProperties IOPropertiesWidget::ioProperties()
{
    sPortProperties props = m_stored;
    // A type the driver does not offer is not selectable; the stored one stays.
    if (m_cmbIOType->currentIndex() >= 0)
        props.connectionType = m_cmbIOType->currentData().toInt();
    // Fields of an unchanged type whose control still shows the stored value stay exact.
    const bool sameType = props.connectionType == m_stored.connectionType;
    // With a new type the stored fields were meant for the old one, so the controls of the new
    // page are read whether touched or not. With the same type a field is read only if its control
    // differs from the snapshot.
    const auto read = [sameType](bool changed) { return !sameType || changed; };

    switch (props.connectionType) {
    case ConnectionSerial: {
        // No comparison with the snapshot is needed here: an untouched item carries the stored
        // value as its data, so reading it gives the same number.
        const QPair<QComboBox *, int32_t *> combos[] = { { m_cmbBaudRate, &props.serialBaudRate },
            { m_cmbParity, &props.serialParity }, { m_cmbStopBits, &props.serialStopBits },
            { m_cmbDataBits, &props.serialDataBits } };
        for (const auto &entry : combos) {
            // A value no item offers stays until an item is picked.
            if (entry.first->currentIndex() >= 0)
                *entry.second = entry.first->currentData().toInt();
        }
        if (read(m_cmbSerialPort->currentText() != m_shown.serialPort)) {
            QString digits = m_cmbSerialPort->currentText();
            Util::keepDigits(digits);
            bool ok = false;
            const int number = digits.toInt(&ok);
            // The number is taken from the digits of the text, so "COM12" gives 12. Text without
            // digits, a number too large for an int, and 0 all become port 1.
            props.serialPortNumber = ok && number >= 2 ? number : 1;
        }
        break;
    }
    case ConnectionUdpClient:
        props.networkIp = adaptorAddress(m_cmbUdpAdaptor, m_shown.udpAdaptor, sameType);
        if (read(m_spPortUdp->value() != m_shown.udpPort))
            props.networkPorts = { m_spPortUdp->value() };
        break;
    case ConnectionUdpMultiClient:
        props.networkIp = adaptorAddress(m_cmbMultiUdpAdaptor, m_shown.multiUdpAdaptor, sameType);
        if (read(m_edtMultiUdpPorts->text() != m_shown.multiUdpPorts))
            props.networkPorts = multiUdpPortsFromText(m_edtMultiUdpPorts->text(), nullptr);
        break;
    case ConnectionTcpClient:
    case ConnectionTcpServer: {
        bool addressChanged = false;
        QStringList parts;
        for (int position = 0; position < 4; ++position) {
            parts.append(QString::number(m_spTcpAddr[position]->value()));
            addressChanged = addressChanged || m_spTcpAddr[position]->value() != m_shown.tcpAddress[position];
        }
        // A server listens on every adaptor; its hidden address boxes say nothing.
        if (props.connectionType == ConnectionTcpClient && read(addressChanged))
            props.networkIp = parts.join(QLatin1Char('.'));
        if (read(m_spPortTcp->value() != m_shown.tcpPort))
            props.networkPorts = { m_spPortTcp->value() };
        break;
    }
    case ConnectionSnoop:
        // A source that is not offered now (its driver missing, say) stays until another is
        // picked.
        if (read(m_cmbSnoopDevices->currentIndex() != m_shown.snoopIndex)
            || m_cmbSnoopDevices->findData(m_stored.primaryPortNumber()) >= 0)
            props.networkPorts = { m_cmbSnoopDevices->currentData().toInt() };
        break;
    case ConnectionUnknown:
    case ConnectionPseudo:
        break;
    default:
        // A type without a case above gives a default record instead of one that mixes a type
        // unknown here with old fields.
        props = sPortProperties();
        break;
    }
    return props;
}

// By now the combo has the new type, so ioProperties reads the page of that type. The result
// becomes the stored record before the refill, which shows the right page and renews the snapshot.
// The signal goes out last, so a listener that calls ioProperties gets the finished record.
void IOPropertiesWidget::onConnectionTypeChanged(int)
{
    m_stored = ioProperties();
    fillControls();
    emit IOTypeChanged();
}

// Splits the text at commas, white space and apostrophes and gathers the ports in a set, which
// sorts them and drops duplicates. "2000,2005-2007" gives 2000, 2005, 2006 and 2007. A bad part
// clears the flag but does not stop the parsing. Empty text is valid and gives an empty set. valid
// may be null.
std::set<int32_t> IOPropertiesWidget::multiUdpPortsFromText(const QString &text, bool *valid)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s']"));
    bool ok = true;
    std::set<int32_t> ports;
    // The range check comes before the cast to 32 bits, so a large number is refused instead of
    // being wrapped into a valid port.
    const auto add = [&](qint64 value) {
        if (value < 1 || value > kMaxPort) {
            ok = false;
            return;
        }
        ports.insert(static_cast<int32_t>(value));
    };
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
        if (!piece.contains(QLatin1Char('-'))) {
            bool number = false;
            const qint64 value = piece.trimmed().toLongLong(&number);
            if (number)
                add(value);
            else
                ok = false;
            continue;
        }
        // Exactly two ends are required, so "-5" and "1-2-3" are refused. White space has already
        // split the text: "2005 - 2010" arrives as three pieces, the two numbers are kept as
        // single ports and the lone dash clears the flag.
        const QStringList ends = piece.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        bool okFirst = false;
        bool okLast = false;
        const qint64 first = ends.size() == 2 ? ends.at(0).toLongLong(&okFirst) : 0;
        const qint64 last = ends.size() == 2 ? ends.at(1).toLongLong(&okLast) : 0;
        if (!okFirst || !okLast) {
            ok = false;
            continue;
        }
        if (first < 1 || last > kMaxPort)
            ok = false;
        // Only as many as may be kept are walked, so "1-65535" costs no more than that.
        const qint64 from = std::max<qint64>(first, 1);
        const qint64 to = std::min<qint64>(last, kMaxPort);
        // The walk goes one port past the limit on purpose. "1-300" inserts 1 to 257, and the
        // 257th makes the set too large, which is how the loop below notices the cut and clears
        // the flag.
        for (qint64 value = from; value <= to && value < from + MaxMultiUdpPorts + 1; ++value)
            ports.insert(static_cast<int32_t>(value));
    }
    // Erasing from the end of the sorted set drops the highest ports first. The limit covers all
    // parts together, so several short ranges can exceed it too.
    while (ports.size() > size_t(MaxMultiUdpPorts)) {
        ports.erase(std::prev(ports.end()));
        ok = false;
    }
    if (valid)
        *valid = ok;
    return ports;
}

// Parses the text for its validity alone and discards the ports. The outcome is kept for
// multiUdpPortsValid and colours the field; an empty style sheet brings back the normal look.
void IOPropertiesWidget::updateMultiUdpMark()
{
    multiUdpPortsFromText(m_edtMultiUdpPorts->text(), &m_multiUdpPortsValid);
    m_edtMultiUdpPorts->setStyleSheet(m_multiUdpPortsValid
            ? QString()
            : QStringLiteral("QLineEdit { background-color: rgb(255, 170, 170); }"));
}

} // namespace Tvl::SurveyConfigWidgets
