#pragma once

#include "SbeFixMark.h"
#include "sSbeViewProperties.h"

#include "viewlayers/QCustomPlotLayer.h"

#include <QString>

namespace Tvl::Drelm {

class SbeChannelMap;

// The fixes of the line as vertical marks with their labels, standing where the fix is on
// the plot's horizontal axis.
class SbeFixLayer : public ViewLayers::QCustomPlotLayer
{
    Q_OBJECT

public:
    explicit SbeFixLayer(QObject *parent = nullptr);
    ~SbeFixLayer() override;

    // Neither is owned.
    void setFixes(const SbeFixMap *fixes) { m_fixes = fixes; }
    void setStore(const SbeChannelMap *store) { m_store = store; }
    void setViewProperties(const sSbeViewProperties &properties) { m_viewProperties = properties; }

    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    void applySettings(const QVariantMap &) override { }
    QVariantMap settings() const override { return {}; }

    // "SOL n" (flag 2), else "EOL n" (4), else "FIX n (Manual)" (16), else "FIX n".
    static QString fixLabel(int flags, int fixNumber);
    // The fix time on the time axis; otherwise the axis value of the sounding nearest in time
    // (of the largest channel), so that the mark follows the axis kind; its own chainage
    // without soundings.
    double fixAxisValue(const SbeFixMark &fix) const;

private:
    const SbeFixMap *m_fixes = nullptr;
    const SbeChannelMap *m_store = nullptr;
    sSbeViewProperties m_viewProperties;
};

} // namespace Tvl::Drelm
