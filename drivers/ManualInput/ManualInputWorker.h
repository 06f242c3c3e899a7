#pragma once

#include "drivers/ManualInput/ManualInputSettings.h"
#include "drivers/localfeed/LocalFeedWorker.h"

// Publishes the operator's values as manual-input sentences through the
// device's own port at the update rate, repeating them until they change.
class ManualInputWorker : public LocalFeedWorker
{
    Q_OBJECT

public:
    ManualInputWorker();
    ~ManualInputWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    // The online widget's values, sent at once and then at the rate.
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;

    const ManualInputSettings &settings() const { return m_settings; }
    bool gridCoordinates() const { return m_gridCoordinates; }

protected:
    void tick() override;
    void onOnlineChanged(bool online) override;

private:
    void publish();

    ManualInputSettings m_settings;
    bool m_gridCoordinates = true;
};
