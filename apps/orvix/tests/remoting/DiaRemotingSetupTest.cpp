#include "modules/remoting/DiaRemotingSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::OrvixShared::RemotingSettings;

namespace {

class AnsweredSetup : public DiaRemotingSetup
{
public:
    using DiaRemotingSetup::DiaRemotingSetup;
    bool restore = true;

protected:
    bool askRestoreDefaults() override { return restore; }
};

class DiaRemotingSetupTest : public testing::Test
{
protected:
    DiaRemotingSetupTest()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    QTemporaryDir folder;
};

QComboBox *combo(QDialog &dialog, const char *name)
{
    return dialog.findChild<QComboBox *>(QString::fromLatin1(name));
}

} // namespace

TEST_F(DiaRemotingSetupTest, EntriesAndAStoredRateThatIsNoEntry)
{
    RemotingSettings stored;
    stored.role = RemotingSettings::RoleServer;
    stored.port = 4000;
    stored.compressionLevel = 9;
    stored.useMaxRateLimitation = true;
    stored.maxRateRawGeneral = 3; // not offered
    stored.maxRateResDredge = 25;
    AnsweredSetup dialog(stored);
    QComboBox *raw = combo(dialog, "cmbRawGeneral");
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->count(), 9);
    EXPECT_EQ(raw->itemText(0), "NOT TRANSMITTED");
    EXPECT_EQ(raw->itemText(1), "1 Hz");
    EXPECT_EQ(raw->itemText(7), "50 Hz");
    EXPECT_EQ(raw->itemText(8), "No Limit");
    EXPECT_EQ(raw->currentText(), "NOT TRANSMITTED");
    EXPECT_EQ(combo(dialog, "cmbCompression")->currentText(), "Maximum Compression");
    EXPECT_EQ(combo(dialog, "cmbResDredge")->currentText(), "25 Hz");

    const RemotingSettings result = dialog.settings();
    EXPECT_EQ(result.maxRateRawGeneral, 0);
    EXPECT_EQ(result.maxRateResDredge, 25);
    EXPECT_EQ(result.maxRateResLaser, RemotingSettings::NoRateLimit);
    EXPECT_EQ(result.compressionLevel, 9);
    EXPECT_TRUE(result.useMaxRateLimitation);
    EXPECT_EQ(result.role, RemotingSettings::RoleServer);
    EXPECT_EQ(result.port, 4000);
}

TEST_F(DiaRemotingSetupTest, RestoreDefaultsShowsTheDefaultsOnYesOnly)
{
    RemotingSettings stored;
    stored.compressionLevel = 0;
    stored.useMaxRateLimitation = true;
    stored.maxRateResGeneral = 5;
    AnsweredSetup dialog(stored);
    QPushButton *restore = dialog.findChild<QDialogButtonBox *>("buttonBox")
                               ->button(QDialogButtonBox::RestoreDefaults);
    ASSERT_NE(restore, nullptr);
    dialog.restore = false;
    restore->click();
    EXPECT_EQ(dialog.settings(), stored);
    dialog.restore = true;
    restore->click();
    RemotingSettings defaults;
    EXPECT_EQ(dialog.settings(), defaults);
    EXPECT_EQ(combo(dialog, "cmbCompression")->currentText(), "Default Compression");
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(stored.maxRateResGeneral, 5); // the caller's copy is untouched
    QSettings settings;
    EXPECT_TRUE(settings.contains("DiaRemotingSetup/Geometry"));
}

TEST_F(DiaRemotingSetupTest, LinkKeyAndListenAddressPerRole)
{
    RemotingSettings stored;
    stored.role = RemotingSettings::RoleServer;
    stored.linkKey = QStringLiteral("pier key");
    stored.listenAddress = QStringLiteral("192.0.2.77"); // an address this computer lacks
    AnsweredSetup server(stored);
    auto *key = server.findChild<QLineEdit *>(QStringLiteral("edtLinkKey"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    EXPECT_EQ(key->text(), stored.linkKey);
    QComboBox *listen = combo(server, "cmbListenAddress");
    ASSERT_NE(listen, nullptr);
    EXPECT_FALSE(listen->isHidden());
    EXPECT_EQ(listen->currentData().toString(), QStringLiteral("192.0.2.77"));
    EXPECT_EQ(listen->itemData(0).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(listen->itemData(listen->findText("All addresses")).toString(), QStringLiteral("any"));
    auto *open = server.findChild<QCheckBox *>(QStringLiteral("cbLinkWithoutKey"));
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isChecked());

    key->setText(QStringLiteral("new key"));
    open->setChecked(true);
    listen->setCurrentIndex(listen->findText("All addresses"));
    server.restore = true;
    server.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    const RemotingSettings result = server.settings();
    // Restoring the defaults keeps the key and addresses.
    EXPECT_EQ(result.linkKey, QStringLiteral("new key"));
    EXPECT_TRUE(result.linkWithoutKey);
    EXPECT_EQ(result.listenAddress, QStringLiteral("any"));

    stored.role = RemotingSettings::RoleClient;
    AnsweredSetup client(stored);
    EXPECT_EQ(client.windowTitle(), QStringLiteral("Advanced Client Settings"));
    EXPECT_TRUE(combo(client, "cmbListenAddress")->isHidden());
    EXPECT_TRUE(client.findChild<QGroupBox *>(QStringLiteral("gbDataReduction"))->isHidden());
    EXPECT_EQ(client.settings().linkKey, stored.linkKey);
}

TEST_F(DiaRemotingSetupTest, OkRefusesAKeyShorterThanSixteenCharacters)
{
    RemotingSettings stored;
    stored.role = RemotingSettings::RoleServer;
    AnsweredSetup dialog(stored);
    dialog.show();
    auto *key = dialog.findChild<QLineEdit *>(QStringLiteral("edtLinkKey"));
    auto *problem = dialog.findChild<QLabel *>(QStringLiteral("lbLinkKeyProblem"));
    ASSERT_TRUE(key && problem);
    EXPECT_TRUE(problem->isHidden());
    const struct
    {
        const char *key;
        bool taken;
    } cases[] = {
        { "pier key", false },
        { "fifteen chars!!", false },
        { "sixteen chars!!!", true },
        { "", true }, // no key: the module refuses to link, unless told to link without one
    };
    for (const auto &c : cases) {
        dialog.setResult(QDialog::Rejected);
        key->setText(QString::fromLatin1(c.key));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken) << c.key;
        EXPECT_EQ(problem->isHidden(), c.taken) << c.key;
        if (!c.taken) {
            EXPECT_TRUE(dialog.isVisible()) << c.key;
            EXPECT_TRUE(problem->text().contains(QStringLiteral("at least 16"))) << c.key;
            EXPECT_TRUE(problem->text().contains(QString::number(qstrlen(c.key)))) << c.key;
        }
        dialog.show();
    }
}
