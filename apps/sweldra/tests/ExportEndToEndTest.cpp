/*
 * Runs the exports through the main window as a user would and judges them by what lands on disk
 * and what the user is told. A project is built in a temporary folder, plot definitions are
 * stored, and then a menu action is triggered while handlers set up beforehand fill in and close
 * the modal dialogs it opens. HOME, the application's name and the settings paths are shared by
 * the whole process, so they are turned to the temporary folder before a project or window is
 * made. Written files are checked by their bytes, with gdalinfo and pdfimages, or by their names.
 * The wording of the point export's outcome is checked on its own, without a window.
 */
#include "LasPointExport.h"
#include "SweldraProjectMaker.h"
#include "WriterFixtures.h"

#include "statistics/DiaStatistics.h"
#include "export/DiaExportPoints.h"
#include "plotting/DiaExportPlot.h"
#include "plotting/PlotDefCollection.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "shell/commands/ExportPointsCommand.h"
#include "testing/FullDisk.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "widgets/paths/PathWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Waits up to 30 seconds and returns only what the program wrote to standard output. A program
// that can't be started gives an empty string, so a check for expected text then fails at the
// caller rather than here.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ExportPointsOutcome, FilesThatFailedAreNamedAndNotTakenForAnEmptySelection)
{
    const QStringList failed { QStringLiteral("/e/a.fau: No space left on device") };
    EXPECT_EQ(ExportPointsCommand::outcomeText(0, false, QString(), failed),
        "The export did not create any files.\n\nThese files could not be written (a partly "
        "written file was removed):\n/e/a.fau: No space left on device");
    // A count above zero and failures together: the message keeps the success part with its hint
    // to press Open and adds the failed files after it.
    EXPECT_EQ(ExportPointsCommand::outcomeText(2, false, QString(), failed),
        "The export created 2 file(s).\nPress Open to load the Export folder in the Explorer."
        "\n\nThese files could not be written (a partly written file was removed):\n/e/a.fau: No "
        "space left on device");
    // Only with no file created and none failed does the text offer an empty selection as the
    // reason.
    EXPECT_EQ(ExportPointsCommand::outcomeText(0, false, QString(), {}),
        "The export did not create any files. This can happen when no points matched the "
        "selection criteria.");
    // Twelve failures, numbered 0 to 11: the first ten are written out, ending with 9, and the
    // other two are only counted, hence "+ 2 File(s)".
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many.append(QStringLiteral("/e/%1.gsf: Not a directory").arg(i));
    const QString text = ExportPointsCommand::outcomeText(0, false, QString(), many);
    EXPECT_TRUE(text.endsWith("/e/9.gsf: Not a directory\n+ 2 File(s)")) << text.toStdString();
}

TEST(ExportEndToEndTest, PointsToLasThenAStoredPlotToGeoTiffAndPdf)
{
    QTemporaryDir folder;
    // The suite's own organisation, so that the plot definitions have their folder; the
    // tests' data locations lie below the home folder, here the test's own.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraExportTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
    // Stops the test before it stores a plot if the definitions folder still lies outside the
    // temporary one, as saving would then write among the user's own definitions.
    ASSERT_TRUE(Tvl::Plotting::PlotDefCollection::plotDefinitionsFolder().startsWith(folder.path()));

    QString index;
    {
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Quay");
        setup.gridCellSize = 1.0;
        setup.newProject = true;
        // Two files of 20 pings, the second starting at 20 where the first ends. Together they
        // give the 40 x 30 cells the statistics are checked for at the end.
        setup.files = QStringList { surface(folder.filePath("a.tvlres"), 0, 20),
            surface(folder.filePath("b.tvlres"), 20, 20) };
        ProjectManagement maker;
        ASSERT_EQ(maker.addFiles(setup, nullptr).status, 0);
        index = maker.getIndexFilePath();
        // The project is closed and its maker gone before the window opens the same index.
        ASSERT_TRUE(maker.closeProject());
    }
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    const QString exportFolder = window.project().getExportFolder();
    ASSERT_TRUE(QDir(exportFolder).exists());

    // Export Points: LAS, one file per input file, from the File menu.
    QStringList messages = exportPointsAsLas(window, exportFolder);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The export created 2 file(s).")) << messages[0].toStdString();
    QFile las(exportFolder + QStringLiteral("/a.las"));
    ASSERT_TRUE(las.open(QIODevice::ReadOnly));
    // 227 bytes is the length of a LAS 1.2 header. Bytes 24 and 25 hold the version, byte 104 the
    // point format, and the four bytes from 107 the number of points, little-endian whatever the
    // machine.
    const QByteArray header = las.read(227);
    EXPECT_TRUE(header.startsWith("LASF"));
    EXPECT_EQ(int(header[24]), 1);
    EXPECT_EQ(int(header[25]), 2);
    EXPECT_EQ(int(uchar(header[104])), 3);
    // 20 pings of 30 beams.
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 107), 600u);

    // A stored plot definition: 30 x 20 m at 1:1000 and 300 dpi, the grid coloured.
    {
        Tvl::Plotting::PlotDef def;
        def.name = QStringLiteral("Quay");
        // Centre, width and height: x runs from 20 - 15 = 5 to 35 and y from 15 - 10 = 5 to 25.
        // The upper left corner gdalinfo must report for the GeoTIFF is therefore (5, 25).
        def.boundary.set(Tvl::Math::Point3D(20.0, 15.0, 0.0), 30.0, 20.0, 0.0);
        def.scale = 1000.0;
        def.dpi = 300.0;
        Tvl::View::LayerSettings grid;
        grid.Type = 1;
        grid.properties = { { "ActiveProperty", 1 }, { "CellSize", 1.0 }, { "HeightMin", -13.0 },
            { "HeightMax", -8.0 } };
        def.layers.append(grid);
        Tvl::Plotting::PlotDefCollection stored;
        stored.append(def);
        // Must come before the plot dialog opens, which picks the plot by its name, "Quay".
        ASSERT_TRUE(stored.saveSubFolder(QString()));
    }
    // The plot export tells through the window.
    prompt->messages.clear();
    // The plot dialog asks in its own boxes: Yes to each; the success offers Open beside Ok.
    QStringList offered;
    // Questions with a Yes button are answered and not recorded; any other box is recorded with
    // its buttons and closed without pressing Open. The mnemonic ampersands are removed and the
    // names sorted, so the expected "[OK,Open]" doesn't depend on the platform's button order.
    Tvl::Testing::ModalAnswer<QMessageBox> yes([&offered](QMessageBox &box) {
        if (QAbstractButton *button = box.button(QMessageBox::Yes)) {
            button->click();
            return;
        }
        QStringList buttons;
        for (QAbstractButton *button : box.buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        buttons.sort();
        offered << box.text() + QStringLiteral(" [") + buttons.join(QLatin1Char(',')) + QLatin1Char(']');
        box.reject();
    });
    QAction *exportPlot = window.findChild<QAction *>(QStringLiteral("actionExportToPlot"));
    ASSERT_NE(exportPlot, nullptr);
    // A disabled action ignores trigger(), and then no dialog would open.
    exportPlot->setEnabled(true);
    {
        // Has to exist before the trigger below, which opens the dialog. One opening serves both
        // formats: each accept() runs an export and leaves the dialog usable, which is why two
        // success messages are expected, and reject() finally closes it.
        const Tvl::Testing::ModalAnswer<Tvl::Plotting::DiaExportPlot> answer(
            [&exportFolder](Tvl::Plotting::DiaExportPlot &dialog) {
                dialog.selectNames({ "Quay" });
                dialog.findChild<QLineEdit *>("edtOutputFolder")->setText(exportFolder);
                auto *format = dialog.findChild<QComboBox *>("cmbFormat");
                dialog.show();
                const QImage shot = dialog.grab().toImage();
                shot.save(QDir::temp().filePath(QStringLiteral("i60_export_plot.png")));
                dialog.accept(); // GeoTIFF
                format->setCurrentIndex(format->findData(2));
                dialog.accept(); // PDF
                dialog.reject();
            });
        exportPlot->trigger();
    }
    const QString success = QStringLiteral("Exporting Plot was successful.\nPress Open to view "
                                           "generated plots in Windows Explorer. [OK,Open]");
    EXPECT_EQ(offered, (QStringList { success, success }));
    EXPECT_TRUE(prompt->messages.isEmpty()) << prompt->messages.join('\n').toStdString();

    // 30 m at 1:1000 and 300 dpi: ceil(354.33) = 355 by ceil(236.22) = 237 pixels.
    const QString info = toolOutput(QStringLiteral("gdalinfo"), { exportFolder + QStringLiteral("/Quay.tif") });
    EXPECT_TRUE(info.contains("Size is 355, 237")) << info.toStdString();
    EXPECT_TRUE(info.contains("COMPRESSION=LZW")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Upper Left\\s+\\(\\s*5\\.0+,\\s*25\\.0+\\)"))) << info.toStdString();
    toolOutput(QStringLiteral("gdal_translate"), { "-of", "PNG", exportFolder + QStringLiteral("/Quay.tif"),
        QDir::temp().filePath(QStringLiteral("i60_plot.png")) });
    const QString pdf = toolOutput(QStringLiteral("pdfimages"), { "-list", exportFolder + QStringLiteral("/Quay.pdf") });
    // pdfimages lists width and height in neighbouring columns, so this finds the plot embedded in
    // the PDF with the same 355 by 237 pixels as the GeoTIFF.
    EXPECT_TRUE(pdf.contains(QRegularExpression("\\s355\\s+237\\s"))) << pdf.toStdString();
    // The statistics of the same project from the Quality menu: 40 x 30 filled cells.
    QString summary;
    {
        Tvl::Testing::ModalAnswer<DiaStatistics> answer([&summary](DiaStatistics &statistics) {
            statistics.ReadStatistics();
            summary = statistics.summaryText();
            statistics.done(QDialog::Accepted);
        });
        QAction *showStatistics = window.findChild<QAction *>(QStringLiteral("actionStatistics"));
        ASSERT_NE(showStatistics, nullptr);
        showStatistics->setEnabled(true);
        showStatistics->trigger();
    }
    EXPECT_TRUE(summary.contains("Total Number of Filled Cells: 1200")) << summary.toStdString();
    // Two files of 20 pings one second apart: 19 s each.
    EXPECT_TRUE(summary.contains("Total Survey Time: 38")) << summary.toStdString();

    // The environment belongs to the process, so tests run after this one would otherwise look for
    // their home in a folder already removed.
    qputenv("HOME", home);
}

// Two stored plots exported as GeoTIFFs onto a disk with from no room to room for both: "Exporting
// Plot was successful." only with both plots' image and world file in the folder; otherwise the
// message names each plot the disk refused, also where the other one was written.
TEST(ExportEndToEndTest, APlotTheDiskRefusedIsNamedAndTheExportIsNotToldSuccessful)
{
    QTemporaryDir folder;
    // Declared after the folder, so it is destroyed first, while the folder its path lies in still
    // exists. Where it can't be mounted the test is skipped before HOME is changed.
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraPlotDiskTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
    const QString index = makeQuayProject(folder.path(), { surface(folder.filePath("a.tvlres"), 0, 40) });
    ASSERT_FALSE(index.isEmpty());
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    {
        Tvl::Plotting::PlotDefCollection stored;
        // Two squares of 20 m side by side, West over x from 0 to 20 and East from 20 to 40, both
        // over the one surface of 40 pings.
        for (const auto &[name, x] : { std::pair { "West", 10.0 }, { "East", 30.0 } }) {
            Tvl::Plotting::PlotDef def;
            def.name = QString::fromLatin1(name);
            def.boundary.set(Tvl::Math::Point3D(x, 15.0, 0.0), 20.0, 20.0, 0.0);
            def.scale = 1000.0;
            def.dpi = 150.0;
            Tvl::View::LayerSettings grid;
            grid.Type = 1;
            grid.properties = { { "ActiveProperty", 1 }, { "CellSize", 1.0 }, { "HeightMin", -13.0 },
                { "HeightMax", -8.0 } };
            def.layers.append(grid);
            stored.append(def);
        }
        ASSERT_TRUE(stored.saveSubFolder(QString()));
    }
    const QString out = disk.filePath(QStringLiteral("out"));
    QStringList told;
    const Tvl::Testing::ModalAnswer<QMessageBox> boxes([&told](QMessageBox &box) {
        told << box.text();
        box.reject();
    });
    // Lives through all rounds of the loop below, answering the dialog that each trigger opens.
    const Tvl::Testing::ModalAnswer<Tvl::Plotting::DiaExportPlot> answer([&out](Tvl::Plotting::DiaExportPlot &dialog) {
        // Both rows, as a user selects them.
        dialog.findChild<QTableWidget *>()->selectAll();
        dialog.findChild<QLineEdit *>("edtOutputFolder")->setText(out);
        dialog.accept(); // GeoTIFF
        dialog.reject();
    });
    QAction *exportPlot = window.findChild<QAction *>(QStringLiteral("actionExportToPlot"));
    ASSERT_NE(exportPlot, nullptr);
    exportPlot->setEnabled(true);
    bool made = false;
    bool oneMade = false;
    // Nine rounds, from no free page to 16, so that the disk gives out at different points of the
    // export.
    for (int pages = 0; pages <= 16; pages += 2) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        told.clear();
        prompt->messages.clear();
        Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { exportPlot->trigger(); });
        // The outcome may come in a message box or through the window's prompt. Both are gathered,
        // and exactly one message in total is allowed.
        told << prompt->messages;
        ASSERT_EQ(told.size(), 1);
        // Names come sorted, which the comparison below relies on; hidden files are included so
        // that a leftover temporary file would show as well.
        const QString left = QDir(out).entryList(QDir::Files | QDir::Hidden).join(' ');
        if (told[0].startsWith(QStringLiteral("Exporting Plot was successful."))) {
            made = true;
            EXPECT_EQ(left.toStdString(), "East.tfw East.tif West.tfw West.tif");
            continue;
        }
        // One space means two names, such as "West.tfw West.tif": one plot complete and the other
        // absent.
        oneMade = oneMade || left.count(QLatin1Char(' ')) == 1;
        // The two conditions must differ: a plot either has its image in the folder or is named in
        // the message, never both and never neither. With only West written, the message must name
        // East's path and not West's.
        for (const QString &name : { QStringLiteral("West"), QStringLiteral("East") })
            EXPECT_NE(left.contains(name + QStringLiteral(".tif")), told[0].contains(out + QLatin1Char('/') + name))
                << left.toStdString() << " | " << told[0].toStdString();
    }
    // Without these two the loop could pass with every round failing alike, and the full success
    // or the mixed case would go untested.
    EXPECT_TRUE(made);
    EXPECT_TRUE(oneMade) << "no export wrote one plot alone";
    qputenv("HOME", home);
}
