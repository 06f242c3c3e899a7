#include "KestrowRun.h"

#include "platform/qpd_sdk/QpdKit.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    return Tvl::Kestrow::runKestrow(
        argc, argv, Tvl::Platform::createQpdFileCollection(), stdout, stderr);
}
