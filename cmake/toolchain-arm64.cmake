# 64-bit Arm (Debian arm64): g++-aarch64-linux-gnu, the libraries as :arm64
# packages, and the programs run under qemu-user, so that ctest and the test
# discovery of GoogleTest run them too. No extended long double here: the
# arithmetic is the software extended type.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CROSS_MULTIARCH aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/aarch64-linux-gnu)
