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

void fillCheckComboBox(Widgets::QCheckComboBox *box, bool selectTexts)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->insertSelectAllItems();
    box->setNoneSelectedText(selectTexts ? QStringLiteral("<None Selected>")
                                         : QStringLiteral("<Hide All>"));
    box->setAllSelectedText(selectTexts ? QStringLiteral("<All Selected>")
                                        : QStringLiteral("<Show All>"));
    const QStringList names = pointClassNames();
    for (int i = 0; i < names.size(); ++i)
        box->addItemWithLabel(names[i], QString::number(i), i);
}

void fillClassComboBox(QComboBox *box)
{
    const QSignalBlocker blocker(box);
    box->clear();
    const QStringList names = pointClassNames();
    for (int i = 0; i < names.size(); ++i)
        box->addItem(QIcon(), names[i], i);
}

} // namespace Tvl::SurveyConfigWidgets
