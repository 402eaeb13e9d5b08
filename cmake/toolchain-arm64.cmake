# 64-bit Arm (Debian arm64): g++-aarch64-linux-gnu, the libraries as :arm64
# packages, and the programs run under qemu-user, so that ctest and the test
# discovery of GoogleTest run them too. No extended long double here: the
# arithmetic is the software extended type.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CROSS_MULTIARCH aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
# No -L /usr/aarch64-linux-gnu: the loader there would take the libc of the
# libc6:arm64 package beside the machine's (a different build of it), and
# threads hang. libc6:arm64 brings its own loader, /lib/ld-linux-aarch64.so.1.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
