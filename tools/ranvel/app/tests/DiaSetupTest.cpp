#include "ranvel/app/DiaSetup.h"
#include "ranvel/app/MainWindow.h"

#include "FakeCaster.h"
#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

RanvelSettings stored()
{
    RanvelSettings settings;
    settings.casterHost = QStringLiteral("127.0.0.1");
    settings.casterPort = 2101;
    settings.mountPointId = QStringLiteral("DELFT0");
    settings.mountPointDescription = QStringLiteral("[RTK] Delft/GPS+GLO");
    settings.staticPosLatitude = 51.0;
    settings.staticPosLongitude = 3.0;
    return settings;
}

template <typename T> T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

TEST(DiaSetupTest, StoredStreamIsKeptAndTheDialogBuildsTheSettings)
{
    DiaSetup dialog(stored());
    auto *streams = child<QComboBox>(dialog, "cmbStreamID");
    EXPECT_FALSE(streams->isEnabled());
    EXPECT_EQ(1, streams->count());
    RanvelSettings built = dialog.settings();
    EXPECT_EQ(QStringLiteral("DELFT0"), built.mountPointId);
    EXPECT_FALSE(built.mountPointVrs);
    EXPECT_DOUBLE_EQ(51.0, built.staticPosLatitude);

    // Dynamic position: the static values fall back to their defaults.
    child<QRadioButton>(dialog, "rbDynamicPos")->setChecked(true);
    built = dialog.settings();
    EXPECT_FALSE(built.useStaticPosition);
    EXPECT_DOUBLE_EQ(52.0, built.staticPosLatitude);
    EXPECT_DOUBLE_EQ(4.0, built.staticPosLongitude);

    // A redirect port counts only with its output port.
    child<QCheckBox>(dialog, "cbRedirectB")->setChecked(true);
    child<QGroupBox>(dialog, "gbPortB")->setChecked(false);
    EXPECT_FALSE(dialog.settings().useRedirectPort2);
    child<QGroupBox>(dialog, "gbPortB")->setChecked(true);
    EXPECT_TRUE(dialog.settings().useRedirectPort2);
    const QImage picture = Tvl::Testing::screenshot(dialog, QStringLiteral("ranvel_setup"));
    EXPECT_FALSE(picture.isNull());
}

TEST(DiaSetupTest, StreamListFromTheCasterKeepsTheChosenStream)
{
    FakeCaster caster;
    caster.answer = { "SOURCETABLE 200 OK\r\nServer: fake\r\n\r\n"
                      "STR;ZZZ1;Zwolle;RTCM 3;;2;GPS;NLD;NLD;52.5;6.1;0;0;x;none;B;N;0\r\n"
                      "STR;VRS3;Net;RTCM 3;;2;GPS+GLO;NLD;NLD;52.0;4.0;1;1;x;none;B;N;0\r\n"
                      "STR;DELFT0;Delft;RTCM 3;;2;GPS+GLO;NLD;NLD;52.0;4.4;0;0;x;none;B;N;0\r\n"
                      "ENDSOURCETABLE\r\n" };
    RanvelSettings settings = stored();
    settings.casterPort = caster.port();
    DiaSetup dialog(settings);
    child<QPushButton>(dialog, "btnLoadStreamList")->click();
    auto *streams = child<QComboBox>(dialog, "cmbStreamID");
    ASSERT_TRUE(waitUntil([&] { return streams->isEnabled(); }));
    ASSERT_EQ(3, streams->count());
    EXPECT_EQ(QStringLiteral("[RTK] Delft/GPS+GLO"), streams->itemText(0));
    EXPECT_EQ(QStringLiteral("[RTK] Zwolle/GPS"), streams->itemText(1));
    EXPECT_EQ(QStringLiteral("[VRS]  Net/GPS+GLO"), streams->itemText(2));
    EXPECT_EQ(QStringLiteral("DELFT0"), streams->currentData().toString());
    streams->setCurrentIndex(2);
    const RanvelSettings built = dialog.settings();
    EXPECT_EQ(QStringLiteral("VRS3"), built.mountPointId);
    EXPECT_TRUE(built.mountPointVrs);
}

TEST(DiaSetupTest, OkNeedsAPortAndAStream)
{
    RanvelSettings settings = stored();
    settings.mountPointId.clear();
    DiaSetup dialog(settings);
    QStringList messages;
    const auto closeBox = [&messages] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                messages << label->text();
            box->close();
        }
    };
    dialog.show();
    QTimer::singleShot(100, closeBox);
    dialog.accept();
    child<QComboBox>(dialog, "cmbPortNumber")->setEditText(QStringLiteral("x"));
    QTimer::singleShot(100, closeBox);
    dialog.accept();
    EXPECT_EQ(
        (QStringList { QStringLiteral("Please select a valid mount point/stream.\nWhen disabled "
                                      "please load streams from server first."),
            QStringLiteral("Please set a valid port number.") }),
        messages);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DiaSetupTest, PortButtonsEditTheWorkingCopyThroughThePortDialog)
{
    RanvelSettings settings = stored();
    settings.useOutputPort2 = true;
    settings.outputPorts[1].connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    settings.outputPorts[1].networkPorts = { 2102 };
    DiaSetup dialog(settings);
    dialog.show();

    // The redirect button follows its check box.
    EXPECT_FALSE(child<QPushButton>(dialog, "btnPortBRedirect")->isEnabled());
    child<QCheckBox>(dialog, "cbRedirectB")->click();
    EXPECT_TRUE(child<QPushButton>(dialog, "btnPortBRedirect")->isEnabled());
    EXPECT_EQ(101, child<QPushButton>(dialog, "btnPortBRedirect")->property("PortIndex").toInt());

    QString title;
    QStringList kinds;
    const auto answer = [&](bool ok) {
        QTimer::singleShot(50, [&, ok] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            kinds.clear();
            auto *type = box->findChild<QComboBox *>(QStringLiteral("cmbIOType"));
            for (int i = 0; i < type->count(); ++i)
                kinds << type->itemText(i);
            box->findChild<QSpinBox *>(QStringLiteral("spPortUdp"))->setValue(2200);
            if (ok)
                QMetaObject::invokeMethod(box, "accept");
            else
                QMetaObject::invokeMethod(box, "reject");
        });
    };
    answer(true);
    child<QPushButton>(dialog, "btnPortB")->click();
    EXPECT_EQ("Setup Output Port", title);
    EXPECT_EQ((QStringList { "Serial", "Network UDP", "Network Multi-UDP", "Network TCP Client",
                  "Network TCP Server" }),
        kinds);
    EXPECT_EQ((std::set<int32_t> { 2200 }), dialog.settings().outputPorts[1].networkPorts);
    EXPECT_EQ(dialog.settings().outputPorts[1].toDisplayString(),
        child<QLabel>(dialog, "lbPortB")->text());
    dialog.findChild<QTabWidget *>()->setCurrentIndex(2);
    EXPECT_FALSE(Tvl::Testing::screenshot(dialog, QStringLiteral("ranvel_ports")).isNull());

    // Cancel leaves the working copy alone.
    const auto redirectBefore = dialog.settings().redirectPorts[1];
    answer(false);
    child<QPushButton>(dialog, "btnPortBRedirect")->click();
    EXPECT_EQ("Setup Redirect Port", title);
    EXPECT_TRUE(dialog.settings().redirectPorts[1] == redirectBefore);
}
