#include "../common/TransformTestMath.h"
#include "WindowTestSupport.h"
#include "mainwindow/Gantrel.h"
#include "shape/BlockShape.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using namespace Tvl::Gantrel;

namespace {

using Xyz = std::array<double, 3>;

struct Site
{
    const char *name;
    double east;
    double north;
};

// What one detection at a site gave, with the site's offset taken off.
struct Found
{
    BlockTransform search;
    double searchFitMm = 0.0;
    BlockTransform icp;
    double icpFitMm = 0.0;
    std::vector<Xyz> blockExport;
};

constexpr double kHeading = 30.0, kPitch = 1.0, kRoll = -0.5, kDown = -5.0;

// The built-in block at the site, 1 cm of noise, every value on a whole
// centimetre so that the export's two decimals give it back unchanged.
std::vector<Xyz> surveyAt(const BlockShape &block, const Site &site)
{
    const auto r = TransformTestMath::placement(kHeading, kPitch, kRoll);
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.01);
    const auto centimetre = [](double v) { return std::round(v * 100.0) / 100.0; };
    std::vector<Xyz> points;
    for (const TemplatePoint &p : block.templatePoints()) {
        const double v[3] = {p.y, p.x, -p.z};
        double w[3] = {0.0, 0.0, kDown};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                w[i] += r[i][k] * v[k];
        points.push_back({site.east + centimetre(w[0] + noise(random)),
            site.north + centimetre(w[1] + noise(random)), centimetre(w[2] + noise(random))});
    }
    return points;
}

bool writePoints(const QString &path, const std::vector<Xyz> &points)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    for (const Xyz &p : points)
        out << p[0] << ',' << p[1] << ',' << p[2] << '\n';
    return true;
}

std::vector<Xyz> readExport(const QDir &dir, const QString &pattern)
{
    std::vector<Xyz> points;
    const QStringList names = dir.entryList({pattern});
    if (names.size() != 1)
        return points;
    QFile file(dir.filePath(names.first()));
    if (!file.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        if (f.size() == 3)
            points.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
    }
    return points;
}

// Answers every message box with OK while it lives and keeps their texts, so
// that a failing alignment shows up as a failure and not as a hang.
class AnyMessageAnswered
{
public:
    AnyMessageAnswered()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(20);
    }

    QStringList texts;

private:
    QTimer m_timer;
};

double fitMm(const Gantrel &window)
{
    QString text = window.form().edtFit->text();
    text.chop(3);
    return text.toDouble();
}

BlockTransform relative(BlockTransform t, const Site &site)
{
    t.x -= site.east;
    t.y -= site.north;
    return t;
}

void expectPlacement(const BlockTransform &t, double shiftTolerance, double angleTolerance, const std::string &what)
{
    EXPECT_NEAR(t.x, 0.0, shiftTolerance) << what;
    EXPECT_NEAR(t.y, 0.0, shiftTolerance) << what;
    EXPECT_NEAR(t.z, kDown, shiftTolerance) << what;
    EXPECT_NEAR(t.heading, kHeading, angleTolerance) << what;
    EXPECT_NEAR(t.pitch, kPitch, angleTolerance) << what;
    EXPECT_NEAR(t.roll, kRoll, angleTolerance) << what;
}

void expectSame(const BlockTransform &a, const BlockTransform &b, const std::string &what)
{
    EXPECT_NEAR(a.x, b.x, 0.01) << what;
    EXPECT_NEAR(a.y, b.y, 0.01) << what;
    EXPECT_NEAR(a.z, b.z, 0.01) << what;
    EXPECT_NEAR(a.heading, b.heading, 0.1) << what;
    EXPECT_NEAR(a.pitch, b.pitch, 0.1) << what;
    EXPECT_NEAR(a.roll, b.roll, 0.1) << what;
}

Found detectAt(const Site &site)
{
    Found found;
    QSettings().clear();
    QTemporaryDir dir;
    BlockShape block;
    block.createDefaultShape();
    const QString blockFile = dir.filePath(QStringLiteral("block.xml"));
    EXPECT_TRUE(block.saveDefinition(blockFile));
    const std::vector<Xyz> survey = surveyAt(block, site);
    const QString surveyFile = dir.filePath(QStringLiteral("survey.pts"));
    EXPECT_TRUE(writePoints(surveyFile, survey));

    Gantrel window;
    openAtStart(window, surveyFile, blockFile);
    EXPECT_EQ(window.clouds().surveySize(), survey.size());
    EXPECT_GT(window.clouds().referenceSize(), 1000u);

    // The grid search from Quick Shift with the heading set roughly by hand.
    AnyMessageAnswered messages;
    window.QuickShift();
    const_cast<QDoubleSpinBox *>(window.form().spHeading)->setValue(kHeading - 4.0);
    window.Align();
    found.search = relative(window.settings().transform, site);
    found.searchFitMm = fitMm(window);

    // Closest point refines what the search found (its convergence test stops
    // it at the first step below 3 cm and 2.5 degrees).
    const_cast<QRadioButton *>(window.form().rbICP)->setChecked(true);
    window.Align();
    found.icp = relative(window.settings().transform, site);
    found.icpFitMm = fitMm(window);

    // Without pre-gridding the survey export is the survey as read.
    const_cast<QCheckBox *>(window.form().cbGridSurvey)->setChecked(false);
    window.Align();
    EXPECT_TRUE(messages.texts.isEmpty()) << site.name << ": " << messages.texts.join(QLatin1Char('|')).toStdString();
    messages.texts.clear();
    window.OnClickExport();
    EXPECT_EQ(messages.texts.size(), 1) << site.name;
    EXPECT_TRUE(messages.texts.value(0).startsWith(QStringLiteral("Exporting Point files and Report succeeded.")))
        << messages.texts.join(QLatin1Char('|')).toStdString();
    const std::vector<Xyz> exported = readExport(QDir(dir.path()), QStringLiteral("*_MB.pts"));
    EXPECT_EQ(exported.size(), survey.size()) << site.name;
    double worst = 0.0;
    for (size_t i = 0; i < std::min(exported.size(), survey.size()); ++i)
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::fabs(exported[i][k] - survey[i][k]));
    EXPECT_LT(worst, 0.001) << site.name;

    found.blockExport = readExport(QDir(dir.path()), QStringLiteral("*_Block.pts"));
    EXPECT_EQ(found.blockExport.size(), window.clouds().blockSize()) << site.name;
    for (Xyz &p : found.blockExport) {
        p[0] -= site.east;
        p[1] -= site.north;
    }
    return found;
}

} // namespace

// Survey coordinates of a UTM northing must not lose their centimetres on the
// way into the single-precision clouds: the same block found near the origin
// and at N 5,800,456.70 gives the same placement, fit and exported points.
TEST(GantrelSurveyOriginWindow, BlockFarFromTheOriginIsFoundAsNearIt)
{
    SKIP_WITHOUT_DISPLAY();
    const Site sites[] = {{"near the origin", 10.0, 20.0}, {"UTM northing", 456789.30, 5800456.70}};
    std::vector<Found> found;
    for (const Site &site : sites) {
        found.push_back(detectAt(site));
        expectPlacement(found.back().search, 0.02, 0.25, std::string("grid search ") + site.name);
        expectPlacement(found.back().icp, 0.02, 0.25, std::string("closest point ") + site.name);
    }
    const Found &near = found[0], &far = found[1];
    expectSame(far.search, near.search, "grid search");
    expectSame(far.icp, near.icp, "closest point");
    EXPECT_NEAR(far.searchFitMm, near.searchFitMm, 10.0);
    EXPECT_NEAR(far.icpFitMm, near.icpFitMm, 10.0);
    ASSERT_EQ(far.blockExport.size(), near.blockExport.size());
    double worst = 0.0;
    for (size_t i = 0; i < near.blockExport.size(); ++i)
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::fabs(far.blockExport[i][k] - near.blockExport[i][k]));
    EXPECT_LT(worst, 0.01);
}
