#include "dialogs/SoundVeloWidget.h"

#include "platform/desktop/IUrlOpener.h"
#include "view/TvlProfilePlot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

Tvl::SurveyConfig::SvpProfile profileAt(const std::vector<double> &depths)
{
    std::vector<Tvl::SurveyConfig::SvpEntry> entries;
    for (double d : depths)
        entries.push_back({ d, 1500.0 + d, 0.0 });
    Tvl::SurveyConfig::SvpProfile p;
    p.setEntries(entries);
    return p;
}

QStringList adjustColumn(SoundVeloWidget &widget)
{
    auto *table = widget.findChild<QTableWidget *>(QStringLiteral("widgetTable"));
    QStringList texts;
    if (table->columnCount() < 3)
        return texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, 2)->text();
    return texts;
}

class Opener : public Tvl::Platform::IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }
    QList<QUrl> urls;
};

TEST(SoundVeloWidgetTest, OffsetRampsFromTopToTheLimitDepth)
{
    struct Case
    {
        std::vector<double> depths;
        double limit;
        QStringList adjust;
    };
    const Case cases[] = {
        { { 0, 10, 20 }, 0.0, { "-1.00", "0.00", "1.00" } },
        { { 0, 10, 20 }, 10.0, { "-1.00", "1.00", "1.00" } },
        { { 5 }, 0.0, { "0.00" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        const Tvl::SurveyConfig::SvpProfile profile = profileAt(c.depths);
        SoundVeloWidget widget(profile, QStringLiteral("/data/cast.svp"), 2.0, c.limit);
        EXPECT_EQ(adjustColumn(widget), c.adjust);
        EXPECT_EQ(widget.findChild<Tvl::View::TvlProfilePlot *>(QStringLiteral("widgetPlot"))->plottableCount(), 2);
    }
}

TEST(SoundVeloWidgetTest, NoOffsetTwoColumnsOneCurveAndNothingToExport)
{
    const Tvl::SurveyConfig::SvpProfile profile = profileAt({ 0, 10 });
    SoundVeloWidget widget(profile, QStringLiteral("From Internal Records"), 0.0, 0.0);
    auto *table = widget.findChild<QTableWidget *>(QStringLiteral("widgetTable"));
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("1510.00"));
    auto *plot = widget.findChild<Tvl::View::TvlProfilePlot *>(QStringLiteral("widgetPlot"));
    EXPECT_EQ(plot->plottableCount(), 1);
    EXPECT_FALSE(plot->legend->visible());
    QString message;
    widget.setMessenger([&message](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
        message = text;
        return QMessageBox::Ok;
    });
    widget.exportAdjusted();
    EXPECT_EQ(message, QStringLiteral("Can not export. The Adjusted Profile is empty."));
    EXPECT_EQ(widget.suggestedExportPath(), QDir::currentPath() + QStringLiteral("/From Internal Records_Adjusted.txt"));
}

TEST(SoundVeloWidgetTest, ExportWritesTheAdjustedProfileAndOpensItsFolder)
{
    QTemporaryDir dir;
    const Tvl::SurveyConfig::SvpProfile profile = profileAt({ 0, 10, 20 });
    SoundVeloWidget widget(profile, dir.filePath(QStringLiteral("cast.svp")), 2.0, 0.0);
    EXPECT_EQ(widget.suggestedExportPath(), dir.filePath(QStringLiteral("cast_Adjusted.txt")));
    if (qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS"))
        widget.grab().save(QDir(qEnvironmentVariable("CORVANE_SCREENSHOTS")).filePath(QStringLiteral("corvane-svp.png")));
    auto opener = std::make_shared<Opener>();
    widget.setUrlOpener(opener);
    QStringList messages;
    widget.setMessenger([&messages](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
        messages << text;
        return QMessageBox::Open;
    });
    QString answer = dir.filePath(QStringLiteral("out.txt"));
    widget.setFileChooser([&answer](const QString &, const QString &, const QString &) { return answer; });
    widget.exportAdjusted();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Export of SVP profile was successful.\n")));
    EXPECT_TRUE(QFile::exists(answer));
    ASSERT_EQ(opener->urls.size(), 1);
    EXPECT_EQ(opener->urls[0].toLocalFile(), QDir(dir.path()).absolutePath());

    answer = dir.filePath(QStringLiteral("missing/out.txt"));
    widget.exportAdjusted();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("Error writing file."));
}

} // namespace
