# Shared part of the toolchain files: a Debian cross compiler for the target
# triplet CROSS_TRIPLET with the target's libraries installed beside the
# machine's own through multiarch (/usr/lib/CROSS_MULTIARCH), as tools/cross
# installs them. Included by toolchain-ARCH.cmake, which sets both names.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
# find_library and find_package look in /usr/lib/CROSS_MULTIARCH, not the
# machine's own /usr/lib/x86_64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE ${CROSS_MULTIARCH})
# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CROSS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
