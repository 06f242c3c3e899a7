#pragma once

#include "displaybase/OrvixWidgetBase.h"

namespace Display {

// Stands in for a display kind this program does not show yet: it keeps its type and its
// stored settings, so display sets keep what they hold.
class PlaceholderDisplay : public OrvixWidgetBase
{
    Q_OBJECT

public:
    explicit PlaceholderDisplay(int type, QWidget *parent = nullptr);

    int displayType() const override { return m_type; }
    QString displayName() const override;
    QVariantMap getSettings() const override { return m_settings; }
    void setSettings(const QVariantMap &settings) override { m_settings = settings; }
    void initialise(const DisplayInit &init) override;
    void setBackgroundColor(const QColor &color) override;

private:
    int m_type;
    QVariantMap m_settings;
};

} // namespace Display
