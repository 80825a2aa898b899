# Sourced by the scripts that run the sanitizer build: configures it (AddressSanitizer +
# UndefinedBehaviorSanitizer with clang, the fuzz targets and the tests) in the folder given, and sets the
# sanitizers to halt on their first report.
configure_sanitizer_build() {
  cmake -S . -B "$1" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DGRITBOX_SANITIZE=ON -DGRITBOX_FUZZ=ON -DGRITBOX_TESTS=ON
}

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
