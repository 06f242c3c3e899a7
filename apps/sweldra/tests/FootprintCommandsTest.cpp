#include "shell/commands/FootprintCommands.h"

#include "WindowlessCommandContext.h"

#include "data/results/PingResult.h"
#include "editing/dialogs/DiaEditFootPrints.h"
#include "editing/dialogs/FootprintInfo.h"
#include "shell/MainWindow.h"
#include "shell/ViewContextMenuBuilder.h"
#include "testing/ModalAnswer.h"
#include "testing/RecordingPrompt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The window's settings in a folder of the test's own.
class WindowSettings
{
public:
    WindowSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraFootprintTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST(FootprintCommands, TheFootprintOfTheActionGoesToTheClipboard)
{
    const WindowSettings settings;
    MainWindow window;
    FootprintCommands commands(window);
    Tvl::Data::PingResult ping;
    ping.pingNumber = 4;
    ping.flags = Tvl::Data::PingResult::FlagAnglesComputed;
    Tvl::Data::PingBeam beam;
    beam.fileId = 9;
    ping.beams.push_back(beam);
    ping.beams[0].ping = &ping;

    QAction copy(QStringLiteral("Copy Point Info to Clipboard"));
    copy.setProperty("fp", QVariant::fromValue<const Tvl::Data::PingBeam *>(&ping.beams[0]));
    QObject::connect(
        &copy, &QAction::triggered, &commands, &FootprintCommands::OnCopyPointToClipboard);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    copy.trigger();
    // No project: the file id without a path.
    EXPECT_EQ(
        QApplication::clipboard()->text(), formatFootprintInfo(QString(), ping.beams[0], false));
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("File:\t[ID:9]"));

    // An action without a footprint changes nothing.
    QAction none;
    QObject::connect(
        &none, &QAction::triggered, &commands, &FootprintCommands::OnCopyPointToClipboard);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    none.trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");

    // Editing the cell of the action's footprint in an empty inspection area: the dialog opens,
    // a cancel writes nothing.
    int shown = 0;
    int edited = 0;
    {
        const Tvl::Testing::ModalAnswer<DiaEditFootPrints> answer([&](DiaEditFootPrints &dialog) {
            ++shown;
            dialog.reject();
        });
        commands.editInspectionArea(FootprintCommands::footprintOf(&copy), [&edited] { ++edited; });
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(edited, 0);
}

// The chart's "Edit Cell Points.." carries the footprint of the cell it was opened on: the
// window's command edits that cell even when the inspection area holds nothing.
TEST(FootprintCommands, TheWindowEditsTheCellOfTheContextMenusFootprint)
{
    const WindowSettings settings;
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    MainWindow window(prompt);
    Tvl::Data::PingResult ping;
    ping.beams.emplace_back();
    ping.beams[0].ping = &ping;
    // Set as the context menu's builder sets it.
    QAction edit(QStringLiteral("Edit Cell Points.."));
    edit.setProperty("fp", QVariant::fromValue<const Tvl::Data::PingBeam *>(&ping.beams[0]));
    int shown = 0;
    {
        const Tvl::Testing::ModalAnswer<DiaEditFootPrints> answer([&](DiaEditFootPrints &dialog) {
            ++shown;
            dialog.reject();
        });
        EXPECT_TRUE(window.menuCommands().run("OnEditFootPrints", &edit));
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join(QLatin1Char('\n')).toStdString();
}

// The Tools menu's edit over an empty inspection area warns and opens no dialog.
TEST(FootprintCommands, AnEmptyInspectionAreaIsNotEdited)
{
    WindowlessCommandContext context;
    FootprintCommands commands(context);
    int slices = 0;
    commands.editInspectionArea(nullptr, [&slices] { ++slices; });
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("No footprints loaded in inspection area, select area first.") });
    EXPECT_EQ(context.dialogsRun, 0);
    EXPECT_EQ(slices, 0);
}
