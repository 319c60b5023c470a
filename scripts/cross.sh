# The ARM cross builds (64-bit ARM and 32-bit ARMv7), shared by scripts/cross-build and
# scripts/cross-test. Sourced after common.sh, not run.
#
# What the target needs is derived from the host's package lists in common.sh: every library -dev
# package there is installed for the target too, except those only the host's tools link (the
# benchmarks, header-only ones whose host copy serves every target). A
# library added to common.sh's lists is thus added to the ARM builds as well.
PW_CROSS_HOST_ONLY=(libcli11-dev libbenchmark-dev)
# Target libraries the host gets through a package of its lists: googletest's mock library.
PW_CROSS_EXTRA=(libgmock-dev)
# What runs on both processors, as SUITE:SHARDS (a suite split into shards that run side by side;
# the longest first, so that they start first):
# the engine's suites, the game's suites (the makeover's holds the five makeover playthroughs, the
# dress-up's its playthrough). Left to the native builds: the dress-up soak (ten thousand taps,
# minutes under qemu), and the SDL disk-audio tests, which wait a fixed stretch of real-time output
# for the audio thread to catch up, too short under an emulator on a busy machine.
PW_CROSS_SUITES=(makeover_tests:8 dressup_tests:3 playthrough_tests:2 screens_front_tests:2 screens_level_tests:2
                 rig_tests:2 shell_tests:1 engine_tests:1 sdl_backend_test:1 services_settings_test:1
                 services_http_test:1 services_audio_test:1 services_mixer_test:1)
PW_CROSS_SKIP='DressupSoak.*:DiskAudio.*'
# Run through ctest (labels fuzz and cross): the fuzz targets' replays of their fixed crashers, and
# the phone library loaded with every symbol resolved.
PW_CROSS_CTEST=(fuzz_particles fuzz_picture fuzz_script fuzz_settings fuzz_scale load_library)
# The scripts whose runs must be the same on every processor.
PW_CROSS_SCRIPTS=(makeover_child1 makeover_child2 makeover_child3 makeover_child4 makeover_dog dressup_playthrough)
# Built for ARM: the suites, the desktop program and the phone's JNI library. Content is generated
# natively and shared (PW_BUILD_ASSETS=OFF).
pw_cross_targets() {
  local s
  echo pommelwick pommelwick_jni "${PW_CROSS_CTEST[@]}"
  for s in "${PW_CROSS_SUITES[@]}"; do echo "${s%%:*}"; done
}

pw_cross_triplet() {
  case "$1" in
    arm64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    *) echo "pommelwick: unknown ARM architecture '$1' (arm64 or armhf)" >&2; return 1 ;;
  esac
}
pw_cross_qemu() {
  case "$1" in
    arm64) echo qemu-aarch64-static ;;
    armhf) echo qemu-arm-static ;;
  esac
}
pw_cross_binfmt() {
  case "$1" in
    arm64) echo qemu-aarch64 ;;
    armhf) echo qemu-arm ;;
  esac
}
pw_cross_dir() { echo "$pw_root/out/$1"; }
# The natively generated content every build shares (PW_CROSS_ASSETS to take another build's).
pw_cross_assets() { echo "${PW_CROSS_ASSETS:-$pw_release_dir/assets}"; }

# pw_cross_packages ARCH: the target's packages (name:ARCH), then the host's tools for it.
pw_cross_packages() {
  local arch="$1" p skip h
  for p in "${PW_PACKAGES[@]}" "${PW_TEST_PACKAGES[@]}" "${PW_CROSS_EXTRA[@]}"; do
    [[ "$p" == *-dev ]] || continue
    skip=0
    for h in "${PW_CROSS_HOST_ONLY[@]}"; do [ "$p" = "$h" ] && skip=1; done
    [ "$skip" -eq 1 ] || echo "$p:$arch"
  done
  # The multiarch C++ runtime the programs load (the cross toolchain's own copy must not be mixed in).
  echo "libstdc++6:$arch"
  echo "g++-$(pw_cross_triplet "$arch")"
  echo qemu-user-static binfmt-support
}

# pw_cross_install ARCH...: adds the architectures and installs what their builds need. Installing a
# target's libraries moves the host's copies of the same libraries (libc6 too) to the same version,
# so this runs before any build. A step that would remove a host package is refused.
pw_cross_install() {
  local arch wanted=() missing
  for arch in "$@"; do
    pw_cross_triplet "$arch" >/dev/null
    # shellcheck disable=SC2207
    wanted+=($(pw_cross_packages "$arch"))
  done
  missing="$(pw_missing_packages "${wanted[@]}")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "pommelwick: the ARM builds need, as root: dpkg --add-architecture $*; apt-get install $missing" >&2
    return 1
  fi
  for arch in "$@"; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
  done
  echo "pommelwick: installing for the ARM builds: $missing"
  local apt=(apt-get -o DPkg::Lock::Timeout=600 -q)
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" update || true
  # shellcheck disable=SC2086
  if "${apt[@]}" -s install --no-install-recommends $missing | grep -q '^Remv '; then
    echo "pommelwick: installing $missing would remove host packages; not done:" >&2
    # shellcheck disable=SC2086
    "${apt[@]}" -s install --no-install-recommends $missing | grep '^Remv ' >&2
    return 1
  fi
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends $missing
}

# pw_cross_enable_binfmt ARCH...: lets the kernel start ARM programs through qemu, which the test
# suites need where they start the desktop program themselves. binfmt_misc may not be mounted.
pw_cross_enable_binfmt() {
  local arch
  if [ ! -e /proc/sys/fs/binfmt_misc/status ]; then
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || true
  fi
  for arch in "$@"; do
    if [ ! -e "/proc/sys/fs/binfmt_misc/$(pw_cross_binfmt "$arch")" ]; then
      update-binfmts --enable "$(pw_cross_binfmt "$arch")" >/dev/null 2>&1 || true
    fi
    if [ ! -e "/proc/sys/fs/binfmt_misc/$(pw_cross_binfmt "$arch")" ]; then
      echo "pommelwick: the kernel cannot start $arch programs through qemu (binfmt_misc)" >&2
      return 1
    fi
  done
}

# pw_cross_build ARCH: configures and builds the ARM targets in out/ARCH, on content generated
# natively in ASSETS (default: the release build's).
pw_cross_build() {
  local arch="$1" assets="${2:-$(pw_cross_assets)}"
  local dir jdk
  dir="$(pw_cross_dir "$arch")"
  # The phone library needs only jni.h, which is the same for every Linux target: the host JDK's.
  jdk="$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")"
  pw_configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$pw_root/cmake/toolchains/$(pw_cross_triplet "$arch").cmake" \
    -DCMAKE_BUILD_TYPE=Release -DPW_WERROR=ON -DPW_BUILD_TESTS=ON -DPW_BUILD_BENCH=OFF \
    -DPW_BUILD_ASSETS=OFF -DPW_ASSETS_DIR="$assets" -DJAVA_HOME="$jdk"
  # shellcheck disable=SC2046
  cmake --build "$dir" -j "${PW_CROSS_JOBS:-$pw_jobs}" --target $(pw_cross_targets)
}
