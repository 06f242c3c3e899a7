#pragma once

#include "widgets/forms/WidgetModificationMonitor.h"

#include <QString>
#include <QWidget>

class QComboBox;

namespace Tvl::Util {
class IPositionProvider;
}

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfig {
class ConfigBase;
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace Tvl::SurveyConfigWidgets {

class IOFactoryBase;

// Editor flags; every page gets them unchanged as its page flags.
enum eEditorFlag : int
{
    EditorRestricted = 0x02,
    EditorGeodetics = 0x08,
    EditorDevices = 0x10,
    EditorOnline = 0x20,
    EditorSvp = 0x40,
    EditorFullEsProcessing = 0x80
};

// Base of every page of the survey-configuration editor. The editor loads one item into a
// page (setItem), shows it, and has the page write itself back (storeItem); one page serves
// every item of its type.
class widgetBase : public QWidget
{
    Q_OBJECT

public:
    // The configuration is the editor's edited copy; pages read other items from it.
    widgetBase(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetBase() override;

    virtual void setItem(SurveyConfig::ConfigBase *item) = 0;
    virtual void storeItem(SurveyConfig::ConfigBase *item) = 0;
    virtual int getItemType() = 0;
    virtual int getSystemKind();
    virtual int getVehicleType();
    virtual QString pageTitle();
    virtual void setIOFactory(IOFactoryBase *factory);
    virtual void setPositionProvider(Util::IPositionProvider *provider);

    int pageFlags() const { return m_pageFlags; }
    bool isRestricted() const { return (m_pageFlags & EditorRestricted) != 0; }

signals:
    void onModified();

public slots:
    virtual void onWidgetChanged(QWidget *widget);

protected:
    // Every offset location of every vehicle; the vehicle's name leads when there are two
    // or more vehicles. An unknown id selects the first entry.
    void fillOffsetCombo(QComboBox *combo, int offsetId);
    // As fillOffsetCombo, for a system's location: a stored id no entry has stays stored
    // until the user picks an entry (keptOffsetChoice).
    void fillKeptOffsetCombo(QComboBox *combo, int offsetId);
    // Whether the current entry is to be stored: it is the stored location, or the user
    // picked it.
    static bool keptOffsetChoice(QComboBox *combo);
    // The entry shown counts as picked.
    static void markOffsetChosen(QComboBox *combo);
    // Seconds from a box that shows them in milliseconds: the stored seconds while the box
    // still holds what they showed as, so the conversion rounds nothing that was not edited.
    static double keptSeconds(const Widgets::QDoubleSpinBoxEx *milliseconds, double storedSeconds);
    // "Active" (1) and "NOT ACTIVE" (0); hidden and locked on a restricted editor.
    void fillActiveCombo(QWidget *caption, QComboBox *combo, int state);
    // 1 while the choice is locked.
    int getActiveComboValue(QComboBox *combo);
    // False (item untouched) while the choice is locked.
    bool storeActiveCombo(SurveyConfig::ConfigBase *item, QComboBox *combo);

    SurveyConfig::SurveyConfiguration *m_configuration;
    int m_pageFlags;
    Widgets::WidgetModificationMonitor m_monitor;
};

} // namespace Tvl::SurveyConfigWidgets
