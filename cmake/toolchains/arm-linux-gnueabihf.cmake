# 32-bit ARMv7 with hardware floating point (older and cheaper tablets):
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(PW_CROSS_TRIPLET arm-linux-gnueabihf)
set(PW_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
