#!/usr/bin/env bash
# Installs every Debian package the suite builds and tests with.
# Idempotent: returns at once when everything is already present.
set -euo pipefail

packages=(
    # toolchain
    g++ cmake ninja-build ccache mold pkg-config git
    # Qt 5.15
    qtbase5-dev libqt5serialport5-dev qtmultimedia5-dev qtpositioning5-dev
    libqt5svg5-dev libqt5sql5-sqlite qttools5-dev qt5keychain-dev
    libqt-advanced-docking-system-dev libqcustomplot-dev
    # the tests' screens of other sizes on the offscreen platform (QWindowSystemInterface)
    qtbase5-private-dev
    # geodesy, point clouds, geometry
    libgdal-dev libproj-dev libvtk9-qt-dev libpcl-dev libeigen3-dev libnanoflann-dev
    libcgal-dev libpolyclipping-dev libmuparser-dev
    # reference geometry checks of the maths tests (GEOS through ogrinfo), reference
    # coordinates of the geodesy tests (cs2cs), vector exports listed by ogrinfo
    gdal-bin proj-bin
    # a disk that finds names in any case, as USB sticks do: exFAT on a loop device
    exfatprogs exfat-fuse
    # kernel disks on a loop device for the tests of disks filled: ext4, and btrfs, which takes
    # new room when a file's bytes are written over
    e2fsprogs btrfs-progs
    # one share mounted twice, as two computers see it: an sshd of the test's own and sshfs
    openssh-server sshfs
    # the same with Samba: an smbd of the test's own and smbnetfs (this kernel may have no cifs)
    samba smbnetfs
    # the members of the KMZ exports, listed by another reader than GDAL's
    unzip
    # page sizes and embedded images of the plot PDFs (pdfinfo, pdfimages)
    poppler-utils
    # independent reader and writer of binary file layouts in the tests (struct)
    python3
    # reference hulls and minimum rectangles of the import writers' tests
    python3-shapely
    # the calibration program's patch-test lines, written from first principles
    python3-numpy
    # an independent NMEA reader for the sentences the drivers write (autopilot, time, dredging)
    python3-nmea2
    # independent reader of the INI settings the single-beam editor saves
    crudini
    libboost-dev libboost-filesystem-dev libboost-serialization-dev
    # logging
    libspdlog-dev
    # font files behind font families
    libfontconfig-dev fontconfig
    # a decimal-comma locale for the tests that check numbers are written in the C locale
    locales-all
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # rendering tests and serial-port tests
    xvfb xauth socat
    # the start-up tests read the programs' windows on their own X servers
    libx11-dev
    # the window managers that frame the windows of the screen-fit tests on those servers, as
    # users' desktops do (each places and frames a window its own way); xfwm4's settings come
    # through a session bus of the test's own (dbus-run-session)
    openbox fluxbox icewm xfwm4 metacity mutter dbus-daemon
    # system-wide hot keys: key grabs through the program's xcb connection
    libqt5x11extras5-dev libxcb1-dev
    # the slice view's pointer lasso under Xvfb and its before and after pictures
    # (compare -metric AE)
    xdotool imagemagick
    # reference tools of the widget tests (adaptor list, degree texts)
    iproute2 geographiclib-tools
    # reference cell statistics of the grid tests (blockmean)
    gmt
    # reference Delaunay triangles of the triangulation test's fixture (qdelaunay)
    qhull-bin
    # reads the trajectory editor's GPX files back
    gpsbabel
    # the time zones of the tide file driver's set-up page
    tzdata
    # a wall clock started at a chosen instant, for the local time offset tests
    faketime
    # reference figures of the processor-load tests
    procps
    # fuzz targets (clang's libFuzzer) and the reference decoder of the benchmarks
    clang-14 libclang-rt-14-dev gpsd-clients
    # the daemon that gpsfake runs, decoding the output streams' records back
    gpsd
    # an NTRIP caster (str2str) for the NTRIP client's tests
    rtklib
    # reference payloads of packet captures (tshark) for the replay tool's tests
    tshark
    # writes the contact databases the geo-locator import tests read
    sqlite3
    # pages and text of the position check report's PDF (pdfinfo, pdftotext), and its fonts
    poppler-utils fonts-dejavu-core
    # reads the crash handler's process dump back with the program it came from; readelf
    gdb binutils
    # checks the XML the configuration editor and Orvix write (xmllint)
    libxml2-utils
    # the EGM96 geoid grid of the geodesy tests
    proj-data
    # qtplugininfo, which reads the plug-ins' metadata in their tests
    qtchooser
    # the metric-compatible stand-in for the reports' Calibri
    fonts-crosextra-carlito
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo -E)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
