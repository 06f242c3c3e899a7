#include "acquisition/formatting/Control.h"

#include "decode/formats/Formatter.h"

#include <mutex>

namespace Tvl::OrvixShared::ItFmt {

Control &Control::instance()
{
    static Control *const control = new Control();
    return *control;
}

Control::Control()
{
    qRegisterMetaType<Math::CRSDef>("Tvl::Math::CRSDef");
    qRegisterMetaType<Setup>("Tvl::OrvixShared::ItFmt::Setup");
}

Control::~Control() = default;

std::shared_ptr<Formatter> Control::createFormatter(QObject *parent)
{
    // Owned by the shared pointer alone: a parent would delete it a second time.
    auto formatter = std::make_shared<Formatter>();
    if (parent)
        formatter->moveToThread(parent->thread());
    const std::lock_guard<std::mutex> lock(m_mutex);
    formatter->applySetup(m_setup);
    formatter->applyCRS(m_crs);
    connect(this, &Control::updatedSetup, formatter.get(), &Formatter::applySetup,
        Qt::QueuedConnection);
    connect(
        this, &Control::updatedCRS, formatter.get(), &Formatter::applyCRS, Qt::QueuedConnection);
    return formatter;
}

void Control::setSetup(const Setup &setup)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_setup = setup;
    }
    emit updatedSetup(setup);
}

Setup Control::setup() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_setup;
}

void Control::setCRS(const Math::CRSDef &crs)
{
    const QString unit = crsLinearUnit(crs).name;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_crs = crs;
        m_unitText = unit;
    }
    emit updatedCRS(crs);
}

Math::CRSDef Control::crs() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_crs;
}

QString Control::unitText() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_unitText;
}

} // namespace Tvl::OrvixShared::ItFmt
