# All outside libraries come from Debian's packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(BSON REQUIRED IMPORTED_TARGET libbson-1.0)

if(GRITBOX_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(GRITBOX_BENCH)
  find_package(benchmark REQUIRED)
endif()
