/*
 * Checks the port set-up dialog around one sPortProperties record: setIOProperties loads the
 * record along with flags for the kinds on offer, and ioProperties reads it back. ListingFactory
 * supplies fixed adaptor and serial port lists, so the combo boxes do not depend on the machine,
 * and a null factory must work too. The last case runs the dialog modally and edits it from a
 * timer.
 */
#include "surveyconfig/widgets/DiaSetupIOPort.h"

#include "surveyconfig/widgets/IOFactoryBase.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig::Devices;
using Tvl::SurveyConfigWidgets::DiaSetupIOPort;
using Tvl::SurveyConfigWidgets::IOFactoryBase;
using Tvl::SurveyConfigWidgets::ITestWidget;

namespace {

// Besides the fixed lists, it reports its own destruction through a flag owned by the test, which
// must therefore outlive it.
class ListingFactory : public IOFactoryBase
{
public:
    explicit ListingFactory(bool *destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~ListingFactory() override { *m_destroyed = true; }
    ITestWidget *createTestWidget(QObject *) override { return nullptr; }
    // Each flag adds one entry of its own, so finding both extra entries in the combo box proves
    // that the dialog asked for both.
    QList<QPair<QString, QString>> getUDPAdaptors(bool includeAny, bool includeLoopBack) override
    {
        QList<QPair<QString, QString>> list { { QStringLiteral("eth0 (10.1.1.5)"),
            QStringLiteral("10.1.1.5") } };
        if (includeAny)
            list.append({ QStringLiteral("Any Adaptor (0.0.0.0)"), QStringLiteral("0.0.0.0") });
        if (includeLoopBack)
            list.append({ QStringLiteral("Loopback (127.0.0.1)"), QStringLiteral("127.0.0.1") });
        return list;
    }
    QList<QPair<QString, int>> getAvailableSerialPorts() override
    {
        return { { QStringLiteral("COM7"), 7 } };
    }

private:
    bool *m_destroyed;
};

QStringList texts(QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list.append(combo->itemText(i));
    return list;
}

// Serves both as the input and as the expected result, so each call has to build an equal record.
sPortProperties udpPort()
{
    sPortProperties props;
    props.connectionType = ConnectionUdpClient;
    props.networkIp = QStringLiteral("10.1.1.5");
    props.networkPorts = { 3000 };
    return props;
}

} // namespace

TEST(DiaSetupIOPortTest, FormOffersOnlyTheAllowedKindsAndTheFactoryLists)
{
    // Declared outside the inner block because the factory's destructor writes to it when the
    // dialog goes at the end of that block.
    bool destroyed = false;
    {
        DiaSetupIOPort dialog(std::make_unique<ListingFactory>(&destroyed),
            QStringLiteral("Setup Output Port"));
        EXPECT_EQ(dialog.windowTitle(), "Setup Output Port");
        EXPECT_EQ(dialog.size(), QSize(424, 197));
        EXPECT_TRUE(dialog.isSizeGripEnabled());
        // Only the last flag is false, and the list checked below has no TCP server.
        dialog.setIOProperties(udpPort(), true, true, true, false);

        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("cmbIOType"));
        ASSERT_NE(type, nullptr);
        // Snooping and the pseudo port are never offered, TCP server not by this caller.
        EXPECT_EQ(texts(type),
            (QStringList { "Serial", "Network UDP", "Network Multi-UDP", "Network TCP Client" }));
        auto *adaptors = dialog.findChild<QComboBox *>(QStringLiteral("cmbUdpAdaptor"));
        ASSERT_NE(adaptors, nullptr);
        EXPECT_TRUE(texts(adaptors).contains("Any Adaptor (0.0.0.0)"));
        EXPECT_TRUE(texts(adaptors).contains("Loopback (127.0.0.1)"));
        auto *serial = dialog.findChild<QComboBox *>(QStringLiteral("cmbSerialPort"));
        ASSERT_NE(serial, nullptr);
        EXPECT_TRUE(texts(serial).contains("COM7"));
        // Filling the combo boxes from the factory's lists must not alter the loaded record.
        EXPECT_TRUE(dialog.ioProperties() == udpPort());
        EXPECT_FALSE(destroyed);
    }
    // False while the dialog lived and true now: the dialog owns the factory and destroys it.
    EXPECT_TRUE(destroyed);
}

TEST(DiaSetupIOPortTest, WithoutAFactoryTheEditorGetsNoLists)
{
    DiaSetupIOPort dialog(nullptr, QStringLiteral("Setup Redirect Port"));
    // No factory list holds the record's adaptor address here, yet the record must come back
    // whole.
    dialog.setIOProperties(udpPort(), true, false, false, false);
    auto *adaptors = dialog.findChild<QComboBox *>(QStringLiteral("cmbUdpAdaptor"));
    ASSERT_NE(adaptors, nullptr);
    EXPECT_FALSE(texts(adaptors).contains("Loopback (127.0.0.1)"));
    EXPECT_TRUE(dialog.ioProperties() == udpPort());
}

TEST(DiaSetupIOPortTest, OkReturnsTheEditedRecord)
{
    DiaSetupIOPort dialog(nullptr, QStringLiteral("Setup Output Port"));
    dialog.setIOProperties(udpPort(), true, true, true, true);
    // Queued before exec(), which blocks until the dialog closes; the timer fires inside the event
    // loop that exec() starts. The dialog is also the context object, so the call is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QSpinBox *>(QStringLiteral("spPortUdp"))->setValue(3005);
        dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // 3005 has to replace 3000 in the port set, not join it, and the connection kind stays as
    // loaded.
    EXPECT_EQ(dialog.ioProperties().networkPorts, (std::set<int32_t> { 3005 }));
    EXPECT_EQ(dialog.ioProperties().connectionType, ConnectionUdpClient);
}
