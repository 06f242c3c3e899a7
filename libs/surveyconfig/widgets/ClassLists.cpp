/*
 * Builds the numbered name lists of point and detection classes and loads them into combo boxes.
 * The two list functions return names whose position is the class number, and the fill functions
 * turn that position into item data. Both checkable boxes go through one shared filler, which
 * differs only in names and summary texts.
 */
#include "surveyconfig/widgets/ClassLists.h"

#include "widgets/combos/QCheckComboBox.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>

namespace Tvl::SurveyConfigWidgets {

namespace {
constexpr int PointClassCount = 32;
} // namespace

QStringList pointClassNames()
{
    static const char *const published[] = { "Created, never classified", "Unclassified",
        "Ground", "Low Vegetation", "Medium Vegetation", "High Vegetation", "Building",
        "Low Point(noise)", "Reserved", "Water", "Rail", "Road Surface", "Reserved",
        "Wire-Guard(Shield)", "Wire-Conductor(Phase)", "Transmission Tower",
        "Wire - structure Connector", "Bridge Deck", "High Noise" };
    // Taken from the table itself, so a name added there is picked up without touching the loop.
    // With 19 names, index 18 gives "[18] High Noise" and index 19 onwards gives "Reserved".
    constexpr int publishedCount = int(sizeof(published) / sizeof(published[0]));
    QStringList names;
    names.reserve(PointClassCount);
    for (int i = 0; i < PointClassCount; ++i) {
        const QString name = i < publishedCount ? QString::fromLatin1(published[i])
                                                : QStringLiteral("Reserved");
        names << QStringLiteral("[%1] %2").arg(i).arg(name);
    }
    return names;
}

namespace {

void fillNumberedChecks(
    Widgets::QCheckComboBox *box, const QStringList &names, bool selectTexts)
{
    // Listeners on the box hear nothing of the refill; a caller that depends on the new content
    // must react itself.
    const QSignalBlocker blocker(box);
    box->clear();
    box->insertSelectAllItems();
    box->setNoneSelectedText(selectTexts ? QStringLiteral("<None Selected>")
                                         : QStringLiteral("<Hide All>"));
    box->setAllSelectedText(selectTexts ? QStringLiteral("<All Selected>")
                                        : QStringLiteral("<Show All>"));
    // The stored number is the position in names, not the row in the box or the number in the
    // brackets, so a names list must stay gapless and in order.
    for (int i = 0; i < names.size(); ++i)
        box->addItemWithLabel(names[i], QString::number(i), i);
}

} // namespace

QStringList detectionClassNames(int manufacturerCode)
{
    constexpr int Kongsberg = 2000;
    constexpr int Reson = 4000;
    constexpr int Norbit = 7000;
    if (manufacturerCode == Kongsberg)
        return { QStringLiteral("[0] Default Bottom"), QStringLiteral("[1] Water Column Upper"),
            QStringLiteral("[2] Water Column Central"), QStringLiteral("[3] Water Column Lower"),
            QStringLiteral("[4] Close To Bottom"), QStringLiteral("[5] Bottom"),
            QStringLiteral("[6] Close Below Bottom"), QStringLiteral("[7] Sub Bottom") };
    if (manufacturerCode == Reson || manufacturerCode == Norbit)
        return { QStringLiteral("[0] Default Bottom"), QStringLiteral("[1] Multi-Detect 1"),
            QStringLiteral("[2] Multi-Detect 2"), QStringLiteral("[3] Multi-Detect 3"),
            QStringLiteral("[4] Multi-Detect 4") };
    return pointClassNames();
}

void fillCheckComboBox(Widgets::QCheckComboBox *box, bool selectTexts)
{
    fillNumberedChecks(box, pointClassNames(), selectTexts);
}

void fillDetectionClassCheckCombo(Widgets::QCheckComboBox *box, int manufacturerCode)
{
    fillNumberedChecks(box, detectionClassNames(manufacturerCode), true);
}

void fillClassComboBox(QComboBox *box)
{
    // Qt may make the first row current as it enters an empty box; blocked signals keep that from
    // looking like a user's choice.
    const QSignalBlocker blocker(box);
    box->clear();
    const QStringList names = pointClassNames();
    for (int i = 0; i < names.size(); ++i)
        box->addItem(QIcon(), names[i], i);
}

} // namespace Tvl::SurveyConfigWidgets
