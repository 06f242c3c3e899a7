#include "../common/TransformTestMath.h"
#include "WindowTestSupport.h"
#include "mainwindow/Gantrel.h"
#include "shape/BlockShape.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <random>

using namespace Tvl::Gantrel;

namespace {

double reportValue(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines)
        if (line.startsWith(key))
            return line.mid(key.size()).toDouble();
    ADD_FAILURE() << "no line " << key.toStdString();
    return 0.0;
}

} // namespace

TEST(GantrelAlignWindow, KnownPlacementIsFoundAndReported)
{
    SKIP_WITHOUT_DISPLAY();
    QSettings().clear();
    QTemporaryDir dir;

    BlockShape block;
    block.createDefaultShape();
    const QString blockFile = dir.filePath(QStringLiteral("block.xml"));
    ASSERT_TRUE(block.saveDefinition(blockFile));

    // The built-in block at heading 30, pitch 1, roll -0.5 and (10, 20, -5),
    // 1 cm of noise; x Stbd, y Fwd, z up in the block's frame.
    const auto r = TransformTestMath::placement(30.0, 1.0, -0.5);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.01);
    const QString surveyFile = dir.filePath(QStringLiteral("survey.pts"));
    {
        QFile file(surveyFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out.setRealNumberNotation(QTextStream::FixedNotation);
        out.setRealNumberPrecision(4);
        for (const TemplatePoint &p : block.templatePoints()) {
            const double v[3] = {p.y, p.x, -p.z};
            double w[3] = {10.0, 20.0, -5.0};
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    w[i] += r[i][k] * v[k];
            out << w[0] + noise(random) << ',' << w[1] + noise(random) << ',' << w[2] + noise(random) << '\n';
        }
    }

    Gantrel window;
    openAtStart(window, surveyFile, blockFile);
    ASSERT_GT(window.clouds().surveySize(), 1000u);
    ASSERT_GT(window.clouds().referenceSize(), 1000u);

    window.QuickShift();
    const_cast<QDoubleSpinBox *>(window.form().spHeading)->setValue(26.0);
    window.Align();
    const_cast<QRadioButton *>(window.form().rbICP)->setChecked(true);
    window.Align();

    const BlockTransform &t = window.settings().transform;
    EXPECT_NEAR(t.x, 10.0, 0.01);
    EXPECT_NEAR(t.y, 20.0, 0.01);
    EXPECT_NEAR(t.z, -5.0, 0.01);
    EXPECT_NEAR(t.heading, 30.0, 0.1);
    EXPECT_NEAR(t.pitch, 1.0, 0.1);
    EXPECT_NEAR(t.roll, -0.5, 0.1);
    EXPECT_TRUE(window.form().edtFit->text().endsWith(QStringLiteral(" mm")));

    MessageCatcher catcher;
    catcher.answerNext(QMessageBox::Ok);
    window.OnClickExport();
    EXPECT_TRUE(catcher.text.startsWith(QStringLiteral("Exporting Point files and Report succeeded.")))
        << catcher.text.toStdString();
    const QStringList reports = QDir(dir.path()).entryList({QStringLiteral("*_Report.txt")});
    ASSERT_EQ(reports.size(), 1);
    QFile file(dir.filePath(reports.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_NEAR(reportValue(lines, QStringLiteral("Block Heading(deg) = ")), 30.0, 0.1);
    EXPECT_NEAR(reportValue(lines, QStringLiteral("Block Pitch(deg) = ")), 1.0, 0.1);
    EXPECT_NEAR(reportValue(lines, QStringLiteral("Block Roll(deg) = ")), -0.5, 0.1);
    EXPECT_NEAR(reportValue(lines, QStringLiteral("Block Position X(m) = ")), 10.0, 0.01);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*_Block.pts")}).size(), 1);
}
