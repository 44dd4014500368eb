# Shared by run.sh and test.sh: installs what a fresh Debian machine lacks, then configures and
# builds one build tree. Sourced, not run.

# Debian packages: the compiler and CMake, SDL2 with its image, mixer and TrueType add-ons,
# fontconfig and the two Japanese faces, LAME for the asset tool's music; the tests add GoogleTest,
# Google Benchmark and the tools of the window test.
KV_PACKAGES_GAME=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
    libsdl2-ttf-dev libfontconfig-dev libmp3lame-dev fonts-kouzan-mouhitsu fonts-ipafont-gothic)
KV_PACKAGES_TEST=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick libx11-dev)

kv_install() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Parallel jobs: KV_JOBS when set, else one per core up to eight.
kv_jobs() {
    local n
    n=${KV_JOBS:-$(nproc 2>/dev/null || echo 2)}
    [ "$n" -gt 8 ] && n=8
    echo "$n"
}

# kv_build DIR [cmake options...]: configures and builds the default target.
kv_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$(kv_jobs)"
}
