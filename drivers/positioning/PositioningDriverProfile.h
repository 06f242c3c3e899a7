#pragma once

#include "drivers/profile/DriverProfile.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"

#include <QtGlobal>

#include <memory>
#include <vector>

// What makes one driver of the positioning family differ from another: its texts,
// defaults, port, capability bits, decoder, packetizer and systems. Texts are
// untranslated source texts, translated when the driver answers.
struct PositioningDriverProfile
{
    struct Channel
    {
        qint32 id = 0;
        const char *name = nullptr;
    };

    struct Observation
    {
        const char *name = nullptr;
        qint32 obsType = 0;
        qint32 unitCode = 0;
    };

    enum eChannelChoice : qint32
    {
        NoChannelChoice = 0,
        SingleChannel = 1,
        SeveralChannels = 2
    };

    struct System
    {
        const char *name = nullptr;
        qint32 kind = 0;
        bool primary = false;
        quint64 flags = 0;
        qint32 channelChoice = NoChannelChoice;
        std::vector<Channel> channels;
        std::vector<Observation> observations;
    };

    using PacketizerFactory = std::unique_ptr<Tvl::IO::IPacketizer> (*)();
    using PortControlFactory = std::unique_ptr<Tvl::IO::PortControl> (*)();
    using DecoderFactory = std::unique_ptr<Tvl::SurveyConfig::Devices::IDecoder> (*)(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings);

    const char *name = nullptr;
    const char *description = nullptr;
    qint32 timeTagMethod = 2;
    qint32 useCheckSum = 0;
    qint32 connectionType = 0;
    // Replaces the default network port list when above 0.
    qint32 networkPort = 0;
    // Replaces the default address when set.
    const char *networkIp = nullptr;
    qint32 networkOutputPortOffset = 0;
    quint32 networkFlags = 0;
    // Replaces the default baud rate when above 0.
    qint32 serialBaudRate = 0;
    // Resource path of the driver's icon; null for none.
    const char *icon = nullptr;
    qint32 deviceType = 0;
    // Kind number of the decoder registry.
    qint32 decoderKind = 0;
    // Replaces the registry's decoder of that kind when set.
    DecoderFactory makeDecoder = nullptr;
    // Null: the host's pass-through packetizer.
    PacketizerFactory makePacketizer = nullptr;
    // Null: the host's plain port control.
    PortControlFactory makePortControl = nullptr;
    // Null: no worker.
    std::unique_ptr<Tvl::OrvixShared::DriverWorkerBase> (*makeWorker)() = nullptr;
    // Completes the run-time objects made from the above where they depend on each other or on
    // the settings (a vendor kit's port and the worker driving it, a packetizer of a mode).
    void (*completeRuntime)(Tvl::OrvixShared::DriverRuntime &runtime,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings)
        = nullptr;
    // The driver's own settings of a new device, and its pages.
    QVariantMap (*detailedSettings)() = nullptr;
    DriverProfile::SetupWidget setupWidget = nullptr;
    DriverProfile::OnlineWidget onlineWidget = nullptr;
    std::vector<System> systems;
};
