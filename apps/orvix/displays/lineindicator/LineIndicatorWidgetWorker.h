#pragma once

#include "data/results/LineOffsetResult.h"
#include "displaybase/OrvixWidgetWorker.h"
#include "displays/lineindicator/sLineIndicatorSettings.h"

#include <QColor>

#include <deque>

class QImage;
class QPolygonF;

namespace Display {

// One point of the vessel's recent track across the line.
struct LineSample
{
    double time = 0.0;
    double offset = 0.0;
    int lineId = 0;
};

// Keeps the newest line offsets and paints the line indicator's pictures in its own thread.
class LineIndicatorWidgetWorker : public OrvixWidgetWorker
{
    Q_OBJECT

public:
    explicit LineIndicatorWidgetWorker(int queueLimit, QObject *parent = nullptr);
    ~LineIndicatorWidgetWorker() override;

    void initialise(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const Tvl::OrvixShared::GlobalSettings &settings,
        const QVariantMap &displaySettings) override;
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;
    void onRequest(const Tvl::OrvixShared::GuiMessage &request) override;

    void addSample(const Tvl::Data::LineOffsetResult &result);
    int offsetToPixel(double offset, int width) const;
    // The cross-track value as the bar writes it.
    QString offsetText() const;
    // The drawn track, oldest first: samples newer than the newest minus the time range.
    QPolygonF trackPoints(int width, int height) const;
    void drawLeftRight(QImage &image) const;
    void drawAlong(QImage &image) const;

    void setSettings(const sLineIndicatorSettings &settings) { m_settings = settings; }
    const sLineIndicatorSettings &settings() const { return m_settings; }
    const std::deque<LineSample> &history() const { return m_history; }
    const Tvl::Data::LineOffsetResult &lastOffset() const { return m_lastOffset; }
    const QColor &background() const { return m_background; }

private:
    sLineIndicatorSettings m_settings;
    QColor m_background = Qt::white;
    Tvl::Data::LineOffsetResult m_lastOffset;
    std::deque<LineSample> m_history;
};

} // namespace Display
