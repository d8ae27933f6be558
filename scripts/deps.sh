# Sourced by the run and test scripts: installs the Debian packages the build needs, once.
orvana1_install() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    orvana1_apt update
    orvana1_apt install "${missing[@]}"
}

# apt-get as root (through sudo when needed), without questions; the frontend setting goes
# after sudo, which would drop it from the environment. Waits for a lock another apt holds.
orvana1_apt() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -q "$@"
}

# fonts-liberation2: an Arial-wide face, so the fixed-width answer lists of the main window fit.
ORVANA1_PACKAGES=(cmake g++ make qt6-base-dev fonts-dejavu-core fonts-liberation2)

# scripts/test: the map's pane tried as a Wayland client of weston, nested in an X server whose
# keyboard xdotool types on (the test is skipped without them).
ORVANA1_TEST_TOOLS=(weston qt6-wayland xvfb xdotool)

# scripts/fuzz builds no Qt: CMake and make, and clang, with which libFuzzer and its sanitizer
# runtimes come.
ORVANA1_FUZZ_TOOLS=(cmake make clang libclang-rt-14-dev)

# scripts/bench: Google Benchmark.
ORVANA1_BENCH_TOOLS=(libbenchmark-dev)

# scripts/render-icons: the SVG renderer.
ORVANA1_ICON_TOOLS=(librsvg2-bin)

# scripts/make-map: the Natural Earth archives the map material is made from are 7z files; only
# the generator and CI's byte-for-byte regeneration test need 7z, not the build nor the package
# (the test is skipped without it).
ORVANA1_MAP_TOOLS=(p7zip-full)

# scripts/package: dpkg-shlibdeps (dpkg-dev) computes the libraries the package depends on;
# CPack uses file to find the binaries it scans.
ORVANA1_PACKAGE_TOOLS=(dpkg-dev file)

# scripts/package-cycle: the validators, and an X server with its tools to see the windows of
# the installed program.
ORVANA1_CYCLE_TOOLS=(desktop-file-utils appstream lintian xvfb x11-utils)
