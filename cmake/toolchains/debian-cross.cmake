# Shared by the ARM toolchain files: Debian's cross compiler for PW_CROSS_TRIPLET, the target's
# libraries from the multiarch folders (the :arm64 / :armhf -dev packages), and qemu to run what is
# built (tests found by gtest_discover_tests, ctest). The programs run against the multiarch loader
# and C library (libc6:<arch>, libstdc++6:<arch>), never the cross toolchain's copy under
# /usr/<triplet>: mixing the two hangs at the first thread start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PW_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PW_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PW_CROSS_TRIPLET})

# Only the target's .pc files: the host's would hand x86-64 libraries to the linker.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${PW_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_program(PW_CROSS_QEMU_PROGRAM ${PW_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PW_CROSS_QEMU_PROGRAM})

# GCC notes that passing small structs of floats changed in GCC 10 on ARM; everything here is built
# by one compiler, so the note says nothing about this build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
