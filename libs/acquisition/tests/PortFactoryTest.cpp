#include "PortTestSupport.h"

#include "acquisition/io/PortFactory.h"
#include "acquisition/io/PortMultiUdpClient.h"
#include "acquisition/io/PortSerial.h"
#include "acquisition/io/PortTcpClient.h"
#include "acquisition/io/PortTcpServer.h"
#include "acquisition/io/PortUdpClient.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using namespace Tvl::IO;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

sPortProperties ofType(qint32 connectionType)
{
    sPortProperties properties;
    properties.connectionType = connectionType;
    return properties;
}

TEST(PortFactoryTest, PortKindFollowsTheConnectionType)
{
    const struct
    {
        qint32 type;
        std::function<bool(QPort *)> isKind;
    } cases[] = {
        { 1, [](QPort *p) { return dynamic_cast<PortSerial *>(p) != nullptr; } },
        { 2, [](QPort *p) { return dynamic_cast<PortUdpClient *>(p) != nullptr; } },
        { 4, [](QPort *p) { return dynamic_cast<PortTcpClient *>(p) != nullptr; } },
        { 8, [](QPort *p) { return dynamic_cast<PortTcpServer *>(p) != nullptr; } },
        { 16, [](QPort *p) { return dynamic_cast<PortMultiUdpClient *>(p) != nullptr; } },
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QPort> port = createPort(ofType(c.type));
        ASSERT_NE(port, nullptr) << c.type;
        EXPECT_TRUE(c.isKind(port.get())) << c.type;
        EXPECT_FALSE(port->isOpen()) << c.type;
        EXPECT_FALSE(port->isPseudoPort()) << c.type;
        EXPECT_EQ(port->parent(), nullptr) << c.type;
        EXPECT_EQ(port->portId(), 0) << c.type;
    }
}

TEST(PortFactoryTest, NoPortForUnknownSharedAndInternalTypes)
{
    for (const qint32 type : { 0, 32, 64, 3, -1, 128 }) {
        EXPECT_EQ(createPort(ofType(type)), nullptr) << type;
        EXPECT_EQ(createSharedPort(ofType(type)), nullptr) << type;
    }
}

TEST(PortFactoryTest, SharedPortIsDeletedLaterInItsThread)
{
    std::shared_ptr<QPort> port = createSharedPort(ofType(4));
    ASSERT_NE(port, nullptr);
    const QPointer<QPort> watch(port.get());
    port.reset();
    EXPECT_FALSE(watch.isNull());
    PortTestSupport::runDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
}

} // namespace
