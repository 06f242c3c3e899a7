/*
 * Declares a configuration page that holds an AmplethWidget and meets the widgetBase interface, so
 * that an item goes in through setItem and comes out through storeItem.
 */
#pragma once

#include "surveyconfig/widgets/widgetBase.h"

namespace Tvl::SurveyConfigWidgets {

class AmplethWidget;

// The page of one sound-velocity profile: a frame around the profile editor.
class widgetSvp : public widgetBase
{
    Q_OBJECT

public:
    widgetSvp(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetSvp() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override;
    QString pageTitle() override;
    void setPositionProvider(Util::IPositionProvider *provider) override;

    // Hands out the page's own pointer, which starts as null.
    AmplethWidget *profileEditor() const { return m_profile; }

private:
    AmplethWidget *m_profile = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
