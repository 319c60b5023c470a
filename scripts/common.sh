# Shared by ./play and ./test: the Debian packages the build needs, installed when missing, and
# the configure + build steps. Sourced, not run.

# What building and playing need (GLES and EGL: the OpenGL ES 2 renderer, and Mesa's surfaceless
# EGL with its software rasteriser, on which the renderer is tested and benchmarked).
PW_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libmpg123-dev libpng-dev libtiff-dev libzip-dev
  libsqlite3-dev libcurl4-openssl-dev libpugixml-dev zlib1g-dev libcli11-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-noto-cjk fonts-noto-ui-core
  espeak-ng sox libsox-fmt-mp3 lame
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
)
# What only the tests need: the suites, the benchmarks, a JVM for the JNI bridge, and a virtual X
# display with a small window manager, xdotool, xwininfo and xwd for the tests of the real window.
PW_TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb openbox xdotool x11-utils x11-apps
)
# The browser edition (scripts/web-build, ./play --web): emscripten, tclsh for SQLite's
# amalgamation, Node for emscripten and the page's server. Its test (scripts/web-test): Chromium,
# and npm for puppeteer-core (npm comes with some nodejs builds; Debian's is the npm package).
PW_WEB_PACKAGES=(emscripten tcl nodejs)
PW_WEB_TEST_PACKAGES=(chromium)

pw_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pw_jobs="$(nproc 2>/dev/null || echo 2)"

# pw_missing_packages [PACKAGE...]: those of the list (default: PW_PACKAGES) not installed.
pw_missing_packages() {
  local missing=()
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PW_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# pw_install_packages [PACKAGE...]: installs those of the list (default: PW_PACKAGES) that are missing.
pw_install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PW_PACKAGES[@]}")
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "pommelwick: this is not a Debian system; install the equivalents of: ${wanted[*]}" >&2
    return 0
  fi
  local missing
  missing="$(pw_missing_packages "${wanted[@]}")"
  [ -z "$missing" ] && return 0
  echo "pommelwick: installing missing packages: $missing"
  local cmd=(apt-get install -y --no-install-recommends $missing)
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -q || true
    DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo DEBIAN_FRONTEND=noninteractive apt-get update -q || true
    sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    echo "pommelwick: root rights are needed to install packages; sudo will ask for your password."
    sudo apt-get update -q || true
    sudo "${cmd[@]}"
  else
    echo "pommelwick: please install the missing packages as root, then run this again:" >&2
    echo "  apt-get install -y $missing" >&2
    exit 1
  fi
}

# pw_configure DIR [cmake options...]
pw_configure() {
  local dir="$1"
  shift
  cmake -S "$pw_root" -B "$dir" -G Ninja "$@" >/dev/null
}

# The release configuration, shared by ./play and ./test so neither rebuilds the other's work.
# Extra options (whether tests and benchmarks are built) follow.
pw_release_dir="$pw_root/out/release"
pw_configure_release() {
  pw_configure "$pw_release_dir" -DCMAKE_BUILD_TYPE=Release -DPW_WERROR=ON "$@"
}
